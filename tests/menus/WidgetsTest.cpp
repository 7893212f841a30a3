// The game's button and small widgets: press effects, blur, the interstitial gate, alternative
// children, the tap-to-continue holder and the progress circle.
#include "MenuFixture.h"

#include <memory>

#include "content/AudioRig.h"
#include "content/UiNodes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/AnimatedButton.h"
#include "menus/ClickToContinue.h"
#include "menus/HiddenStuffs.h"
#include "menus/ImageSizeAdapter.h"
#include "menus/PointerDownEvent.h"
#include "menus/ProgressCircle.h"

using brawlix::AnimatedButton;
using engine::GameObject;
using engine::RectTransform;

namespace {

// The canvas is created last, on top of the base world and an event system that carries the
// injected presses. It is named Canvas because the tests tap by path, as in Canvas/Button.
class Widgets : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    engine::EventSystem::Ensure();
    content::BuildAudioController();
    canvas = engine::Canvas::Create("Canvas");
  }
  // The button is its own event target, so the press effect shows on the same rect the tests tap.
  // The click handler captures the fixture, which lets clicks add up over a whole test.
  AnimatedButton* Button(float popScale) {
    RectTransform* rt =
        content::Node("Button", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 120});
    rt->gameObject()->AddComponent<engine::Image>();
    auto* b = rt->gameObject()->AddComponent<AnimatedButton>();
    b->eventTarget = rt;
    b->pointerDownEvents.push_back(std::make_shared<brawlix::Pop>(popScale));
    b->clickEvent += [this] { ++clicks; };
    return b;
  }
  engine::Canvas* canvas = nullptr;
  int clicks = 0;
};

TEST_F(Widgets, PopReturnsToTheRestingScale) {
  AnimatedButton* b = Button(0.9f);
  RectTransform* rt = b->eventTarget.Get();
  // The resting scale is deliberately not 1: a release that reset to 1, or a press that set the
  // scale to 0.9 outright, would pass at 1 and fail here. Pressed means 1.5 * 0.9 = 1.35.
  rt->SetLocalScale({1.5f, 1.5f, 1});
  auto* es = engine::EventSystem::current();
  engine::Vec2 at = Middle(b->gameObject());
  // Repeating the press shows drift. If a round started from the pressed size, the second press
  // would give 1.35 * 0.9 = 1.215.
  for (int i = 0; i < 3; ++i) {
    es->InjectPointerDown(0, at);
    EXPECT_NEAR(rt->localScale().x, 1.35f, 1e-5f) << "pressed";
    es->InjectPointerUp(0, at);
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.5f) << "released";
  }
  EXPECT_EQ(clicks, 3);
  // Presses that never got their release do not compound, and the release restores the size.
  engine::PointerEventData e;
  // The handlers are called directly, past the event system, to get two presses in a row with no
  // release between them.
  b->OnPointerDown(e);
  b->OnPointerDown(e);
  EXPECT_NEAR(rt->localScale().x, 1.35f, 1e-5f);
  b->OnPointerUp(e);
  EXPECT_FLOAT_EQ(rt->localScale().x, 1.5f);
  // A button switched off while held goes back to rest.
  b->OnPointerDown(e);
  // No release is sent after the last press, so switching the object off has to restore the scale
  // by itself.
  b->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(rt->localScale().x, 1.5f);
}

