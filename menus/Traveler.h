#pragma once
// The carrier: survives scene loads and holds what must outlive a switch (the player's fighter,
// the tutorial canvas, the settings pop-up, the blocking mask, and during a load into a fight
// the menu canvas, so the menu stays on screen while the fight is built).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace brawlix {

class UIScreen;

class Traveler : public engine::Component {
 public:
  engine::Ref<engine::Canvas> travelingCanvas;
  engine::Ref<UIScreen> settingPopUp;
  // Template names of the player fighters, indexed by skin id.
  std::vector<std::string> playerTemplates;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> blockingMask;

  // The first carrier of the loaded scenes, found on first use.
  static Traveler* Instance();
  // How many carriers are alive (one after every switch).
  static int AliveCount();
  engine::Canvas* TravelingCanvas() const { return travelingCanvas.Get(); }

  void GrabMainMenuOn();
  void ThrowMainMenuOff();
  void TurnMainMenuOff();
  void MakeNewPlayer();
  void Resurrect();
  void BlockingMask(bool isOn);
  void OpenSetting();
  void ShopBackClick(UIScreen* shop);
  void RateExitClick(UIScreen* rateUs);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<Traveler> instance;
  static inline int alive_ = 0;
};

}  // namespace brawlix
