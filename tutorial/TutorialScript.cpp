/*
 * Builds the three scripts the tutorial runs: the practice fight up to its win screen, the daily
 * reward, and the way to the first story level. Each phase returns a list of steps that pair a
 * readiness check with a begin action. A timed wait takes two entries: one step starts a timer and
 * ends at once, and the OnSignal step after it holds until the timer signals. Steps look up fights
 * and screens when they run, not when the list is built, because those may not exist yet. The
 * phases also store progress, which decides where a restart goes on.
 */
#include "tutorial/TutorialScript.h"

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Player.h"
#include "foundation/AudioController.h"
#include "match/CardOpenEvent.h"
#include "match/Counting.h"
#include "match/HealthBarController.h"
#include "match/IngameController.h"
#include "match/IngameRefs.h"
#include "match/LevelController.h"
#include "match/PowerUpEvent.h"
#include "menus/AnimatedButton.h"
#include "menus/AsyncLoad.h"
#include "menus/ChapterItem.h"
#include "menus/ClickToContinue.h"
#include "menus/MenuRefs.h"
#include "menus/MessageBox.h"
#include "menus/PopUpEvent.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/SelectLevelGridItemEvent.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/CurrencyPane.h"
#include "tutorial/TutorialCollisionDetector.h"
#include "tutorial/TutorialWarmUp.h"

