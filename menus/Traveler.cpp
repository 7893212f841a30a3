/*
 * Keeps objects alive across scene loads by parenting them under an object the engine does not
 * unload, and rebuilds the player's fighter there. GrabMainMenuOn and ThrowMainMenuOff form a
 * pair: the first moves the menu canvas under this object, the second destroys it. Resurrect
 * starts with MakeNewPlayer and carries on with whatever Player::instance that left.
 */
#include "menus/Traveler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "fighters/Player.h"
#include "match/SlowmotionController.h"
#include "menus/MenuProfile.h"
#include "menus/MenuRefs.h"
#include "menus/PopUpEvent.h"
#include "menus/UIScreenEvent.h"

namespace brawlix {

Traveler* Traveler::Instance() {
  // A cached carrier that is being destroyed no longer counts, and the search runs again.
  if (!instance || instance->gameObject()->IsDestroying()) instance = engine::FindObjectOfType<Traveler>(true);
  return instance.Get();
}

int Traveler::AliveCount() { return alive_; }

void Traveler::Awake() {
  ++alive_;
  engine::DontDestroyOnLoad(gameObject());
}

void Traveler::OnDestroy() { --alive_; }

void Traveler::GrabMainMenuOn() {
  // In the gameplay scene there is no menu canvas to carry; the load goes on without one.
  MenuRefs* refs = MenuRefs::Instance();
  if (!refs || !refs->menuCanvas) return;
  canvas = refs->menuCanvas;
  canvas->transform()->SetParent(transform(), true);
}

void Traveler::ThrowMainMenuOff() {
  if (canvas) engine::Destroy(canvas->gameObject());
  canvas = nullptr;
}

void Traveler::TurnMainMenuOff() { engine::Log::Info("Kekw"); }

void Traveler::MakeNewPlayer() {
  if (Player* old = Player::instance.Get()) {
    // The old fighter goes before the skin id is checked, so an id without a template leaves
    // Player::instance null, and Resurrect then stops early.
    engine::Destroy(old->gameObject());
    Player::instance = nullptr;
  }
  int skin = MenuProfile::GetUsedItem(LoadingItem::Skin);
  engine::Physics2D::SetGravity({0, -8});
  if (skin < 0 || static_cast<size_t>(skin) >= playerTemplates.size()) {
    engine::Log::Warning("No player template for skin {}", skin);
    return;
  }
  // Made under this object, so the fighter survives the next scene load along with it.
  engine::GameObject* go = engine::Instantiate(playerTemplates[static_cast<size_t>(skin)], transform());
  Player* p = go ? go->GetComponent<Player>() : nullptr;
  if (!p) return;
  Player::instance = p;
  p->SetHealthBySkin(true);
}

void Traveler::Resurrect() {
  MakeNewPlayer();
  Player* p = Player::instance.Get();
  if (!p) return;
  if (auto* slow = p->gameObject()->GetComponentInChildren<SlowmotionController>(true)) {
    SlowmotionController::SetInstanceBrutely(slow);
    slow->UnstopTime();
  }
  p->Resurrect({0, 4});
}

void Traveler::BlockingMask(bool isOn) {
  if (blockingMask) blockingMask->SetActive(isOn);
}

void Traveler::OpenSetting() {
  if (auto* pop = PopUpEvent::Instance()) pop->OnOpenClick(settingPopUp.Get());
}

void Traveler::ShopBackClick(UIScreen* shop) {
  if (auto* e = UIScreenEvent::Instance()) e->OnExitClickCarefully(shop);
}

void Traveler::RateExitClick(UIScreen* rateUs) {
  if (auto* pop = PopUpEvent::Instance()) pop->OnExitClick(rateUs);
}

}  // namespace brawlix
