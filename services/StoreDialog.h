#pragma once
// The local store's confirmation dialog in a window: the product and its Buy and Cancel buttons.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace brawlix {

class StoreDialog : public engine::Component {
 public:
  // `answered` gets whether the player bought.
  static StoreDialog* Open(const std::string& productId, std::function<void(bool bought)> answered);
  void Buy() { Finish(true); }
  void Cancel() { Finish(false); }
  const std::string& productId() const { return productId_; }

 private:
  void Finish(bool bought);
  std::string productId_;
  bool done_ = false;
  std::function<void(bool)> answered_;
};

}  // namespace brawlix