namespace brawlix::tutorial_script {
namespace {

using Step = Tutorial::ForcedAction;
using Begin = std::function<void()>;

// A step ready at once (it completes in the frame of its begin action).
Step Now(engine::Ref<Tutorial> t, Begin begin) {
  // The begin action is handed out on each poll, ahead of the check's answer; Runner uses it only
  // after a poll that answers an object.
  return [t, begin = std::move(begin)](Begin& out) -> engine::GameObject* {
    out = begin;
    return t ? t->Immediately() : nullptr;
  };
}

// A step released by the next signal.
Step OnSignal(
    engine::Ref<Tutorial> t, Begin begin = [] {}) {
  return [t, begin = std::move(begin)](Begin& out) -> engine::GameObject* {
    out = begin;
    return t ? t->OnSignal() : nullptr;
  };
}

// A step with its own readiness check.
Step When(
    std::function<engine::GameObject*()> check, Begin begin = [] {}) {
  return [check = std::move(check), begin = std::move(begin)](Begin& out) -> engine::GameObject* {
    out = begin;
    return check();
  };
}

void Message(Tutorial& t, std::vector<std::string> lines, engine::Vec2 at, MessageShowingMode mode,
             HorizontalDirection hori, VerticalDirection verti) {
  // The tutorial's own box is preferred and the shared one is the fallback; with neither, the
  // message is dropped.
  MessageBox* box = t.messageBox ? t.messageBox.Get() : MessageBox::Instance();
  if (box) box->Show(std::move(lines), at, mode, hori, verti, nullptr);
}

void HideMessage(Tutorial& t) {
  MessageBox* box = t.messageBox ? t.messageBox.Get() : MessageBox::Instance();
  if (box) box->TurnOff();
}

void HideCurrencyPane() {
  // Scaled to nothing, not switched off, so the pane's object stays active.
  if (CurrencyPane* pane = CurrencyPane::Instance())
    if (pane->paneRect) pane->paneRect->SetLocalScale({0, 0, 0});
}

void CloseDailyReward() {
  auto* screens = UIScreenManager::Instance();
  auto* events = UIScreenEvent::Instance();
  // Closes only when it is the screen on top (the stack keeps its entries otherwise), and brings
  // the menu's buttons back, the story button among them.
  if (screens && events) events->OnExitClick(screens->GetScreen(MenuScreenName::DailyReward));
}

// The first enemy of the wave, or nothing when the wave has none.
EnemyAI* FirstEnemy() {
  auto* manager = EnemyManager::Instance();
  if (!manager) return nullptr;
  // Entries for which AIOf answers null are passed over, so the result is the first one that has
  // an AI.
  for (const auto& hip : manager->Enemies())
    if (EnemyAI* e = EnemyManager::AIOf(hip.Get())) return e;
  return nullptr;
}

void SetStats(StickmanControl* fighter, int health, int damage) {
  // Null is accepted because callers pass lookup results unchecked, such as FirstEnemy() for a
  // wave without enemies.
  if (!fighter) return;
  fighter->SetHealth(health, true);
  fighter->SetDamage(damage);
}

void ShowCountdown(bool on) {
  if (auto* level = LevelController::Instance()) level->SetCountdownActive(on);
}

void ShowPrizeAutoOpen(bool on) {
  if (auto* refs = IngameRefs::Instance())
    if (refs->prizeAutoOpen) refs->prizeAutoOpen->gameObject()->SetActive(on);
}

void MoveWinContent(float x) {
  if (auto* refs = IngameRefs::Instance())
    if (auto* content = refs->winGameMainContent.Get())
      content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

CardOpenEvent* WinCards() {
  auto* refs = IngameRefs::Instance();
  if (!refs || !refs->winGameScreen) return nullptr;
  return refs->winGameScreen->GetComponentInChildren<CardOpenEvent>(true);
}

// Ends the warm-up by undoing its mask, its pause and the hidden lower area. It stores WarmUp
// itself, not the state after it: Start maps that value to the first phase, so a restart during
// the fight plays this phase again. The signal comes last and releases step 4, when the fight has
// already been resumed.
void DoneWarmUpClick(Tutorial& t) {
  auto* events = UIScreenEvent::Instance();
  if (events && t.warmUp) {
    events->SceneOff(t.warmUp.Get());
    // The warm-up opened outside the stack when another screen was on top: close it anyway.
    t.warmUp->gameObject()->SetActive(false);
  }
  if (events && events->BelowArea()) events->BelowArea()->gameObject()->SetActive(true);
  if (auto* refs = IngameRefs::Instance()) refs->Mask(false, 0.8235294f);
  if (auto* ingame = IngameController::Instance()) ingame->ResumeGame();
  Tutorial::StoreState(TutorialState::WarmUp);
  t.TriggerNextAction();
}

// The warm-up: the fight dimmed and paused, the welcome messages, then the warm-up pages.
engine::Routine WarmUpPresentation(engine::Ref<Tutorial> ref) {
  if (!ref) co_return;
  Tutorial& t = *ref;
  if (t.titleTxt) t.titleTxt->gameObject()->SetActive(true);
  t.SetCanvasLayer(CanvasLayer::Default, CanvasLayer::LowUI, CanvasLayer::LowUI);
  auto* events = UIScreenEvent::Instance();
  if (events) {
    if (events->TopArea()) events->TopArea()->gameObject()->SetActive(false);
    if (events->BelowArea()) events->BelowArea()->gameObject()->SetActive(false);
  }
  if (PowerUpEvent* bar = PowerUpEvent::Instance()) bar->gameObject()->SetActive(false);
  // The level's caption sits where the tutorial's title goes.
  if (auto* refs = IngameRefs::Instance())
    if (refs->topTextArea) refs->topTextArea->SetActive(false);
  HideCurrencyPane();
  ShowCountdown(false);
  if (auto* enemies = EnemyManager::Instance()) enemies->SetAll(false);
  if (auto* bars = HealthBarController::Instance()) {
    bars->SetHealthBarActive(0, false);
    bars->SetPlayerFollowerActive(1, false);
  }
  if (auto* refs = IngameRefs::Instance()) refs->Mask(true, 0.8235294f);
  if (events && t.warmUp) events->ScreenOn(t.warmUp.Get());
  co_await engine::RealSeconds(1);
  if (!ref) co_return;
  // The waits around the pause are in real time, so they do not depend on the game's clock.
  if (auto* ingame = IngameController::Instance()) ingame->PauseGame();
  if (ClickToContinue* tap = t.clickToContinue.Get()) {
    engine::Ref<ClickToContinue> tapRef(tap);
    // Taps have two handlers in turn. The one given to Cast below moves through the messages until
    // the box's NextAction answers true, or there is no box; that tap only closes the box. From
    // the next tap on, this one turns the warm-up pages and finishes at the last.
    auto nextTab = [ref, tapRef] {
      if (!ref) return;
      bool isEnd = false;
      if (ref->warmUpEvent) ref->warmUpEvent->NextTab(isEnd);
      // Without the page component nothing could report the end, so the first tap here counts as
      // the last.
      if (!isEnd && !ref->warmUpEvent) isEnd = true;
      if (isEnd) {
        if (tapRef) tapRef->gameObject()->SetActive(false);
        ref->HideIndicator();
        DoneWarmUpClick(*ref);
      } else if (tapRef) {
        ref->PlaceIndicator(CursorDirection::Down, tapRef->transform(), {0, 0});
      }
    };
    tap->Cast([ref, tapRef, nextTab] {
      if (!ref || !tapRef) return;
      MessageBox* box = ref->messageBox ? ref->messageBox.Get() : MessageBox::Instance();
      if (!box || box->NextAction()) {
        if (box) box->TurnOff();
        tapRef->castCallback = nextTab;
      }
      ref->PlaceIndicator(CursorDirection::Down, tapRef->transform(), {0, 0});
    });
  }
  co_await engine::RealSeconds(0.5);
  if (!ref) co_return;
  if (t.arrowsOnPlayer && t.tutorialCanvas) {
    Player* p = Player::instance.Get();
    engine::Camera* cam = engine::Camera::main();
    auto* canvasRect = engine::RectTransform::Of(t.tutorialCanvas->gameObject());
    if (p && p->Head() && cam && canvasRect) {
      // Viewport coordinates run from 0 to 1 starting at the lower left corner, while the arrows
      // are placed from the canvas centre. On a canvas of 1920 by 1080 a head at (0.25, 0.5) gives
      // x = 480 - 960 = -480 and y = 540 - 540 = 0.
      const engine::Vec3 v = cam->WorldToViewportPoint(p->Head()->transform()->position());
      const engine::Vec2 size = canvasRect->rect().size();
      t.arrowsOnPlayer->SetAnchoredPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2});
      t.arrowsOnPlayer->gameObject()->SetActive(true);
    }
  }
  Message(t, kWelcome, {0.22f, 0.6036279f}, MessageShowingMode::Sequence, HorizontalDirection::Left,
          VerticalDirection::Down);
  // The hand comes with the first message: a tap before it would have nothing to move on.
  if (t.clickToContinue) t.PlaceIndicator(CursorDirection::Down, t.clickToContinue->transform(), {0, 0});
}

}  // namespace

