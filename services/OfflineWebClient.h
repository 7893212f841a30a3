#pragma once
// Our web client: it never touches the network. Unscripted it reports offline (empty text, no
// picture); a service script can make it answer as if online.
#include <memory>

#include "services/WebClient.h"

namespace brawlix {

class ServiceScript;

class OfflineWebClient : public WebClient {
 public:
  static constexpr double kDelay = 0.3;
  explicit OfflineWebClient(ServiceScript& script) : script_(script) {}
  ~OfflineWebClient() override { *alive_ = false; }
  void GetText(const std::string& url, std::function<void(std::string)> done) override;
  void GetPicture(const std::string& url, std::function<void(engine::Vec2)> done) override;

 private:
  ServiceScript& script_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brawlix
