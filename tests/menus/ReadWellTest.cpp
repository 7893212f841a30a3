// Screens that read well, measured on the game's own scenes at 1280 x 720: what must not overlap
// does not, labels fit their line, the counters keep one place inside the view, backdrops cover
// the view to its last pixel, and the fight's pieces (caption, stick, countdown, portrait, badge)
// stay clear of what they used to cover.
#include "MenuFixture.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Ingame.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/BodyPart.h"
#include "menus/AsyncLoad.h"
#include "menus/ChapterItem.h"
#include "menus/IngameScreenName.h"
#include "menus/SelectChapterGridItemEvent.h"
#include "menus/UIScreenEvent.h"
#include "profile/PlayerPersistentData.h"

using brawlix::IngameScreenName;
using engine::Rect;
using P = brawlix::PlayerPersistentData;

namespace {

class ReadWell : public MenuWorld {
 protected:
  static Rect WorldRect(const std::string& path) {
    engine::GameObject* go = Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->GetWorldRect() : Rect{};
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
           inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }
  static engine::Text* Label(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
  }
  static const Rect kView;
};

const Rect ReadWell::kView{0, 0, 1280, 720};

TEST_F(ReadWell, MenuScreensKeepTheCountersInOnePlaceAndTheirLabelsApart) {
  LoadMenu();
  const std::string pane = "Traveler/Traveling Canvas/Currency Pane";
  const Rect onMain = WorldRect(pane);
  EXPECT_TRUE(Inside(onMain, kView)) << "the counters are whole on the screen";
  struct Case {
    const char* button;
    const char* screen;
  };
  const Case cases[] = {{"Menu Canvas/Main/Story", "Select Chapter"},
                        {"Menu Canvas/Main/Right/Shop", "Shop"},
                        {"Menu Canvas/Main/Left/Daily Reward", "Daily Reward"},
                        {"Menu Canvas/Main/Left/Lucky Wheel", "Lucky Wheel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Tap(c.button);
    rt.RunSeconds(0.8);
    ASSERT_EQ(Top(), c.screen);
    const Rect here = WorldRect(pane);
    EXPECT_FLOAT_EQ(here.x, onMain.x);
    EXPECT_FLOAT_EQ(here.y, onMain.y);
    // The screen's backdrop runs past every edge of the view: nothing below shows at the rim.
    EXPECT_TRUE(Inside(kView, WorldRect(std::string("Menu Canvas/") + c.screen + "/Backdrop")));
    if (std::string(c.screen) == "Select Chapter") break;
    Tap(std::string("Menu Canvas/") + c.screen + "/Back");
    rt.RunSeconds(1.2);
  }

  // The locked chapter's price sits on its picture, clear of its name; every card draws its arena.
  auto* chapters = Find("Menu Canvas/Select Chapter/Panel/View")->GetComponent<brawlix::SelectChapterGridItemEvent>();
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    brawlix::ChapterItem* card = chapters->GetItemById<brawlix::ChapterItem>(id);
    EXPECT_EQ(card->Bg()->gameObject()->GetComponent<engine::Image>()->shape(), engine::Image::Shape::Icon);
    if (id == 0) continue;
    const Rect price = card->textPrice->rectTransform()->GetWorldRect();
    const Rect name = card->textName->rectTransform()->GetWorldRect();
    EXPECT_FALSE(price.Overlaps(name));
    EXPECT_TRUE(price.Overlaps(card->Bg()->GetWorldRect()));
  }

  // The mission pop-up's title holds the longest level name on one line, above the first mission.
  Tap("Menu Canvas/Select Chapter/Panel/View/Pages/Chapter Card");
  rt.RunSeconds(1);
  Tap("Menu Canvas/Select Level/Panel/View/Pages/Level Page/Level");
  rt.RunSeconds(0.8);
  ASSERT_TRUE(Inside(kView, WorldRect("Menu Canvas/Select Level/Backdrop")));
  engine::Text* title = Label("Menu Canvas/Missions/Panel/Title");
  ASSERT_NE(title, nullptr);
  for (const auto& chapter : brawlix::SelectChapterGridItemEvent::chapters) {
    title->SetText(chapter->name + " - Level " + std::to_string(chapter->levels.size()));
    EXPECT_EQ(title->lines().size(), 1u) << title->text();
  }
  EXPECT_FALSE(
      title->rectTransform()->GetWorldRect().Overlaps(WorldRect("Menu Canvas/Missions/Panel/Missions/Mission 0")));
}

TEST_F(ReadWell, TheFightsPiecesStayClearOfEachOther) {
  LoadMenu();
  content::ChooseStoryLevel(1, 1);
  brawlix::AsyncLoad::Instance()->LoadStoryMode(-1, 0);
  ASSERT_TRUE(RunUntilScene("Ingame"));
  rt.RunSeconds(0.5);

  // The caption between the player's bar, the play time and the pause button, the longest one
  // on one line.
  const Rect caption = WorldRect("Ingame Canvas/Top Text/Caption");
  for (const char* other : {"Health Bars/Player HP", "Ingame Canvas/Play Time", "Ingame Screens/Hud/Top/Pause"})
    EXPECT_FALSE(caption.Overlaps(WorldRect(other))) << other;
  engine::Text* text = Label("Ingame Canvas/Top Text/Caption");
  for (const auto& chapter : brawlix::SelectChapterGridItemEvent::chapters) {
    text->SetText(chapter->name + " - Level " + std::to_string(chapter->levels.size()) + " - Wave 9");
    EXPECT_LE(text->PreferredSize().x, text->rectTransform()->rect().width) << text->text();
  }

  // The countdown's number stands on a dark centre inside a bright ring.
  ASSERT_NE(Find("Ingame Canvas/Countdown/Hole"), nullptr);
  EXPECT_GE(Find("Ingame Canvas/Countdown/Ring")->GetComponent<engine::Image>()->color().a, 0.9f);

  // The stick at rest is an outline over the fighter; held, it is drawn solid.
  engine::GameObject* stick = Find("Ingame Canvas/Joystick");
  auto* base = Find("Ingame Canvas/Joystick/Base")->GetComponent<engine::Image>();
  auto* knob = Find("Ingame Canvas/Joystick/Base/Handle")->GetComponent<engine::Image>();
  EXPECT_EQ(base->color().a, 0);
  EXPECT_LE(knob->color().a, 0.2f);
  engine::EventSystem::current()->InjectPointerDown(0, Middle(stick));
  rt.Frame();
  EXPECT_GT(base->color().a, 0);
  EXPECT_GT(knob->color().a, 0.4f);
  engine::EventSystem::current()->InjectPointerUp(0, Middle(stick));
  rt.Frame();

  // The lose screen's ad badge sits inside the skip button.
  brawlix::UIScreenEvent::Instance()->OnOpenClick(Screens()->GetScreen(IngameScreenName::EndgameLose));
  rt.RunSeconds(1.5);
  const std::string skip = "Ingame Screens/Endgame Lose/Panel/Skip Level";
  ASSERT_TRUE(Find(skip)->activeInHierarchy());
  EXPECT_TRUE(Inside(WorldRect(skip + "/Ad Mark"), WorldRect(skip)));
}

// The portrait in the fight's corner shows the worn skin's head, drawn as the fight draws it.
TEST_F(ReadWell, TheFightsPortraitShowsTheWornSkinsHead) {
  LoadMenu();
  P::SetUsedItem(brawlix::LoadingItem::Skin, static_cast<int>(brawlix::StickmanSkin::Ninja));
  // Back on the main menu the shown fighter is made again in the skin now worn.
  Tap("Menu Canvas/Main/Right/Shop");
  rt.RunSeconds(0.8);
  Tap("Menu Canvas/Shop/Back");
  rt.RunSeconds(1.2);
  auto off = std::make_unique<engine::OffscreenRenderer>(1280, 720);
  engine::OffscreenRenderer* picture = off.get();
  rt.GetSystem<engine::RenderSystem>()->SetRenderer(std::move(off));
  Tap("Menu Canvas/Main/Survival");
  ASSERT_TRUE(RunUntilScene("Ingame"));
  rt.RunSeconds(0.5);
  brawlix::BodyPart* head = brawlix::Player::instance->GetPart(brawlix::BodyPartName::Head);
  ASSERT_NE(head, nullptr);
  rt.Frame();
  const engine::Vec2 at = Middle(Find("Health Bars/Player HP/Portrait"));
  const engine::Color seen = picture->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  // The same paint, maybe under the fight's dimming at its start: one factor on every channel.
  auto painted = [](engine::Color seen, engine::Color paint) {
    const float k = paint.r > 0.05f ? seen.r / paint.r : 1;
    return k > 0.5f && k < 1.05f && std::fabs(seen.r - paint.r * k) < 0.04f &&
           std::fabs(seen.g - paint.g * k) < 0.04f && std::fabs(seen.b - paint.b * k) < 0.04f;
  };
  EXPECT_FALSE(painted(seen, engine::Color::Hex(0xf2f2f2))) << "not the blank face";
  bool headColour = false;
  for (auto* sr : head->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (sr->isActiveAndEnabled() && painted(seen, sr->color)) headColour = true;
  EXPECT_TRUE(headColour) << "the middle of the portrait is painted like the head";
}

}  // namespace
