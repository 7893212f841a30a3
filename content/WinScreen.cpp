/*
 * Builds the win screen as a tree of UI nodes under a given card object and turns its state into
 * text fields. BuildWinScreen puts WinGameInfoLoad on the card itself for stars, missions and
 * gold, and CardOpenEvent on a child area for the three-card draw, then hands the main components
 * back in WinScreenParts. The helpers above it make nodes, buttons, cards and vector icons, while
 * CardPictures repaints power-up prizes once their card shows them. The build also stores its two
 * main components in file-level references, which WinDrawFields reads later, so that function
 * reports on the latest screen built.
 */
#include "content/WinScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "content/PowerUpBar.h"
#include "content/ShopCatalog.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/CardItem.h"
#include "match/CardOpenEvent.h"
#include "match/Counting.h"
#include "match/LevelController.h"
#include "match/MissionController.h"
#include "match/WinGameInfoLoad.h"
#include "menus/AnimatedButton.h"
#include "menus/HiddenStuffs.h"
#include "menus/PointerDownEvent.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopGridItemEvent.h"

namespace content {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// Both are overwritten by each BuildWinScreen call and are null before the first one, so readers
// test them before use.
engine::Ref<brawlix::CardOpenEvent> lastCards;
engine::Ref<brawlix::WinGameInfoLoad> lastWin;

// Anchors and pivot are all at the middle, so pos is the offset from the parent's centre to the
// node's centre.
RectTransform* At(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}
// Anchors on opposite corners with a zero size make the node follow its parent's rectangle.
RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Raycasts are off unless asked for, so decoration laid over a button or a card back does not take
// the pointer from it. A radius of 0 leaves the image's shape as it is.
Image* Fill(RectTransform* rt, Color c, float radius = 0, bool raycast = false) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(c);
  if (radius > 0) img->SetRoundedRect(radius);
  img->SetRaycastTarget(raycast);
  return img;
}

// The win screen's labels: bold, with a soft drop shadow.
engine::Text* Label(RectTransform* rt, const std::string& s, float size, Color c,
                    TextAnchor a = TextAnchor::MiddleCenter, bool bold = true) {
  return AddLabel(rt, s, size, c, a, bold, engine::TextShadow{{0, -3}, Color(0, 0, 0, 0.45f)});
}

// Walks ten corners 36 degrees apart, starting straight up, with outer tips at even steps and
// inner notches at odd ones. For ro = 50 the first corner is at 90 degrees and radius 50, the
// second at 126 degrees and radius 22.5.
void Star(DrawList& l, Vec2 c, float ro, Color col) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    float rad = i % 2 ? ro * 0.45f : ro;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * rad);
  }
  l.FillPolygon(pts, col);
}

void StarIcon(DrawList& l, Rect r, Color c) { Star(l, r.center(), std::min(r.width, r.height) * 0.48f, c); }

// Three points drawn as one stroke: left end, low corner, high right end. Everything scales with
// half the shorter side, so a 64-unit box gives s = 32 and a stroke about 8.3 wide.
void TickIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  std::vector<Vec2> pts = {
      {m.x - 0.55f * s, m.y + 0.02f * s}, {m.x - 0.15f * s, m.y - 0.4f * s}, {m.x + 0.6f * s, m.y + 0.45f * s}};
  l.Polyline(pts, 0.26f * s, c);
}

// Layers go from back to front: rim, smaller disc, star. The tint colours the rim and the star,
// while the disc keeps its own gold shade.
void CoinIcon(DrawList& l, Rect r, Color c) {
  float rad = std::min(r.width, r.height) * 0.46f;
  l.FillCircle(r.center(), rad, c);
  l.FillCircle(r.center(), rad * 0.78f, Color::Hex(0xe0a81e));
  Star(l, r.center(), rad * 0.5f, c);
}

// Only the alpha of c is used, so the gem fades with its image but keeps its blue whatever the
// tint. The second polygon is the lighter front facet.
void GemIcon(DrawList& l, Rect r, Color c) {
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.48f;
  std::vector<Vec2> pts = {{m.x - s, m.y + 0.3f * s},
                           {m.x - 0.5f * s, m.y + 0.8f * s},
                           {m.x + 0.5f * s, m.y + 0.8f * s},
                           {m.x + s, m.y + 0.3f * s},
                           {m.x, m.y - s}};
  l.FillPolygon(pts, Color::Hex(0x4fd6f0).WithAlpha(c.a));
  l.FillPolygon(std::vector<Vec2>{{m.x - 0.5f * s, m.y + 0.3f * s}, {m.x + 0.5f * s, m.y + 0.3f * s}, {m.x, m.y - s}},
                Color::Hex(0x9cf0ff).WithAlpha(c.a));
}

