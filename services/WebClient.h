#pragma once
// Page fetches and picture downloads. Ours never touches the network: it reports offline unless a
// service script says otherwise.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace brawlix {

class WebClient {
 public:
  virtual ~WebClient() = default;
  // `done` gets the page text; empty on any failure.
  virtual void GetText(const std::string& url, std::function<void(std::string)> done) = 0;
  // `done` gets the picture's size in pixels; zero on any failure.
  virtual void GetPicture(const std::string& url, std::function<void(engine::Vec2)> done) = 0;
};

}  // namespace brawlix
