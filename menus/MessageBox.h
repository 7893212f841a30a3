#pragma once
// The speech bubble of the tutorial: types each message out word by word in real time (it runs
// while the game is paused), then waits for a tap or NextAction before the next.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "menus/MessageShowingMode.h"
#include "menus/VerticalDirection.h"
#include "profile/HorizontalDirection.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

class MessageBox : public Singleton<MessageBox> {
 public:
  engine::Ref<engine::Text> mainTxt;
  engine::Ref<engine::RectTransform> rect;
  bool nextAction = false;
  bool isEnd = false;
  // Pause after each typed word, in real seconds.
  float wordDelay = 0.03f;

  // A new Show replaces a sequence still typing: its routine stops and its callback never runs.
  void Show(std::vector<std::string> messages, engine::Vec2 anchorPos, MessageShowingMode mode,
            HorizontalDirection hori, VerticalDirection verti, std::function<void()> callback);
  bool NextAction();
  void TurnOff();
  bool Typing() const { return typing_; }

 protected:
  void Awake() override;

 private:
  engine::Routine Type(std::vector<std::string> messages, std::function<void()> callback);
  engine::RoutineHandle routine_{};
  bool typing_ = false;
};

}  // namespace brawlix
