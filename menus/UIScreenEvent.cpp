/*
 * Runs the animated change between the main screen and the screens above it. Opening goes through
 * ScreenOn and then MenuOff; closing goes through SceneOff and then MenuOn, and UIScreenManager's
 * stack decides which screen may close. Slides and wipes kill the tween already on their part
 * before starting another, so a quick reversal does not leave two pulling at it. curSkinId and
 * curWeaponId record what the menu's fighter was last given, which lets MenuOn, when a canvas is
 * set, rebuild only on a change.
 */
#include "menus/UIScreenEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "fighters/BodyPart.h"
#include "fighters/BodyPartName.h"
#include "fighters/Player.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "menus/BannerSwitch.h"
#include "menus/MenuProfile.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "profile/CurrencyPane.h"

namespace brawlix {
namespace {

void Relocate(MenuScreenName name) {
  if (CurrencyPane* pane = CurrencyPane::Instance()) pane->Relocate(name);
}
void Banner(MenuScreenName name) {
  if (CurrencyPane* pane = CurrencyPane::Instance()) BannerSwitch::Set(pane->ShowsBanner(name));
}
void PaneAndBanner(MenuScreenName name) {
  Relocate(name);
  Banner(name);
}

// Read after a pop, this names the screen just uncovered; NotInMenu stands for no manager or no
// current screen.
MenuScreenName CurrentName() {
  UIScreenManager* m = UIScreenManager::Instance();
  UIScreen* s = m ? m->GetCurrent() : nullptr;
  return s ? s->screenName : MenuScreenName::NotInMenu;
}

}  // namespace

void UIScreenEvent::SetMenuScreen(UIScreen* s) { menuScreen = s; }

void UIScreenEvent::Start() {
  // The areas begin off their places, 700 units out by default, so that MenuOn has something to
  // slide in.
  if (rightArea) rightArea->SetAnchoredPosition({outPos, 0});
  if (leftArea) leftArea->SetAnchoredPosition({-outPos, 0});
  if (belowArea) belowArea->SetAnchoredPosition({0, -outPos});
  if (topArea) topArea->SetAnchoredPosition({0, outPos});
  MenuScreenName name = menuScreen ? menuScreen->screenName : MenuScreenName::Main;
  Relocate(name);
  MenuOn(nullptr);
  Banner(name);
}

void UIScreenEvent::OnOpenClick(MenuScreenName name) {
  UIScreenManager* m = UIScreenManager::Instance();
  if (!m) {
    engine::Log::Warning("Something wrong! No screen manager to open {}", MenuScreenNameText(name));
    return;
  }
  OnOpenClick(m->GetScreen(name));
}

void UIScreenEvent::OnOpenClick(UIScreen* screen) {
  if (!screen) return;
  ScreenOn(screen);
  MenuOff();
  // The canvas stays on this layer until MenuOn puts it back on "Low UI".
  if (canvas) canvas->SetSortingLayerName("UI");
}

void UIScreenEvent::ScreenOn(UIScreen* screen) {
  if (!screen) {
    engine::Log::Warning("Something wrong! No screen to switch on");
    return;
  }
  PaneAndBanner(screen->screenName);
  if (auto* m = UIScreenManager::Instance()) m->Add(screen);
  // A close still animating must not finish (and switch the screen off) after this open.
  for (auto& w : screen->wipedList)
    if (w) engine::Tweens::Kill(w.Get());
  screen->OnOpened();
  for (size_t i = 0; i < screen->wipedList.size(); ++i) {
    engine::RectTransform* w = screen->wipedList[i].Get();
    if (!w) continue;
    // Items start popStepTime apart: at the default 0.25, the item at index 2 waits 0.5 seconds.
    engine::UiTween::AnchorPos(w, {0, 0}, wipeDuration)
        .SetEase(outBack)
        .SetDelay(static_cast<float>(i) * screen->popStepTime)
        .SetUpdate(true);
  }
  for (size_t i = 0; i < screen->poppedList.size(); ++i) {
    engine::RectTransform* p = screen->poppedList[i].Get();
    if (!p) continue;
    // Popped items also wait out one wipeDuration: with the defaults, index 1 starts at 0.25 + 0.3
    // = 0.55 seconds.
    engine::UiTween::Scale(p, {1, 1, 1}, popDuration)
        .SetEase(popOnCurve)
        .SetDelay(static_cast<float>(i) * screen->popStepTime + wipeDuration)
        .SetUpdate(true);
  }
}

bool UIScreenEvent::SceneOff(UIScreen* screen) {
  UIScreenManager* m = UIScreenManager::Instance();
  // Only the screen on top closes: a second back tap during the close finds it gone from the top.
  if (!screen || !m || m->screenDepth() == 0 || m->GetCurrent() != screen) return false;
  // The screen leaves the stack before its wipe has run, so the pane and banner already follow the
  // screen below while this one is still moving.
  m->Remove();
  PaneAndBanner(CurrentName());
  screen->MaskBack();
  // The screen may be destroyed before the tween ends, so the callback holds a Ref and checks it.
  engine::Ref<UIScreen> ref(screen);
  size_t n = screen->wipedList.size();
  bool closedByTween = false;
  for (size_t i = 0; i < n; ++i) {
    engine::RectTransform* w = screen->wipedList[i].Get();
    if (!w) continue;
    engine::Vec2 rest = i < screen->wipedPosList.size() ? screen->wipedPosList[i] : engine::Vec2{};
    engine::Tweens::Kill(w);
    auto h = engine::UiTween::AnchorPos(w, rest, wipeDuration).SetEase(inBack).SetUpdate(true);
    // The wipes share one duration and have no delay, so the last entry can report the end for
    // all. If that entry is gone or the list is empty, no tween reports, and OnClosed is called
    // directly after the loop.
    if (i + 1 == n) {
      closedByTween = true;
      h.OnComplete([ref] {
        if (ref) ref->OnClosed();
      });
    }
  }
  if (!closedByTween) screen->OnClosed();
  for (auto& p : screen->poppedList)
    if (p) {
      // A pop-in still running would scale the item up again after the reset to 0, so it is killed
      // first.
      engine::Tweens::Kill(p.Get());
      p->SetLocalScale({0, 0, 0});
    }
  return true;
}

void UIScreenEvent::MenuOn(UIScreen* closing) {
  if (canvas) {
    canvas->SetSortingLayerName("Low UI");
    Relocate(MenuScreenName::Main);
    int skin = MenuProfile::GetUsedItem(LoadingItem::Skin);
    // curSkinId starts at -1, so the first pass makes a fighter for any skin id from 0 up.
    if (skin != curSkinId) {
      if (Traveler* t = Traveler::Instance()) t->MakeNewPlayer();
      curSkinId = skin;
      // Going back to 0 makes the check below arm the new fighter even when the weapon id itself
      // has not changed.
      curWeaponId = 0;
    }
    int weapon = MenuProfile::GetUsedItem(LoadingItem::Weapon);
    if (weapon != curWeaponId) CreateWeapon(weapon);
  } else {
    CreateWeapon(MenuProfile::GetUsedItem(LoadingItem::Weapon));
  }
  if (menuScreen) menuScreen->gameObject()->SetActive(true);
  bool wait = closing && !closing->wipedList.empty();
  if (wait)
    StartRoutine(MenuOnRoutine(true));
  else
    MoveUIItemsOn();
}

engine::Routine UIScreenEvent::MenuOnRoutine(bool) {
  // With the defaults the areas set off 0.2 seconds into a wipe of 0.3, so the two movements
  // overlap.
  co_await engine::RealSeconds(menuWaitTime);
  MoveUIItemsOn();
}

void UIScreenEvent::SlideArea(engine::RectTransform* area, engine::Vec2 to, float seconds, engine::Ease ease) {
  if (!area) return;
  engine::Tweens::Kill(area);
  engine::UiTween::AnchorPos(area, to, seconds).SetEase(ease).SetUpdate(true);
}

void UIScreenEvent::MenuOff() {
  // The areas leave faster than they return: 0.35 * 0.8 = 0.28 seconds by default.
  float d = duration * menuOffDurScale;
  SlideArea(rightArea.Get(), {outPos, 0}, d, easeOff);
  SlideArea(leftArea.Get(), {-outPos, 0}, d, easeOff);
  SlideArea(belowArea.Get(), {0, -outPos}, d, easeOff);
  SlideArea(topArea.Get(), {0, outPos}, d, easeOff);
  for (size_t i = 0; i < middleButtons.size(); ++i) {
    engine::RectTransform* b = middleButtons[i].Get();
    if (!b) continue;
    engine::Tweens::Kill(b);
    engine::UiTween::Scale(b, {0, 0, 0}, duration)
        .SetDelay(static_cast<float>(i) * 0.05f)
        .SetEase(easeOff)
        .SetUpdate(true);
  }
}

void UIScreenEvent::MoveUIItemsOn() {
  SlideArea(rightArea.Get(), {0, 0}, duration, easeOn);
  SlideArea(leftArea.Get(), {0, 0}, duration, easeOn);
  SlideArea(belowArea.Get(), {0, 0}, duration, easeOn);
  SlideArea(topArea.Get(), {0, 0}, duration, easeOn);
  size_t n = middleButtons.size();
  for (size_t i = 0; i < n; ++i) {
    engine::RectTransform* b = middleButtons[i].Get();
    if (!b) continue;
    engine::Tweens::Kill(b);
    // The stagger runs opposite to MenuOff: of four buttons, the last grows at once and the first
    // after 0.15 seconds.
    engine::UiTween::Scale(b, {1, 1, 1}, duration)
        .SetDelay(static_cast<float>(n - 1 - i) * 0.05f)
        .SetEase(easeOn)
        .SetUpdate(true);
  }
}

void UIScreenEvent::OnExitClick(MenuScreenName name) {
  if (auto* m = UIScreenManager::Instance()) OnExitClick(m->GetScreen(name));
}

void UIScreenEvent::OnExitClick(IngameScreenName name) {
  if (auto* m = UIScreenManager::Instance()) OnExitClick(m->GetScreen(name));
}

void UIScreenEvent::OnExitClick(UIScreen* screen) {
  // A refused close must not bring the main screen back, so MenuOn depends on SceneOff's result.
  if (SceneOff(screen)) MenuOn(screen);
}

// Unlike OnExitClick, this brings the main screen back only when the close has uncovered it; with
// another screen beneath, the main screen's areas stay out.
void UIScreenEvent::OnExitClickCarefully(UIScreen* screen) {
  if (!SceneOff(screen)) return;
  if (auto* m = UIScreenManager::Instance(); m && m->isOnMenu()) MenuOn(screen);
}

void UIScreenEvent::CreateWeapon(int weaponId) {
  Player* player = Player::instance.Get();
  WeaponManager* weapons = WeaponManager::Instance();
  if (!player || !weapons) {
    curWeaponId = weaponId;
    return;
  }
  for (Hand h : {Hand::Right, Hand::Left}) {
    // A fighter carried in from another scene holds weapons this scene's manager never handed out.
    if (BodyPart* hand = player->GetHand(h);
        hand && hand->weaponAttached && !weapons->playerWeapons[static_cast<size_t>(h)])
      weapons->SetPlayerWeapon(h, hand->weaponAttached.Get());
    // Both hands are cleared before arming, so going from a pair to a single weapon does not leave
    // the old one in the left hand.
    weapons->WeaponRemove(h, true);
  }
  MenuProfile::WeaponLook look = MenuProfile::GetWeaponInfo(weaponId);
  if (weaponId != 0) {
    if (Weapon* w = weapons->GetWeapon(look.weaponType)) {
      w->SetToHandCompletely(player, Hand::Right);
      weapons->SetPlayerWeapon(Hand::Right, w);
    }
    // A usingNumber of 2 takes a second weapon of the same type for the left hand.
    if (look.usingNumber == 2)
      if (Weapon* w = weapons->GetWeapon(look.weaponType)) {
        w->SetToHandCompletely(player, Hand::Left);
        weapons->SetPlayerWeapon(Hand::Left, w);
      }
  }
  curWeaponId = weaponId;
}

}  // namespace brawlix
