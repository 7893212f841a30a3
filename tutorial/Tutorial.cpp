/*
 * Runs a queue of tutorial steps, one at a time, over whatever screen the game shows. Cast
 * installs a script and starts Runner, which polls the front step until its check answers an
 * object; checks that wait for a tap first lift their control into showerBox, dim the rest and
 * place the hand. Runner then runs the step's begin action and waits for nextActionSignal, the
 * flag that taps, timers and game events raise. Taps on a holder's lifted item reach the
 * tutorial's own pointer handlers and go on through committer. generation_ ties each runner to its
 * script, so a newer Cast or destruction ends the older one.
 */
#include "tutorial/Tutorial.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "match/IngameRefs.h"
#include "menus/AnimatedButton.h"
#include "menus/EventHolder.h"
#include "menus/GridItem.h"
#include "menus/MenuProfile.h"
#include "menus/MessageBox.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/SelectLevelGridItemEvent.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "tutorial/TutorialScript.h"

namespace brawlix {
namespace {

// The first object tagged as an item at or below root, nearest first.
engine::Transform* FirstTaggedBelow(engine::Transform* root) {
  // Walks breadth first, one whole level at a time, so a tagged grandchild wins over a tagged
  // great-grandchild on an earlier branch. Root itself is not compared here; FindItemTag tests it
  // before calling.
  std::vector<engine::Transform*> level{root};
  while (!level.empty()) {
    std::vector<engine::Transform*> next;
    for (engine::Transform* t : level)
      for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->gameObject()->CompareTag("FirstItem") || c->gameObject()->CompareTag("SecondItem")) return c;
        next.push_back(c);
      }
    level = std::move(next);
  }
  return nullptr;
}

}  // namespace

void Tutorial::Awake() {
  canvasLayerMap = {{CanvasLayer::Default, "Default"},
                    {CanvasLayer::LowUI, "Low UI"},
                    {CanvasLayer::UI, "UI"},
                    {CanvasLayer::BeyondUI, "Beyond UI"}};
  if (!tutorialCanvas) tutorialCanvas = GetComponentInParent<engine::Canvas>(true);
}

void Tutorial::Start() {
  if (warmUp) warmUp->gameObject()->SetActive(false);
  if (auto* screens = UIScreenManager::Instance()) {
    if (UIScreen* s = screens->GetScreen(MenuScreenName::SelectChapter))
      chapterEvent = s->gameObject()->GetComponentInChildren<SelectChapterGridItemEvent>(true);
    if (UIScreen* s = screens->GetScreen(MenuScreenName::SelectLevel))
      levelEvent = s->gameObject()->GetComponentInChildren<SelectLevelGridItemEvent>(true);
  }
  if (messageBox) messageBox->TurnOff();
  if (titleTxt) titleTxt->gameObject()->SetActive(false);
  if (!castOnStart) return;
  // The stored state picks the script to go on with. Only the daily reward phase keeps the
  // background taking taps after its queue ends, because it hands over to the third phase from a
  // timer half a second later. A state without a script switches the whole object off.
  switch (static_cast<TutorialState>(MenuProfile::TutorialState())) {
    case TutorialState::FirstStoryGame:
      Cast(tutorial_script::ThirdPhase(*this), false);
      phase_ = "Three";
      break;
    case TutorialState::DailyReward:
      Cast(tutorial_script::SecondPhase(*this), true);
      phase_ = "Two";
      break;
    case TutorialState::WarmUp:
      Cast(tutorial_script::FirstPhase(*this), false);
      phase_ = "One";
      break;
    default:
      gameObject()->SetActive(false);
      phase_ = "End";
      break;
  }
  engine::Log::Info("{}", phase_);
}

// No runner is stopped directly: the changed number makes one that resumes fail its comparison and
// leave before it calls another step.
void Tutorial::OnDestroy() { ++generation_; }

engine::RectTransform* Tutorial::Indicator() {
  // The hand is made on first use, and again whenever indicator_ tests empty. It starts hidden.
  // Without a template the result is null, so callers have to check it.
  if (!indicator_ && indicatorTemplate) {
    engine::GameObject* go = engine::Instantiate(*indicatorTemplate, transform());
    indicator_ = go ? engine::RectTransform::Of(go) : nullptr;
    if (indicator_) indicator_->gameObject()->SetActive(false);
  }
  return indicator_.Get();
}