void SkinIcon(DrawList& l, Rect r, Color c) {
  // A stick figure in a fighting stance.
  Vec2 m = r.center();
  float s = std::min(r.width, r.height) * 0.5f;
  // The head's lower edge is at 0.62 - 0.22 = 0.40 of s, exactly where the body line starts, so
  // change these numbers together.
  l.FillCircle({m.x, m.y + 0.62f * s}, 0.22f * s, c);
  float w = 0.11f * s;
  l.Line({m.x, m.y + 0.4f * s}, {m.x, m.y - 0.25f * s}, w, c);
  l.Line({m.x, m.y + 0.25f * s}, {m.x - 0.5f * s, m.y + 0.35f * s}, w, c);
  l.Line({m.x, m.y + 0.25f * s}, {m.x + 0.5f * s, m.y + 0.45f * s}, w, c);
  l.Line({m.x, m.y - 0.25f * s}, {m.x - 0.4f * s, m.y - 0.85f * s}, w, c);
  l.Line({m.x, m.y - 0.25f * s}, {m.x + 0.4f * s, m.y - 0.85f * s}, w, c);
}

brawlix::AnimatedButton* MakeButton(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size,
                                    const std::string& text, unsigned color, float fontSize = 44) {
  RectTransform* rt = At(name, parent, pos, size);
  Image* img = Fill(rt, Color::Hex(color), 26, true);
  img->SetShadow({0, -6}, 12, Color(0, 0, 0, 0.35f));
  // The label has to stay the first child: BuildWinScreen finds it with GetChild(0) to hide it on
  // the bonus button.
  Label(Stretch("Label", rt->transform()), text, fontSize, Color::White());
  auto* b = rt->gameObject()->AddComponent<brawlix::AnimatedButton>();
  b->eventTarget = rt;
  b->pointerDownEvents.push_back(std::make_shared<brawlix::Pop>(0.92f));
  // The dim cover Blur shows.
  RectTransform* cover = Stretch("Blur", rt->transform());
  b->mask = Fill(cover, Color(0.1f, 0.1f, 0.15f, 0.6f), 26);
  cover->gameObject()->SetActive(false);
  return b;
}

// One face-down card with its states: the open button, the x2 button and the face-up prize.
brawlix::CardItem* MakeCard(engine::Transform* parent, int index, Vec2 pos) {
  RectTransform* root = At("Card " + std::to_string(index), parent, pos, {210, 300});
  auto* card = root->gameObject()->AddComponent<brawlix::CardItem>();
  // The back takes the pick.
  RectTransform* back = Stretch("Back", root->transform());
  // The back and the open button carry the same tag, so a handler that goes by tag treats them
  // alike; the x2 button has a tag of its own.
  back->gameObject()->SetTag("FirstItem");
  Image* backImg = Fill(back, Color::Hex(0x5b3fa8), 24, true);
  backImg->SetOutline(5, Color::Hex(0xffd36a));
  backImg->SetShadow({0, -8}, 16, Color(0, 0, 0, 0.45f));
  Fill(At("Emblem", back->transform(), {0, 24}, {120, 120}), Color(1, 0.83f, 0.42f, 0.85f))->SetIcon(StarIcon);
  card->selfImg = backImg;

  RectTransform* states = Stretch("States", root->transform());
  auto* hider = states->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  RectTransform* open = Stretch("Open", states->transform());
  RectTransform* openBtn = Node("Open Button", open->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {170, 60});
  openBtn->gameObject()->SetTag("FirstItem");
  card->openBtn = Fill(openBtn, Color::Hex(0x3e9b5c), 20, true);
  Label(Stretch("Label", openBtn->transform()), "Open", 36, Color::White());

  RectTransform* x2 = Stretch("X2", states->transform());
  // Anchored to the card's bottom edge by its own top edge, so it hangs below the card, from 10 to
  // 72 units under it, and leaves the prize uncovered.
  RectTransform* x2Btn = Node("X2 Button", x2->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -10}, {190, 62});
  x2Btn->gameObject()->SetTag("SecondItem");
  Fill(x2Btn, Color::Hex(0xd9573a), 22, true);
  Label(Stretch("Label", x2Btn->transform()), "x2  AD", 36, Color::White());

  RectTransform* face = Stretch("Face", states->transform());
  Image* faceImg = Fill(face, Color::Hex(0xf4f1ea), 24);
  faceImg->SetOutline(5, Color::Hex(0xffd36a));
  RectTransform* pictures = At("Prize", face->transform(), {0, 34}, {128, 128});
  auto* spineHider = pictures->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // Icons and tints are indexed by PrizeType: coin, gem, item, skin, weapon, the order
  // WinDrawFields also uses for its names. The item picture is only a starting value, since
  // CardPictures replaces it when the prize is a power-up.
  const engine::Image::IconDrawer icons[5] = {CoinIcon, GemIcon, PowerUpIcon(1), SkinIcon, PowerUpIcon(3)};
  const Color tints[5] = {Color::Hex(0xffd36a), Color::White(), Color::Hex(0x3fae5a), Color::Hex(0x2a2f45),
                          Color::Hex(0x6b7390)};
  for (int k = 0; k < 5; ++k) {
    RectTransform* pic = Stretch("Kind " + std::to_string(k), pictures->transform());
    Fill(pic, tints[k])->SetIcon(icons[k]);
    spineHider->list.emplace_back(pic->gameObject());
  }
  card->spineHider = spineHider;
  card->textAmount = Label(Node("Amount", face->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 26}, {0, 76}), "", 48,
                           Color::Hex(0x2a2f45));
  // SingleShow picks a state by HiddenIndex, so the order here has to follow that enum.
  hider->list = {open->gameObject(), x2->gameObject(), face->gameObject()};
  card->hider = hider;

  RectTransform* dim = Stretch("Mask", root->transform());
  card->mask = Fill(dim, Color(0.05f, 0.05f, 0.1f, 0.6f), 24);
  dim->gameObject()->SetActive(false);
  // Called last, when the list of states is filled and the card knows its hider.
  card->SingleShow(brawlix::CardItem::HiddenIndex::OpenButton);
  return card;
}