TEST_F(Widgets, BlurAndTheInterstitialGate) {
  AnimatedButton* b = Button(0.9f);
  RectTransform* maskRt = content::Node("Mask", b->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  b->mask = maskRt->gameObject()->AddComponent<engine::Image>();
  // The mask covers the whole button. With raycasts off it cannot swallow the tap, so the missing
  // click comes from the blurred state.
  b->mask->SetRaycastTarget(false);
  // The argument says whether the button is usable: false shows the mask and blocks clicks, true
  // hides the mask again.
  b->Blur(false);
  Tap("Canvas/Button");
  EXPECT_EQ(clicks, 0) << "a blurred button ignores taps";
  EXPECT_TRUE(maskRt->gameObject()->activeSelf());
  b->Blur(true);
  EXPECT_FALSE(maskRt->gameObject()->activeSelf());
  Tap("Canvas/Button");
  EXPECT_EQ(clicks, 1);

  b->hasInterAds = true;
  bool adShown = true;
  // The check is static and holds a reference to a local variable.
  AnimatedButton::interAdsCheck = [&adShown] { return adShown; };
  Tap("Canvas/Button");
  EXPECT_EQ(clicks, 1) << "the tap went to the interstitial";
  adShown = false;
  Tap("Canvas/Button");
  EXPECT_EQ(clicks, 2);
  // Cleared before adShown goes out of scope; a later test would otherwise call a function that
  // refers to a dead variable.
  AnimatedButton::interAdsCheck = nullptr;
}

TEST_F(Widgets, HiddenStuffsShowsOneOrSeveral) {
  GameObject* parent = GameObject::Create("Card", canvas->transform());
  // The box needs a parent of its own, because the full way moves hidden items out of the box and
  // up to that parent.
  GameObject* box = GameObject::Create("States", parent->transform());
  auto* h = box->AddComponent<brawlix::HiddenStuffs>();
  for (const char* n : {"Locked", "Owned", "Equipped"}) h->list.emplace_back(GameObject::Create(n, box->transform()));
  GameObject* stray = GameObject::Create("Stray", box->transform());
  // False picks the full way: item 1 stays as the box's single child, while the others are
  // switched off and moved out.
  h->SingleShow(1, false);
  EXPECT_EQ(box->transform()->childCount(), 1) << "the full way hides items outside the list too";
  EXPECT_EQ(box->transform()->GetChild(0)->gameObject()->name(), "Owned");
  EXPECT_FALSE(stray->activeSelf());
  EXPECT_EQ(stray->Parent(), parent);
  // Adds item 2 to what is showing, without hiding item 1 as SingleShow would.
  h->ExtraShow(2);
  EXPECT_TRUE(h->isShowing(1));
  EXPECT_TRUE(h->isShowing(2));
  h->SingleHide(1);
  EXPECT_FALSE(h->isShowing(1));

  GameObject* box2 = GameObject::Create("Simple", parent->transform());
  auto* s = box2->AddComponent<brawlix::HiddenStuffs>();
  for (const char* n : {"A", "B", "C"}) s->list.emplace_back(GameObject::Create(n, box2->transform()));
  s->SingleShow(0, true);
  // Showing the same item again must change nothing.
  s->SingleShow(0, true);
  EXPECT_TRUE(s->isShowing(0));
  EXPECT_FALSE(s->isShowing(1));
  EXPECT_FALSE(s->isShowing(2));
  s->SingleShow(2, true);
  EXPECT_FALSE(s->isShowing(0));
  EXPECT_TRUE(s->isShowing(2));
  EXPECT_EQ(box2->transform()->childCount(), 3) << "the simple way leaves items where they are";
}

TEST_F(Widgets, TapToContinueRunsItsCallbackOnEveryTap) {
  RectTransform* rt = content::Node("Continue", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  rt->gameObject()->AddComponent<engine::Image>();
  auto* c = rt->gameObject()->AddComponent<brawlix::ClickToContinue>();
  // Switched off first, so the active state checked below can come only from Cast.
  rt->gameObject()->SetActive(false);
  int runs = 0;
  c->Cast([&runs] { ++runs; });
  EXPECT_TRUE(rt->gameObject()->activeSelf());
  Tap("Canvas/Continue");
  // The second tap still reaches the holder, so a tap neither closes it nor uses up the callback.
  Tap("Canvas/Continue");
  EXPECT_EQ(runs, 2);
  EXPECT_FLOAT_EQ(rt->localScale().x, 1) << "pressing shrinks nothing";
}

TEST_F(Widgets, ProgressCircleRunsInGameTime) {
  RectTransform* circle =
      content::Node("Circle", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  auto* img = circle->gameObject()->AddComponent<engine::Image>();
  img->SetType(engine::Image::Type::Filled);
  auto* p = circle->gameObject()->AddComponent<brawlix::ProgressCircle>();
  p->progress = img;
  engine::Time::SetFixedDeltaTime(0.006f);
  p->Reset(2);
  rt.RunSeconds(1);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 0.02f);
  // A pause sets both the time scale and the fixed step to 0, and resuming has to put both back.
  engine::Time::SetTimeScale(0);
  engine::Time::SetFixedDeltaTime(0);
  float held = img->fillAmount();
  rt.RunSeconds(1);
  EXPECT_FLOAT_EQ(img->fillAmount(), held) << "paused with the game";
  engine::Time::SetTimeScale(1);
  engine::Time::SetFixedDeltaTime(0.006f);
  // Running time is now 1 + 1.2 = 2.2 s against a length of 2 s. The fill stays just short of 1,
  // because it is not written once progress is complete.
  rt.RunSeconds(1.2);
  EXPECT_LT(img->fillAmount(), 1.0f);
  EXPECT_GT(img->fillAmount(), 0.99f);

  // A fill other than 0 beforehand shows that the final 0 was written by the run after Reset.
  img->SetFillAmount(0.7f);
  p->Reset(0);  // the first step makes progress infinite: the fill is set once, to 0
  rt.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

TEST_F(Widgets, ImageSizeAdapterFollowsTheParentsHeight) {
  RectTransform* parent =
      content::Node("Frame", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80});
  RectTransform* fixed =
      content::Node("Fixed", parent->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
  RectTransform* stretched = content::Node("Stretched", parent->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  for (RectTransform* r : {fixed, stretched}) {
    auto* a = r->gameObject()->AddComponent<brawlix::ImageSizeAdapter>();
    a->imageRect = r;
    a->parentRect = parent;
    a->xYScale = 1.5f;
    a->ModifySize();
  }
  // Both rects end up 100 high in a parent of 80, and 100 * 1.5 gives the width value 150. The
  // fixed rect stores the height as it is; the stretched one already spans the parent's 80, so its
  // size delta holds just the extra 20.
  EXPECT_EQ(fixed->sizeDelta(), (engine::Vec2{150, 100}));
  EXPECT_EQ(stretched->sizeDelta(), (engine::Vec2{150, 20}));
}

}  // namespace