// Timers started with After belong to no generation: one still pending from the old script fires
// under the new one as well.
void Tutorial::Cast(std::vector<ForcedAction> script, bool endingBlock) {
  tutorialQueue.assign(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end()));
  // The runner of an earlier script reads the generation and leaves at its next pass.
  const int generation = ++generation_;
  StartRoutine(Runner(generation, endingBlock));
}

engine::Routine Tutorial::Runner(int generation, bool endingBlock) {
  running_ = true;
  double pollingSince = -1;
  while (generation == generation_) {
    if (tutorialQueue.empty()) {
      // The last step may have left the background blocking or not; the flag given to Cast settles
      // it for the time after the script.
      if (bg) bg->SetRaycastTarget(endingBlock);
      break;
    }
    co_await engine::EndOfFrame();
    if (generation != generation_) break;
    if (tutorialQueue.empty()) continue;
    std::function<void()> beginAction = [] {};
    // Cleared before each poll, so the flag speaks for this check alone. If it is set, the control
    // is absent and the patience runs; if not, a null answer only means "not yet", for as long as
    // it takes.
    targetMissing_ = false;
    // The step may be replaced by a Cast from inside it: keep it alive for the call.
    ForcedAction step = tutorialQueue.front();
    engine::GameObject* ready = step(beginAction);
    if (generation != generation_) break;
    if (!ready) {
      const double now = engine::Time::unscaledTime();
      if (!targetMissing_) {
        pollingSince = -1;
        continue;
      }
      // The patience measures one unbroken stretch of absence, in unscaled time. A control first
      // missed at 100 s and missing ever since costs the step its place at the first poll at or
      // after 110 s; a single "not yet" in between starts the count again.
      if (pollingSince < 0) pollingSince = now;
      if (now - pollingSince < kTargetPatience) continue;
      // The control never came: free the screen and go on without this step.
      engine::Log::Warning("Tutorial: the control a step waits for did not appear in {:g} s; step skipped",
                           kTargetPatience);
      pollingSince = -1;
      ++stepsSkipped_;
      // The step goes without its begin action having run, so whatever that action would have set
      // up or stored does not happen.
      tutorialQueue.pop_front();
      committer = nullptr;
      Unblock(true);
      continue;
    }
    pollingSince = -1;
    // Immediate checks have already raised the signal by now, so their step ends in this same
    // pass. A signal raised directly inside the begin action is cleared along with it below; one
    // meant for the next step has to come later, from a timer or a callback.
    beginAction();
    while (!nextActionSignal) {
      co_await engine::NextFrame();
      if (generation != generation_) co_return;
    }
    nextActionSignal = false;
    if (!tutorialQueue.empty()) tutorialQueue.pop_front();
    ++stepsDone_;
    engine::Log::Info("Tutorial: step {} done", stepsDone_);
    // The holder a finished step waited on gets no more taps from the dimming.
    committer = nullptr;
    // Whatever is still lifted gets hidden. A tapped control has already gone back to its parent,
    // and Travel2 activates what it moves, so an item returned later shows again.
    if (showerBox)
      for (int i = 0; i < showerBox->childCount(); ++i) showerBox->GetChild(i)->gameObject()->SetActive(false);
    // Only the colour is reset: a background left taking taps stays on as an invisible shield.
    // That is how a step that calls Block and ends at once holds off taps while its timer runs.
    if (bg) bg->SetColor(state2);
  }
  if (generation == generation_) running_ = false;
}

void Tutorial::PassTutorialState(TutorialState state) {
  // Passing a state stores the one numbered after it, so the enum's order has to be the order of
  // play. StoreState writes exactly what it is given.
  StoreState(static_cast<TutorialState>(static_cast<int>(state) + 1));
}

void Tutorial::StoreState(TutorialState state) { PlayerPersistentData::SetTutorialState(state); }

// Also shows the hand, wherever it was placed last. A step that wants the shield without the hand
// calls HideIndicator after this, not before.
void Tutorial::Block() {
  if (bg) {
    bg->SetRaycastTarget(true);
    bg->SetColor(state1);
  }
  if (engine::RectTransform* hand = Indicator()) hand->gameObject()->SetActive(true);
}

