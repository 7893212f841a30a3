#pragma once
// The first-run tutorial's engine: a queue of steps that takes over the screen. It dims everything
// with its background, lifts the one control the player must use above the dimming, points at it
// with a bobbing hand and waits for the tap (or some game event) before the next step. It lives in
// the "Tutorial Canvas", under the carrier, so a script keeps running across the load into a fight.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/Singleton.h"
#include "profile/TutorialState.h"
#include "tutorial/CanvasLayer.h"
#include "tutorial/CursorDirection.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
struct Template;
}  // namespace engine

namespace brawlix {

class AnimatedButton;
class ClickToContinue;
class EventHolder;
class MessageBox;
class SelectChapterGridItemEvent;
class SelectLevelGridItemEvent;
class TutorialCollisionDetector;
class TutorialWarmUp;
class UIScreen;
struct Chapter;
struct Level;

class Tutorial : public Singleton<Tutorial>,
                 public engine::IPointerClickHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerExitHandler {
 public:
  // A step: called once per frame until it answers an object (ready); it always fills beginAction.
  using ForcedAction = std::function<engine::GameObject*(std::function<void()>& beginAction)>;

  // Seconds of real time a control the step waits for may take to appear before the step is
  // skipped and the screen freed: the menu never stays blocked by a control that never comes.
  static constexpr double kTargetPatience = 10;

  // The stored phase starts with the tutorial (off for a bare engine driven by hand).
  bool castOnStart = true;
  const engine::Template* indicatorTemplate = nullptr;
  float indicatorAnimRange = 24;
  float indicatorAnimDur = 0.45f;
  engine::Ref<engine::Transform> showerBox;
  engine::Ref<engine::Image> bg;
  engine::Color state1{0, 0, 0, 0.72f};
  engine::Color state2{0, 0, 0, 0};
  engine::Ref<engine::Canvas> tutorialCanvas;
  std::deque<ForcedAction> tutorialQueue;
  bool nextActionSignal = false;
  engine::Ref<EventHolder> committer;
  std::map<CanvasLayer, std::string> canvasLayerMap;
  engine::Ref<UIScreen> warmUp;
  engine::Ref<UIScreen> itemIntroduction;
  // The pop-up's confirm control; it calls TriggerNextAction.
  engine::Ref<AnimatedButton> itemIntroductionConfirm;
  engine::Ref<engine::Text> titleTxt;
  engine::Ref<ClickToContinue> clickToContinue;
  engine::Ref<engine::RectTransform> arrowsOnPlayer;
  engine::Ref<TutorialCollisionDetector> collisionDetector;
  engine::Ref<TutorialWarmUp> warmUpEvent;
  engine::Ref<MessageBox> messageBox;
  engine::Ref<SelectChapterGridItemEvent> chapterEvent;
  engine::Ref<SelectLevelGridItemEvent> levelEvent;
  std::shared_ptr<const Level> tutorialLevel;
  std::shared_ptr<const Chapter> tutorialChapter;

  // Whether the daily reward has a day to claim now; unset answers no. The second phase moves on
  // to the third when nothing is due instead of waiting for a claim button that never comes.
  static inline std::function<bool()> dailyRewardDue;

  engine::RectTransform* Indicator();
  engine::Image* Bg() const { return bg.Get(); }
  engine::Canvas* TutorialCanvas() const { return tutorialCanvas.Get(); }
  bool NextActionSignal() const { return nextActionSignal; }

  // Replaces the queue and starts its runner; a runner already going stops.
  void Cast(std::vector<ForcedAction> script, bool endingBlock);
  void TriggerNextAction() { nextActionSignal = true; }
  static void PassTutorialState(TutorialState state);
  static void StoreState(TutorialState state);
  void Block();
  void Unblock(bool isHideIndicator);
  void SetCanvasLayer(CanvasLayer ingame, CanvasLayer traveler, CanvasLayer tutorial);
  void PlaceIndicator(CursorDirection dir, engine::Transform* root, engine::Vec2 offset);
  void HideIndicator();
  static engine::Transform* FindItemTag(engine::Transform* root);
  static void Travel2(engine::Transform* target, engine::Transform* newParent, bool isBack, int childIndex);

  // Step checks.
  engine::GameObject* WaitToClickAnAnimatedButton(CursorDirection dir, AnimatedButton* target);
  engine::GameObject* WaitToClickAGridItem(CursorDirection dir, EventHolder* eventHolder, const std::string& itemMap);
  engine::GameObject* WaitToClickEventHolderRandomly(CursorDirection dir, EventHolder* eventHolder,
                                                     engine::Transform* formerParent, int formerChildIndex);
  engine::GameObject* WaitToScreenDetector(engine::GameObject* detector, bool checkOn);
  // The immediate check and the signal check.
  engine::GameObject* Immediately();
  engine::GameObject* OnSignal();

  // Runs fn after that many seconds (of real time when unscaled) on this component.
  void After(double seconds, bool unscaled, std::function<void()> fn);

  // What the hand points at now (null while it is hidden), and how many times it has been placed:
  // a script driving the game taps the newest placement once.
  engine::GameObject* PointedAt() const;
  int Placements() const { return placements_; }
  // The runner: idle, polling or waiting for the signal; steps done and skipped so far.
  bool Running() const { return running_; }
  int StepsDone() const { return stepsDone_; }
  int StepsSkipped() const { return stepsSkipped_; }
  // The phase started last ("One", "Two", "Three", or "End" when nothing runs).
  const std::string& Phase() const { return phase_; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Runner(int generation, bool endingBlock);
  // Only taps on a lifted control reach the waited-for holder: the dimming never counts.
  bool Lifted(engine::GameObject* hit) const;
  void MarkTargetMissing() { targetMissing_ = true; }

  int generation_ = 0;
  bool running_ = false;
  bool targetMissing_ = false;
  int stepsDone_ = 0;
  int stepsSkipped_ = 0;
  int placements_ = 0;
  engine::Ref<engine::RectTransform> indicator_;
  engine::Ref<engine::Transform> pointedAt_;
  engine::TweenHandle bob_;
  std::string phase_;
};

}  // namespace brawlix