std::vector<Step> FirstPhase(Tutorial& tutorial) {
  engine::Ref<Tutorial> t(&tutorial);
  std::vector<Step> s;
  // 1-2: a moment in the menu, then into the tutorial fight.
  s.push_back(Now(t, [t] { t->After(2, false, [t] { t->TriggerNextAction(); }); }));
  s.push_back(OnSignal(t, [t] {
    CloseDailyReward();
    if (auto* flow = AsyncLoad::Instance()) flow->LoadStoryMode(t->tutorialLevel, t->tutorialChapter, 0);
  }));
  // 3: the fight is showing: the warm-up.
  s.push_back(When([t] { return t->WaitToScreenDetector(IngameRefs::IngameDetector(), true); },
                   [t] { t->StartRoutine(WarmUpPresentation(t)); }));
  // 4: after the warm-up: the first spot.
  s.push_back(OnSignal(t, [t] {
    ShowCountdown(true);
    t->Unblock(true);
    if (t->arrowsOnPlayer) t->arrowsOnPlayer->gameObject()->SetActive(false);
    Message(*t, {kMoveToArea}, {0.96f, 0.95f}, MessageShowingMode::NoneSequence, HorizontalDirection::Right,
            VerticalDirection::Up);
    // The marker has to be armed in this step: its Enter raises the signal that step 5 waits for.
    if (t->collisionDetector) t->collisionDetector->Show(kFirstSpot);
  }));
  // 5: the second spot.
  s.push_back(OnSignal(t, [t] {
    if (auto* audio = AudioController::Instance()) audio->AdsReward();
    // The second marker is armed only when the delay is over, together with its message. Until a
    // body reaches it, step 6 goes on waiting.
    t->After(1, false, [t] {
      Message(*t, {kAnotherOne}, {0.04f, 0.05f}, MessageShowingMode::NoneSequence, HorizontalDirection::Left,
              VerticalDirection::Down);
      if (t->collisionDetector) t->collisionDetector->Show(kSecondSpot);
    });
  }));
  // 6: the enemy comes, after a countdown.
  s.push_back(OnSignal(t, [t] {
    if (auto* audio = AudioController::Instance()) audio->AdsReward();
    HideMessage(*t);
    t->After(0.5, false, [t] {
      Message(*t, {kDestroyEnemy}, {0.04f, 0.95f}, MessageShowingMode::NoneSequence, HorizontalDirection::Left,
              VerticalDirection::Up);
      if (Player* p = Player::instance.Get()) p->Idle();
      if (auto* enemies = EnemyManager::Instance()) enemies->SetAll(true);
      // The game starts when the countdown calls back, but the signal below does not wait for
      // that. Step 7 therefore sets up the bars and the fighters' strengths while the countdown
      // has only just been started.
      if (auto* level = LevelController::Instance())
        if (Counting* count = level->CountDown())
          count->Cast([t] {
            IngameController::StartGame();
            ShowCountdown(false);
            if (t) HideMessage(*t);
          });
      t->TriggerNextAction();
    });
  }));
  // 7: a fight the player cannot lose.
  s.push_back(OnSignal(t, [t] {
    if (t->titleTxt) t->titleTxt->gameObject()->SetActive(false);
    if (auto* refs = IngameRefs::Instance())
      if (refs->topTextArea) refs->topTextArea->SetActive(true);
    // Bar 0 and follower 1 are the ones the warm-up switched off. FirstEnemy is asked only now,
    // after step 6 has switched the enemies on.
    auto* bars = HealthBarController::Instance();
    if (bars) bars->SetHealthBarActive(0, true);
    SetStats(Player::instance.Get(), kTutorialPlayerHealth, kTutorialPlayerDamage);
    SetStats(FirstEnemy(), kTutorialEnemyHealth, kEnemyDamage);
    if (bars) bars->SetPlayerFollowerActive(1, true);
  }));
  // 8-10: the win screen; its waits run in real time (the fight's clock may stand still there).
  s.push_back(When(
      [t] {
        // Fetched again on each poll, since the script is built before the fight exists. The wait
        // lasts as long as the fight does.
        auto* refs = IngameRefs::Instance();
        return t->WaitToScreenDetector(refs ? refs->winGameScreen.Get() : nullptr, true);
      },
      [] { ShowPrizeAutoOpen(false); }));
  s.push_back(Now(t, [t] {
    // Block shows the hand, so HideIndicator has to follow it. The step ends in the same pass,
    // which clears the dim colour but leaves the background taking taps: for 0.75 s the win screen
    // is shielded without looking dimmed.
    t->Block();
    t->HideIndicator();
    t->After(0.75, true, [t] { t->TriggerNextAction(); });
  }));
  s.push_back(OnSignal(t));
  // 11: open a card.
  s.push_back(When(
      [t] {
        auto* refs = IngameRefs::Instance();
        engine::Transform* content = refs && refs->winGameMainContent ? refs->winGameMainContent->transform() : nullptr;
        // The tapped card holder goes back under the win content at index 2. While it is lifted
        // the content stands at x = -340, and the next step sets it back to 0; y is left alone in
        // both moves.
        return t->WaitToClickEventHolderRandomly(CursorDirection::Right, WinCards(), content, 2);
      },
      [] {
        MoveWinContent(-340);
        ShowPrizeAutoOpen(false);
      }));
  s.push_back(Now(t, [t] {
    t->Block();
    MoveWinContent(0);
    t->After(0.75, true, [t] { t->TriggerNextAction(); });
  }));
  s.push_back(OnSignal(t, [] { HideCurrencyPane(); }));
  // 14: home; the daily reward is next.
  s.push_back(When(
      [t] {
        // The state moves on in the begin action below, which runs once the button is lifted and
        // not when it is tapped. Leaving the game at this point already counts the first phase as
        // done.
        auto* refs = IngameRefs::Instance();
        return t->WaitToClickAnAnimatedButton(CursorDirection::Left, refs ? refs->winGameHomeBtn.Get() : nullptr);
      },
      [] { Tutorial::PassTutorialState(TutorialState::WarmUp); }));
  return s;
}