// Passing false switches the hand on; it does not just leave it as it was.
void Tutorial::Unblock(bool isHideIndicator) {
  if (bg) {
    bg->SetRaycastTarget(false);
    bg->SetColor(state2);
  }
  if (engine::RectTransform* hand = Indicator()) hand->gameObject()->SetActive(!isHideIndicator);
}

void Tutorial::HideIndicator() {
  if (engine::RectTransform* hand = Indicator()) hand->gameObject()->SetActive(false);
}

void Tutorial::SetCanvasLayer(CanvasLayer ingame, CanvasLayer traveler, CanvasLayer tutorial) {
  // Each canvas is skipped when it is absent, so the call also works with no fight loaded. The
  // names come from the table that Awake fills.
  if (Traveler* t = Traveler::Instance())
    if (engine::Canvas* c = t->TravelingCanvas()) c->SetSortingLayerName(canvasLayerMap[traveler]);
  if (tutorialCanvas) tutorialCanvas->SetSortingLayerName(canvasLayerMap[tutorial]);
  if (auto* refs = IngameRefs::Instance())
    if (refs->ingameCanvas)
      if (auto* c = refs->ingameCanvas->GetComponent<engine::Canvas>()) c->SetSortingLayerName(canvasLayerMap[ingame]);
}

engine::Transform* Tutorial::FindItemTag(engine::Transform* root) {
  // Searches from near to far: root, its children, the deeper levels, and root again as the
  // fallback. Only a null root gives null.
  if (!root) return nullptr;
  engine::GameObject* go = root->gameObject();
  if (go->CompareTag("FirstItem") || go->CompareTag("SecondItem")) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* c = root->GetChild(i);
    if (c->gameObject()->CompareTag("FirstItem") || c->gameObject()->CompareTag("SecondItem")) return c;
  }
  // A holder of cards keeps its tagged parts a level or two down: point at the first of them.
  if (engine::Transform* deeper = FirstTaggedBelow(root)) return deeper;
  // Untagged: the hand hangs from the control itself rather than from nothing.
  engine::Log::Info("Tag the target to Item!");
  return root;
}

void Tutorial::PlaceIndicator(CursorDirection dir, engine::Transform* root, engine::Vec2 offset) {
  engine::RectTransform* hand = Indicator();
  if (!hand) return;
  const float r = indicatorAnimRange;
  // The size without its sign. Up and Left flip the hand with a negative y scale, and reading it
  // back as it is would carry that flip into the next placement.
  const float s = std::fabs(hand->localScale().y);
  engine::Transform* t = FindItemTag(root);
  // The target and the count change even when there is nothing to point at; the hand is then only
  // unhooked from its former parent.
  pointedAt_ = t;
  ++placements_;
  if (!t) {
    hand->transform()->SetParent(nullptr, true);
    return;
  }
  hand->transform()->SetParent(t, true);
  engine::Vec2 anchor, start, end;
  float rotation = 0, scaleY = s;
  // Each case pins the hand to one edge of the target and lets it bob between two ranges and one
  // range outside it. With a range of 24 and no offset, Up starts at (0, -48) from the middle of
  // the bottom edge and ends at (0, -24); Left starts at (48, 0) from the middle of the right edge
  // and ends at (24, 0).
  switch (dir) {
    case CursorDirection::Up:
      scaleY = -s;
      anchor = {0.5f, 0};
      start = offset + engine::Vec2{0, -2 * r};
      end = offset + engine::Vec2{0, -r};
      break;
    case CursorDirection::Left:
      rotation = 90;
      scaleY = -s;
      anchor = {1, 0.5f};
      start = offset + engine::Vec2{2 * r, 0};
      end = offset + engine::Vec2{r, 0};
      break;
    case CursorDirection::Down:
      anchor = {0.5f, 1};
      start = offset + engine::Vec2{0, 2 * r};
      end = offset + engine::Vec2{0, r};
      break;
    case CursorDirection::Right:
      rotation = 90;
      anchor = {0, 0.5f};
      start = offset + engine::Vec2{-2 * r, 0};
      end = offset + engine::Vec2{-r, 0};
      break;
  }
  hand->SetRotation(rotation);
  const engine::Vec3 scale = hand->localScale();
  hand->SetLocalScale({scale.x, scaleY, 0});
  // Anchors go first, because the anchored position is measured from them. The old tweens are
  // killed before the new one is made, or two would pull at the same position.
  hand->SetAnchors(anchor, anchor);
  hand->SetAnchoredPosition(start);
  bob_.Kill();
  engine::Tweens::Kill(hand);
  bob_ = engine::UiTween::AnchorPos(hand, end, indicatorAnimDur).SetLoops(9999, engine::LoopType::Yoyo).SetUpdate(true);
  hand->gameObject()->SetActive(true);
}