// Power-up pictures follow the prize's power-up, not one fixed icon.
class CardPictures : public engine::Component {
 public:
  // Filled by BuildWinScreen after the component is added, hence the null checks and the resize in
  // LateUpdate.
  std::vector<engine::Ref<brawlix::CardItem>> cards;

 protected:
  // Polls the cards each frame until each has shown its prize, then paints that card once. It
  // waits because the prize's power-up is read from the card's info at that moment.
  void LateUpdate() override {
    // Resizing keeps the flags already set and gives newly added cards a false one.
    painted_.resize(cards.size(), false);
    for (size_t i = 0; i < cards.size(); ++i) {
      brawlix::CardItem* c = cards[i].Get();
      if (painted_[i] || !c || !c->IsShowingPrize()) continue;
      // Set before the type check, so a card with gold or another non-item prize is also finished
      // and not examined again.
      painted_[i] = true;
      if (c->info.type != brawlix::PrizeType::Item || !c->spineHider) continue;
      auto* img = c->spineHider->GetItem<Image>(static_cast<int>(brawlix::PrizeType::Item));
      // The catalogue's picture name tells which power-up it is.
      int p = 3;
      // With no matching name p stays 3. The loop does not stop at a match, so if two power-ups
      // shared a picture name the higher number would win.
      for (int k = 0; k < 4; ++k)
        if (const auto* item = brawlix::ShopGridItemEvent::GetItemInfo(static_cast<brawlix::PowerUp>(k));
            item && item->spineName == c->info.spineName)
          p = k;
      // Indexed by the same power-up number as PowerUpIcon; entry 1 equals the starting tint
      // MakeCard gives the item picture.
      static const unsigned tint[4] = {0x3d8fd6, 0x3fae5a, 0xd9573a, 0xc99a2e};
      if (img) {
        img->SetIcon(PowerUpIcon(p));
        img->SetColor(Color::Hex(tint[p]));
      }
    }
  }

 private:
  std::vector<bool> painted_;
};

}  // namespace

