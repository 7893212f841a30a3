/*
 * Places, mirrors and fills the speech bubble. Show either prints the first message and finishes
 * at once, or starts the Type routine; typing_ tells Show and TurnOff whether that routine is live
 * and has to be stopped. NextAction raises the flag Type waits for, and its result tells the
 * caller whether the last message is up.
 */
#include "menus/MessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brawlix {

void MessageBox::Awake() {
  if (mainTxt) mainTxt->SetText("");
}

void MessageBox::Show(std::vector<std::string> messages, engine::Vec2 anchorPos, MessageShowingMode mode,
                      HorizontalDirection hori, VerticalDirection verti, std::function<void()> callback) {
  if (typing_) {
    StopRoutine(routine_);
    typing_ = false;
  }
  if (rect) {
    rect->SetAnchors(anchorPos, anchorPos);
    rect->SetAnchoredPosition({0, 0});
  }
  // The bubble mirrors towards its speaker; the text mirrors back so it stays readable.
  const engine::Vec3 scale{-static_cast<float>(hori), -static_cast<float>(verti), 1};
  transform()->SetLocalScale(scale);
  // For a text inside the bubble the two scales multiply: -1 times -1 gives 1.
  if (mainTxt) mainTxt->transform()->SetLocalScale(scale);
  gameObject()->SetActive(true);
  if (mode == MessageShowingMode::NoneSequence) {
    if (mainTxt) mainTxt->SetText(messages.empty() ? std::string() : messages.front());
    isEnd = true;
    if (callback) callback();
    return;
  }
  typing_ = true;
  routine_ = StartRoutine(Type(std::move(messages), std::move(callback)));
}

engine::Routine MessageBox::Type(std::vector<std::string> messages, std::function<void()> callback) {
  for (size_t i = 0; i < messages.size(); ++i) {
    isEnd = i + 1 == messages.size();
    // Cleared before the typing, not after it: a NextAction that arrives while words still appear
    // is kept, and the routine moves on once the message is complete.
    nextAction = false;
    std::string shown;
    if (mainTxt) mainTxt->SetText(shown);
    const std::string& m = messages[i];
    size_t start = 0;
    // For "Hi there" (size 8) start runs 0, 3, 9: two words, then the loop ends. An empty message
    // still makes one pass, which shows a single space.
    while (start <= m.size()) {
      size_t space = m.find(' ', start);
      if (space == std::string::npos) space = m.size();
      shown += m.substr(start, space - start) + " ";
      if (mainTxt) mainTxt->SetText(shown);
      co_await engine::RealSeconds(wordDelay);
      start = space + 1;
    }
    co_await engine::Until([this] { return nextAction; });
  }
  // Cleared before the callback, so a callback that calls Show again does not stop the routine it
  // is running in.
  typing_ = false;
  if (callback) callback();
}

bool MessageBox::NextAction() {
  nextAction = true;
  return isEnd;
}

void MessageBox::TurnOff() {
  if (typing_) {
    StopRoutine(routine_);
    typing_ = false;
  }
  gameObject()->SetActive(false);
}

}  // namespace brawlix