void Tutorial::Travel2(engine::Transform* target, engine::Transform* newParent, bool, int childIndex) {
  if (!target) return;
  // The grid being left is switched off before the child goes, or it would close the gap and shift
  // the remaining siblings.
  if (engine::Transform* parent = target->parent())
    if (auto* grid = parent->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
  target->SetParent(newParent, true);
  // The index counts among the new parent's children, so it can only be set after the move.
  if (auto* rt = engine::RectTransform::Of(target->gameObject())) rt->SetSiblingIndex(childIndex);
  target->gameObject()->SetActive(true);
}

// Until the button is active this changes nothing but the missing flag. The call that succeeds
// lifts the button and adds the click handler, once per step, since Runner does not repeat a check
// that has answered an object.
engine::GameObject* Tutorial::WaitToClickAnAnimatedButton(CursorDirection dir, AnimatedButton* target) {
  if (!target || !target->gameObject()->activeInHierarchy()) {
    MarkTargetMissing();
    return nullptr;
  }
  // The place to return to is read before the lift; afterwards the parent would be showerBox.
  engine::Ref<engine::Transform> formerParent(target->transform()->parent());
  const int formerIndex = engine::RectTransform::Of(target->gameObject())
                              ? engine::RectTransform::Of(target->gameObject())->GetSiblingIndex()
                              : 0;
  Travel2(target->transform(), showerBox.Get(), false, 0);
  engine::Ref<Tutorial> self(this);
  engine::Ref<AnimatedButton> button(target);
  // Kept on the button: each later tap puts it back and signals again.
  target->clickEvent += [self, button, formerParent, formerIndex] {
    if (!self || !button) return;
    Travel2(button->transform(), formerParent.Get(), false, formerIndex);
    self->nextActionSignal = true;
  };
  Block();
  PlaceIndicator(dir, target->transform(), {0, 0});
  return target->gameObject();
}

engine::GameObject* Tutorial::WaitToClickAGridItem(CursorDirection dir, EventHolder* eventHolder,
                                                   const std::string& itemMap) {
  // itemMap is a path of child indexes, one digit per level: "02" means the holder's child 0, then
  // that child's child 2. An index past the last child counts as a missing control. An empty path
  // takes the first GridItem found from the holder down.
  if (!eventHolder || !eventHolder->gameObject()->activeInHierarchy()) {
    MarkTargetMissing();
    return nullptr;
  }
  engine::Transform* item = eventHolder->transform();
  if (!itemMap.empty()) {
    for (char c : itemMap) {
      const int index = c - '0';
      if (index < 0 || index >= item->childCount()) {
        MarkTargetMissing();
        return nullptr;
      }
      item = item->GetChild(index);
    }
  } else {
    GridItem* first = eventHolder->gameObject()->GetComponentInChildren<GridItem>();
    if (!first) {
      MarkTargetMissing();
      return nullptr;
    }
    item = first->transform();
  }
  // From here on the pointer handlers pass taps on the lifted item to this holder, whose callback
  // signals, frees the screen and puts the item back.
  committer = eventHolder;
  engine::Ref<engine::Transform> formerParent(item->parent());
  auto* itemRect = engine::RectTransform::Of(item->gameObject());
  const int formerIndex = itemRect ? itemRect->GetSiblingIndex() : 0;
  engine::Ref<Tutorial> self(this);
  engine::Ref<engine::Transform> itemRef(item);
  eventHolder->OnPointerClickCallback(nullptr, [self, itemRef, formerParent, formerIndex] {
    if (!self) return;
    self->nextActionSignal = true;
    self->Unblock(true);
    if (itemRef) Travel2(itemRef.Get(), formerParent.Get(), false, formerIndex);
  });
  // Only an empty itemMap can lead here, since each digit goes down one level. The disabled holder
  // is still reached through committer.
  if (item == eventHolder->transform()) eventHolder->SetEnabled(false);
  Block();
  Travel2(item, showerBox.Get(), false, 0);
  PlaceIndicator(dir, item, {0, 0});
  return item->gameObject();
}

// Lifts the entire holder, not one item inside it, and takes the place to return it to from the
// caller instead of reading the current one.
engine::GameObject* Tutorial::WaitToClickEventHolderRandomly(CursorDirection dir, EventHolder* eventHolder,
                                                             engine::Transform* formerParent, int formerChildIndex) {
  if (!eventHolder || !eventHolder->gameObject()->activeInHierarchy()) {
    MarkTargetMissing();
    return nullptr;
  }
  committer = eventHolder;
  engine::Ref<Tutorial> self(this);
  engine::Ref<EventHolder> holder(eventHolder);
  engine::Ref<engine::Transform> parentRef(formerParent);
  eventHolder->OnPointerClickCallback(nullptr, [self, holder, parentRef, formerChildIndex] {
    if (!self) return;
    self->nextActionSignal = true;
    self->Unblock(true);
    if (holder) Travel2(holder->transform(), parentRef.Get(), false, formerChildIndex);
  });
  Block();
  Travel2(eventHolder->transform(), showerBox.Get(), false, 0);
  // The hand hangs from the holder's first tagged part (a card, say) and points right at it; the
  // holder-wide drop of 180 units below would point at nothing there.
  PlaceIndicator(dir, eventHolder->transform(), {0, 0});
  return eventHolder->gameObject();
}

// An unmet condition is not reported as a missing control, so a load or a fight may outlast
// kTargetPatience without the step being skipped. With checkOn false a null detector counts as
// off, and the tutorial's own object serves as the answer.
engine::GameObject* Tutorial::WaitToScreenDetector(engine::GameObject* detector, bool checkOn) {
  if (checkOn) {
    if (!detector || !detector->activeInHierarchy()) return nullptr;
  } else if (detector && detector->activeInHierarchy()) {
    return nullptr;
  }
  nextActionSignal = true;
  return detector ? detector : gameObject();
}

engine::GameObject* Tutorial::Immediately() {
  nextActionSignal = true;
  return gameObject();
}

// The signal is read, not cleared. It is still set when Runner reaches its wait, so the step ends
// right after its begin action.
engine::GameObject* Tutorial::OnSignal() { return nextActionSignal ? gameObject() : nullptr; }

void Tutorial::After(double seconds, bool unscaled, std::function<void()> fn) {
  // The lambda captures nothing and gets its values as parameters: those live in the coroutine's
  // frame, while captures would die with the temporary lambda before the wait is over.
  StartRoutine([](double s, bool real, std::function<void()> f) -> engine::Routine {
    if (real)
      co_await engine::RealSeconds(s);
    else
      co_await engine::Seconds(s);
    f();
  }(seconds, unscaled, std::move(fn)));
}

engine::GameObject* Tutorial::PointedAt() const {
  if (!indicator_ || !indicator_->gameObject()->activeInHierarchy() || !pointedAt_) return nullptr;
  engine::GameObject* go = pointedAt_->gameObject();
  return go->activeInHierarchy() ? go : nullptr;
}

bool Tutorial::Lifted(engine::GameObject* hit) const {
  if (!hit || !showerBox) return false;
  // The background is ruled out first, so the answer is no even if it sits below showerBox.
  if (bg && hit == bg->gameObject()) return false;
  return hit->transform() == showerBox.Get() || hit->transform()->IsChildOf(showerBox.Get());
}

void Tutorial::OnPointerClick(engine::PointerEventData& e) {
  // Steps on animated buttons leave committer empty; those buttons signal through their own click
  // event.
  if (committer && Lifted(e.pointerCurrentRaycast.gameObject.Get())) committer->OnPointerClick(e);
}

void Tutorial::OnPointerDown(engine::PointerEventData& e) {
  if (committer && Lifted(e.pointerCurrentRaycast.gameObject.Get())) committer->OnPointerDown(e);
}

void Tutorial::OnPointerExit(engine::PointerEventData& e) {
  // No Lifted test here: once the pointer has left, what lies under it need not be the lifted
  // item, and the holder still has to hear of the exit.
  if (committer) committer->OnPointerExit(e);
}

}  // namespace brawlix