WinScreenParts BuildWinScreen(engine::RectTransform* card) {
  WinScreenParts parts;
  // The card prizes name the catalogue's power-ups and draw its skins and weapons.
  try {
    // A failure here is logged and the screen is still built, so the player can leave the fight
    // even without a full catalogue.
    EnsureShopCatalog();
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
  }
  engine::Transform* root = card->transform();
  auto* win = card->gameObject()->AddComponent<brawlix::WinGameInfoLoad>();
  parts.wingame = win;
  lastWin = win;

  // --- the upper part: victory stars, missions, gold ---
  RectTransform* victory = At("Victory Stars", root, {-380, 305}, {500, 130});
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -160, 0 and 160. The gold star is 10 units larger than its slot and covers
    // it when shown, and starList is filled from left to right.
    float x = -160.0f + 160.0f * static_cast<float>(i);
    Fill(At("Slot", victory->transform(), {x, 0}, {120, 120}), Color::Hex(0x3a4158))->SetIcon(StarIcon);
    RectTransform* s = At("Star", victory->transform(), {x, 0}, {130, 130});
    Fill(s, Color::Hex(0xffd36a))->SetIcon(StarIcon);
    win->starList.emplace_back(s->gameObject());
  }
  // The earned stars light with the victory animation; the slots stay grey.
  RectTransform* lit = Stretch("Victory", victory->transform());
  win->victorySpine = lit->gameObject();
  for (int i = 0; i < 3; ++i) {
    float x = -160.0f + 160.0f * static_cast<float>(i);
    RectTransform* s = At("Lit Star " + std::to_string(i), lit->transform(), {x, 0}, {140, 140});
    Image* img = Fill(s, Color::Hex(0xffd36a));
    // The draw callback keeps a reference it can test instead of the raw pointer, because it runs
    // long after this function has returned.
    engine::Ref<brawlix::WinGameInfoLoad> w(win);
    // ShownStar is read on every draw, so stars light up as the count rises without rebuilding
    // anything: at 2, the stars with i = 0 and 1 are drawn and the third stays empty.
    img->SetIcon([w, i](DrawList& l, Rect r, Color c) {
      if (w && i < w->ShownStar()) {
        // A darker star behind a smaller one forms the rim; in the 140-unit box their radii are 70
        // and 58.8.
        Star(l, r.center(), std::min(r.width, r.height) * 0.5f, Color::Hex(0xb07800).WithAlpha(c.a));
        Star(l, r.center(), std::min(r.width, r.height) * 0.42f, c);
      }
    });
  }
  lit->gameObject()->SetActive(false);

  for (int i = 0; i < 3; ++i) {
    // Rows are centred at 175, 93 and 11; being 72 high, they leave gaps of 10.
    float y = 175.0f - 82.0f * static_cast<float>(i);
    RectTransform* row = At("Mission " + std::to_string(i), root, {-380, y}, {660, 72});
    Fill(row, Color::Hex(0x1b2030), 20);
    RectTransform* slot = Node("Tick Slot", row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {58, 58});
    Fill(slot, Color::Hex(0x3a4158))->SetShape(Image::Shape::Ellipse);
    RectTransform* tick = Node("Tick", row->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {64, 64});
    Image* tickImg = Fill(tick, Color::Hex(0x4fcf78));
    tickImg->SetShape(Image::Shape::Ellipse);
    Fill(Stretch("Mark", tick->transform()), Color::White())->SetIcon(TickIcon);
    win->missionList.emplace_back(tick->gameObject());
    // Stretched across the row with a left pivot: the text starts at 100, past the tick, and is
    // 660 - 120 = 540 wide, which leaves 20 free on the right.
    RectTransform* text = Node("Text", row->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-120, 0});
    win->textMissions.emplace_back(Label(text, "", 38, Color::Hex(0xe6e9f0), TextAnchor::MiddleLeft, false));
  }

  RectTransform* pane = At("Reward Pane", root, {-540, -90}, {340, 110});
  Fill(pane, Color::Hex(0x1b2030), 30);
  Fill(Node("Coin", pane->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {62, 0}, {76, 76}), Color::Hex(0xffd36a))
      ->SetIcon(CoinIcon);
  // The 230-wide label is shifted right by 50, so it spans 105 to 335 of the pane and begins just
  // after the coin, which ends at 100.
  RectTransform* goldRow = Node("Gold", pane->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-110, 0});
  win->textReward = Label(goldRow, "", 64, Color::Hex(0xffd36a));
  win->rewardPane = pane;
  RectTransform* notSaved = At("Not Saved", root, {-370, -190}, {700, 50});
  win->textNotSaved = Label(notSaved, "", 30, Color::Hex(0xff6b6b));
  notSaved->gameObject()->SetActive(false);

  brawlix::AnimatedButton* bonus = MakeButton("Bonus", root, {-200, -90}, {320, 110}, "", 0x8a5cc2);
  RectTransform* bonusText = Node("Bonus Gold", bonus->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, 0}, {-80, 0});
  // Hides the button's own label, made first by MakeButton, because the separate Bonus Gold text
  // takes its place and sits further left to make room for the AD badge.
  bonus->transform()->GetChild(0)->gameObject()->SetActive(false);
  win->textAdsReward = Label(bonusText, "", 48, Color::White());
  RectTransform* adMark = Node("Ad", bonus->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {86, 56});
  Fill(adMark, Color::Hex(0xffd36a), 14);
  Label(Stretch("Text", adMark->transform()), "AD", 32, Color::Hex(0x3a2a00));
  // The click handler can run at any later time, so it too holds a testable reference and does
  // nothing once the component is gone.
  engine::Ref<brawlix::WinGameInfoLoad> winRef(win);
  bonus->clickEvent += [winRef] {
    if (winRef) winRef->AdsBonusReward();
  };
  win->adsRewardButton = bonus;

  // --- the card draw ---
  RectTransform* area = At("Cards", root, {370, 0}, {720, 800});
  auto* cards = area->gameObject()->AddComponent<brawlix::CardOpenEvent>();
  parts.cards = cards;
  lastCards = cards;
  // std::copy does not check the destination's size, so oddChances and reducedOddChances need at
  // least as many entries as the tables copied into them.
  std::copy(std::begin(kCardOdds), std::end(kCardOdds), cards->oddChances.begin());
  std::copy(std::begin(kCardOddsReduced), std::end(kCardOddsReduced), cards->reducedOddChances.begin());
  Label(At("Pick", area->transform(), {-60, 320}, {520, 70}), "Pick a card!", 48, Color::White());
  RectTransform* counter = At("Countdown", area->transform(), {250, 320}, {100, 80});
  Fill(counter, Color::Hex(0x1b2030), 26);
  auto* countdown = counter->gameObject()->AddComponent<brawlix::Counting>();
  countdown->textNumber = Label(Stretch("Number", counter->transform()), "", 56, Color::Hex(0xffd36a));
  // Counts down from kCardSeconds to 0. The same component goes to the card draw as timeLeft and
  // to the caller in parts, so both work on one timer.
  countdown->startValue = kCardSeconds;
  countdown->endValue = 0;
  countdown->countingType = brawlix::CountingStep::RealTime;
  countdown->soundType = brawlix::CountingSoundType::None;
  counter->gameObject()->SetActive(false);
  cards->timeLeft = countdown;
  parts.countdown = countdown;
  auto* pictures = area->gameObject()->AddComponent<CardPictures>();
  for (int i = 0; i < 3; ++i) {
    // Cards are centred at -235, 0 and 235; at 210 wide they have gaps of 25. Both lists get them
    // in the same order.
    brawlix::CardItem* c = MakeCard(area->transform(), i, {-235.0f + 235.0f * static_cast<float>(i), 105});
    cards->cardList.emplace_back(c);
    pictures->cards.emplace_back(c);
  }

  return parts;
}

