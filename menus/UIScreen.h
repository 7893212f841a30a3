#pragma once
// A screen of the screen stack. The stack's animations grow here; a screen shown is active.
#include "engine/core/Component.h"

namespace brawlix {

class UIScreen : public engine::Component {
 public:
  bool isShown = false;
  virtual void Show();
  virtual void Hide();
};

}  // namespace brawlix