std::vector<Step> SecondPhase(Tutorial& tutorial) {
  engine::Ref<Tutorial> t(&tutorial);
  std::vector<Step> s;
  s.push_back(Now(t, [t] {
    // The shield outlasts this step and holds off taps for the half second before the claim.
    t->Block();
    t->After(0.5, false, [t] { t->TriggerNextAction(); });
  }));
  s.push_back(OnSignal(t));
  // 3: the claim. With nothing to claim (claimed before a restart, or the clock behind the last
  // claim) the phase goes straight on instead of waiting for a button that never shows.
  s.push_back([t](Begin& out) -> engine::GameObject* {
    // Asked on each poll, but not again once the button has been lifted, so claiming the reward
    // cannot turn this step into the other branch.
    const bool due = Tutorial::dailyRewardDue && Tutorial::dailyRewardDue();
    if (!due) {
      engine::Log::Info("Tutorial: no daily reward due; on to the story");
      out = [] {};
      return t->Immediately();
    }
    // The first day's reward is lifted beside the claim button without a callback of its own to
    // return it. The end of the step hides it with everything else in showerBox; the next step
    // moves it back to index 0 of its grid, where Travel2 switches it on again.
    out = [t] {
      HideCurrencyPane();
      if (MenuRefs* refs = MenuRefs::Instance())
        if (refs->day1RewardItem) Tutorial::Travel2(refs->day1RewardItem->transform(), t->showerBox.Get(), false, 0);
    };
    return t->WaitToClickAnAnimatedButton(CursorDirection::Right, MenuRefs::ClaimDailyBtn());
  });
  s.push_back(Now(t, [] {
    // Reached whether the reward was claimed, was not due, or the claim step was skipped, so the
    // phase counts as passed in all three cases.
    Tutorial::PassTutorialState(TutorialState::DailyReward);
    if (MenuRefs* refs = MenuRefs::Instance())
      if (refs->day1RewardItem && refs->dailyRewardGrid)
        Tutorial::Travel2(refs->day1RewardItem->transform(), refs->dailyRewardGrid->transform(), false, 0);
    CloseDailyReward();
  }));
  s.push_back(Now(t, [t] {
    // The third phase is cast from a timer, half a second after this queue has run out. In that
    // gap the background keeps taking taps, because Start casts this phase with endingBlock true.
    t->After(0.5, false, [t] {
      t->Cast(ThirdPhase(*t), false);
      engine::Log::Info("Three");
    });
  }));
  return s;
}

