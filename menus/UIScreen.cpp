#include "menus/UIScreen.h"

#include "engine/core/GameObject.h"

namespace brawlix {

void UIScreen::Show() {
  isShown = true;
  gameObject()->SetActive(true);
}

void UIScreen::Hide() {
  isShown = false;
  gameObject()->SetActive(false);
}

}  // namespace brawlix
