#pragma once
// One component on a panel that receives the pointer events of every tappable item below it:
// scales the pressed item, decides whether a release is a real tap (same item, no drag in
// between), plays the click sound and hands the tap to the panel's own ClickAction. Objects
// tagged "EventHolder" (the panel's own background) never count as items.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/ClickSoundType.h"
#include "menus/InfoLoad.h"

namespace engine {
class GameObject;
}

namespace brawlix {

class EventHolder : public InfoLoad,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerExitHandler {
 public:
  float popUpScale = 1.1f;
  float popDownScale = 0.9f;
  engine::Ref<engine::GameObject> holding;
  bool wasDragging = false;
  bool ignoreDragProtector = false;
  ClickSoundType defaultClick = ClickSoundType::Default;
  // Runs once, after the next tap that reaches ClickAction.
  std::function<void()> callback;

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  // The panel's own tap handling; true reports the tap as handled (the click sound plays).
  virtual bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) = 0;
  virtual void Up(engine::GameObject* item);
  virtual void Down(engine::GameObject* item);

  // Replaces the one-shot callback; with an event, handles that click at once.
  void OnPointerClickCallback(engine::PointerEventData* e, std::function<void()> cb);
  void AddCallback(std::function<void()> cb);

 protected:
  void HandleClick(engine::PointerEventData* e, engine::GameObject* o);
};

}  // namespace brawlix