std::vector<Step> ThirdPhase(Tutorial& tutorial) {
  engine::Ref<Tutorial> t(&tutorial);
  std::vector<Step> s;
  s.push_back(Now(t, [t] {
    HideCurrencyPane();
    t->After(2, true, [t] { t->TriggerNextAction(); });
  }));
  s.push_back(OnSignal(t));
  s.push_back(When([t] { return t->WaitToClickAnAnimatedButton(CursorDirection::Right, MenuRefs::StoryModeBtn()); }));
  // 4-5: the first chapter card is lifted; a tap on it opens its levels.
  s.push_back(Now(t, [t] {
    SelectChapterGridItemEvent* chapters = t->chapterEvent.Get();
    if (!chapters) {
      engine::Log::Warning("Tutorial: no chapter grid to lift a card from");
      // Signalled through a timer even with no delay: a signal raised directly here would be
      // cleared together with this step's own, and the next step would find none.
      t->After(0, true, [t] { t->TriggerNextAction(); });
      return;
    }
    // DownActionSimulate fills this through a reference; it stays null when no card was lifted.
    // The callback signals on the later tap and so releases the next step.
    ChapterItem* first = nullptr;
    chapters->DownActionSimulate(first, [t] {
      if (t) t->TriggerNextAction();
    });
    if (first) t->PlaceIndicator(CursorDirection::Right, first->transform(), {0, 0});
    // Nothing to lift: the lift's callback never comes, so the step goes on by itself.
    if (!first) t->After(0, true, [t] { t->TriggerNextAction(); });
  }));
  // False lets taps through again but keeps the hand on show.
  s.push_back(OnSignal(t, [t] { t->Unblock(false); }));
  s.push_back(When(
      [t] {
        SelectLevelGridItemEvent* levels = t->levelEvent.Get();
        return t->WaitToScreenDetector(levels ? levels->gameObject() : nullptr, true);
      },
      [t] {
        // The level grid is already active here; taps are held off for another 0.8 s before the
        // script goes on to lift a level.
        t->Block();
        t->After(0.8, false, [t] { t->TriggerNextAction(); });
      }));
  s.push_back(OnSignal(t));
  // 8: the first level.
  s.push_back(When([t] { return t->WaitToClickAGridItem(CursorDirection::Up, t->levelEvent.Get(), ""); }));
  s.push_back(Now(t, [t] {
    t->Block();
    t->After(0.75, false, [t] { t->TriggerNextAction(); });
  }));
  s.push_back(OnSignal(t));
  // 11: start it.
  s.push_back(When([t] {
    MenuRefs* refs = MenuRefs::Instance();
    return t->WaitToClickAnAnimatedButton(CursorDirection::Left, refs ? refs->startStoryBtn.Get() : nullptr);
  }));
  // 12-13: in the level, the random weapon is introduced while the game waits.
  s.push_back(When([t] { return t->WaitToScreenDetector(IngameRefs::IngameDetector(), true); },
                   [t] {
                     // The step itself ends at once, and this runs two seconds of real time later.
                     // Meanwhile the next step waits for the signal, which comes from the pop-up's
                     // confirm control.
                     t->After(2, true, [t] {
                       if (auto* ingame = IngameController::Instance()) ingame->PauseGame();
                       if (UIScreen* pop = t->itemIntroduction.Get()) {
                         if (auto* popUps = PopUpEvent::Instance())
                           popUps->OnOpenClick(pop);
                         else
                           pop->gameObject()->SetActive(true);
                         // Resuming hangs on the screen's closing, not on the confirm control, so
                         // it does not depend on which control closes the pop-up.
                         pop->closedEvent += [] {
                           if (auto* ingame = IngameController::Instance()) ingame->ResumeGame();
                         };
                       }
                       if (PowerUpEvent* bar = PowerUpEvent::Instance()) bar->ActiveRandomWeaponItem(true);
                       if (t->itemIntroductionConfirm)
                         t->PlaceIndicator(CursorDirection::Down, t->itemIntroductionConfirm->transform(), {0, 0});
                     });
                   }));
  s.push_back(OnSignal(t, [t] {
    t->HideIndicator();
    // Closed by the route that opened it: through PopUpEvent when there is one, otherwise by
    // switching the object off.
    if (UIScreen* pop = t->itemIntroduction.Get()) {
      if (auto* popUps = PopUpEvent::Instance())
        popUps->OnExitClick(pop);
      else
        pop->gameObject()->SetActive(false);
    }
  }));
  s.push_back(Now(t, [] {
    // The state moves on only here, after the pop-up step. A restart before this point finds it as
    // this phase found it and plays the phase from its beginning.
    SetStats(FirstEnemy(), kFirstStoryEnemyHealth, kEnemyDamage);
    Tutorial::PassTutorialState(TutorialState::FirstStoryGame);
  }));
  return s;
}

}  // namespace brawlix::tutorial_script