// Returns a fragment of JSON that starts with a comma, so it must follow at least one field in an
// open object. Before a screen exists, the result has an empty victory, cardPrize -1, an empty
// cardType and cardAmount 0.
std::string WinDrawFields() {
  char buf[256];
  brawlix::CardOpenEvent* cards = lastCards.Get();
  const char* types[5] = {"gold", "gem", "item", "skin", "weapon"};
  int prize = cards ? cards->PickedPrize() : -1;
  // PickedInfo is asked only when a prize has been picked; otherwise a default info stands in and
  // its type and amount are not printed.
  const brawlix::PrizeVisualInfo info = cards && prize >= 0 ? cards->PickedInfo() : brawlix::PrizeVisualInfo{};
  std::string victory = lastWin ? lastWin->VictoryAnimation() : std::string();
  std::snprintf(buf, sizeof buf, ",\"victory\":\"%s\",\"cardPrize\":%d,\"cardType\":\"%s\",\"cardAmount\":%d",
                victory.c_str(), prize, prize >= 0 ? types[static_cast<int>(info.type)] : "",
                prize >= 0 ? info.amount : 0);
  return buf;
}

// Also a fragment with a leading comma. The two ids affect only profileStars; the other values
// belong to the profile as a whole. progressSaved is true only while Prefs counts no failed
// changes. The power-up amounts carry no names, so readers depend on their order.
std::string ProfileSummaryFields(int chapterId, int levelId) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                ",\"progressSaved\":%s,\"profileGold\":%d,\"profileDiamonds\":%d,\"profileStars\":%d,"
                "\"profilePowerUps\":[%d,%d,%d,%d]",
                engine::Prefs::FailedChanges() == 0 ? "true" : "false", brawlix::PlayerPersistentData::Gold(),
                brawlix::PlayerPersistentData::Diamond(),
                brawlix::PlayerPersistentData::GetLevelStar(chapterId, levelId),
                brawlix::PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::Shield),
                brawlix::PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::Heal),
                brawlix::PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::PowerBuff),
                brawlix::PlayerPersistentData::GetPowerUpAmount(brawlix::PowerUp::RandomWeapon));
  return buf;
}

}  // namespace content
