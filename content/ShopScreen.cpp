/*
 * Builds the menu's shop screen out of code-made nodes and wires it to the menu classes that run
 * it. BuildShopScreen first registers the card and page templates and sees to the catalogue and
 * its pictures, then lays out header, tab row and one body panel per tab. PagedGrid puts a
 * ShopGrid on a clipped holder and gives it the templates from which pages and cards are made;
 * BuildShowroom and BuildOffers fill the column beside a grid. Visibility is handed to
 * HiddenStuffs lists, whose entries are chosen by position, so the order in which objects are
 * added matters throughout. The tab controller gets its lists and panels before its first Load.
 */
#include "content/ShopScreen.h"

#include <string>

#include <fmt/core.h>

#include "content/Icons.h"
#include "content/MenuWidgets.h"
#include "content/ShopPictures.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TravelerRefs.h"
#include "menus/AnimatedButton.h"
#include "menus/ConsumableItem.h"
#include "menus/EquipableItem.h"
#include "menus/HiddenStuffs.h"
#include "menus/OfferController.h"
#include "menus/PointerRelay.h"
#include "menus/ShopGrid.h"
#include "menus/ShopTabInfoLoad.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/OfferInfo.h"
#include "profile/PlayerPersistentData.h"
#include "profile/PriceAdapter.h"
#include "profile/ResourceManager.h"
#include "profile/ShopGridItemEvent.h"
#include "profile/Showroom.h"

namespace content {

using brawlix::UIScreen;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// Laid out on the 1920 x 1080 reference. The body ends above the banner the shop shows.
constexpr float kBodyBottom = 140;
// The body spans 140 to 800 from the bottom. The tab row's lower edge is at 1080 - 220 - 46 = 814,
// so 14 units stay free between them; a taller body would run under the tabs.
constexpr float kBodyHeight = 660;
// Side column and grid share one 1840-wide panel: the grid starts at 530, 40 past the column, and
// ends at 530 + 1290 = 1820.
constexpr Vec2 kSideColumn{490, 650};
constexpr Vec2 kGridView{1290, 650};
// For the tab without a side column: it starts at 40 and ends at 1800, inside the same panel.
constexpr Vec2 kWideView{1760, 650};
// Two rows of these with one gap are 2 * 315 + 20 = 650, exactly the height of the grid view, so a
// taller card would be clipped.
constexpr Vec2 kEquipCard{300, 315};
constexpr Vec2 kPackCard{300, 640};
// Four of these with three gaps take 1740 of the wide view's 1760.
constexpr Vec2 kPowerUpCard{420, 640};
constexpr float kGap = 20;
// Indexed by the tab loop from 0 to kShopTabCount - 1, so it needs a name for each tab, in tab
// order.
const char* const kTabNames[] = {"Weapons", "Skins", "Power-ups", "Currency"};

// Anchors and pivot are all at the middle, so the position is an offset from the parent's centre.
RectTransform* Center(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// A tappable part of a card: the tag says what a tap on it does, the relay hands the tap to the
// grid and lists the part in the UI dump.
engine::Image* Part(RectTransform* rt, Color c, float radius, const char* tag) {
  // The fill keeps its raycast target, which the decorative fills elsewhere switch off: without it
  // the part could not be hit by a tap.
  engine::Image* img = FillRect(rt, c, radius);
  rt->gameObject()->SetTag(tag);
  rt->gameObject()->AddComponent<brawlix::PointerRelay>();
  return img;
}

// The picture is not a raycast target, so a tap on an icon reaches the button or card under it. No
// drawer is set here: the caller sets one, or the component that gets the pointer does so later.
engine::Image* Picture(RectTransform* rt) {
  auto* img = rt->gameObject()->AddComponent<engine::Image>();
  img->SetShape(engine::Image::Shape::Icon);
  img->SetRaycastTarget(false);
  return img;
}

engine::Text* Caption(RectTransform* rt, const std::string& s, float size, Color c, bool bold = true,
                      TextAnchor align = TextAnchor::MiddleCenter) {
  // Wrapping is on for all captions, so long catalogue names and descriptions break inside their
  // box.
  engine::Text* t = AddLabel(rt, s, size, c, align, bold);
  t->SetWrap(true);
  return t;
}

// A price: the currency's icon beside the amount.
brawlix::PriceAdapter* Price(RectTransform* button, float size) {
  // The adapter sits on the button itself and gets both children. With size 44 the icon is centred
  // at 33 and ends at 55; on a 250-wide button the amount runs from about 53 to 246, so the two
  // stand side by side whatever the button's width.
  auto* adapter = button->gameObject()->AddComponent<brawlix::PriceAdapter>();
  RectTransform* icon =
      Node("Icon", button->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {size * 0.75f, 0}, {size, size});
  adapter->icon = Picture(icon);
  adapter->textPrice =
      Caption(Node("Amount", button->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {size * 0.55f, 0}, {-size * 1.3f, 0}),
              "", size * 0.9f, mc::kText);
  return adapter;
}

// The "n/N" box of an item that ads also earn; a tap on it watches one.
RectTransform* AdsBox(engine::Transform* card, Vec2 pos, brawlix::ShopItem* item) {
  // Hung from the card's top right corner. It carries the same tag as the card's watch button, so
  // a tap on either means the same to the grid.
  RectTransform* box = Node("Ads", card, {1, 1}, {1, 1}, {1, 1}, pos, {120, 54});
  Part(box, mc::kViolet, 20, "ThirdItem")->SetOutline(3, Color::Hex(0xb99cff));
  Picture(Node("Play", box->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {30, 30}))->SetIcon(PlayIcon);
  // The count is a placeholder; the item holds the label so that it can write the real progress.
  item->adsAmountTxt =
      Caption(Node("Amount", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {18, 0}, {-40, 0}), "0/0", 30, mc::kText);
  // The box is handed over as a whole, so the item can switch it for goods that ads do not earn.
  item->adsOption = box->gameObject();
  return box;
}

engine::GameObject* Button(engine::Transform* parent, const std::string& name, Color color, const std::string& label,
                           const char* tag, Vec2 size, float bottom) {
  // Anchored at the parent's bottom centre, with `bottom` as the height above that edge, so
  // buttons given the same value lie on the same spot.
  RectTransform* b = Node(name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bottom}, size);
  // The rim is the button's own colour moved 35% towards white, so it suits any colour passed in.
  Part(b, color, 24, tag)->SetOutline(3, Color::Lerp(color, Color::White(), 0.35f));
  // An empty label leaves the face free for a price or an icon with its own caption, which the
  // caller then adds.
  if (!label.empty()) Caption(StretchNode("Label", b->transform()), label, 36, mc::kText);
  return b->gameObject();
}

engine::GameObject* MarkText(engine::Transform* parent, const std::string& name, const std::string& text, Color color,
                             float bottom, Vec2 size) {
  // Placed like a button but given neither tag nor relay: it reports a state and is no answer part
  // of its own.
  RectTransform* rt = Node(name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bottom}, size);
  Caption(rt, text, 34, color);
  return rt->gameObject();
}

engine::GameObject* BuildEquipCard(engine::Transform* parent) {
  // Builds one weapon or skin card and gives its labels, pictures and state objects to the
  // EquipableItem on it. Texts start empty, since the same template serves all goods. The size
  // equals the cell size of the equip page, and the position is left at zero for the page's layout
  // to set.
  RectTransform* card = Node("Card", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kEquipCard);
  // The card itself: a tap chooses it. It passes its taps up by itself (no relay), so the UI dump
  // lists it as an answer part of the grid, beside its buttons.
  FillRect(card, mc::kPanelLight, 26)->SetOutline(3, Color::Hex(0x45527a));
  // The tags tell the grid which part was tapped: FirstItem for the card, SecondItem for equip or
  // buy, ThirdItem for watching an ad.
  card->gameObject()->SetTag("FirstItem");
  auto* item = card->gameObject()->AddComponent<brawlix::EquipableItem>();
  engine::Transform* t = card->transform();
  item->textName = Caption(Node("Name", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-60, 42}), "", 30, mc::kText);
  item->textRarity =
      Caption(Node("Rarity", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -48}, {-24, 26}), "", 24, mc::kMuted, false);
  // Created before the avatar and at the same centre, so it lies behind it. It starts switched off
  // and is left for the item to show.
  RectTransform* shadow = Center("Shadow", t, {0, 12}, {220, 130});
  item->shadowImg = Picture(shadow);
  shadow->gameObject()->SetActive(false);
  item->avatarImg = Picture(Center("Avatar", t, {0, 12}, {230, 140}));
  item->textStats = Caption(Node("Stats", t, {0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-12, 32}), "", 20, mc::kGreen, false);

  // The state objects live on a layer of their own that covers the card, made after the name and
  // picture so that they are drawn over them.
  RectTransform* hid = StretchNode("States", t);
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // Shared by the buttons and the two marks, all at height 10: they occupy the same place, and the
  // hider decides which of them is seen.
  const Vec2 button{250, 58};
  engine::GameObject* equip = Button(hid->transform(), "Equip", mc::kGreen, "Equip", "SecondItem", button, 10);
  // Built without a label because the price fills the button. It shares the tag with Equip, so the
  // grid has to tell buying from equipping by the item's state, not by the tag.
  engine::GameObject* buy = Button(hid->transform(), "Buy", mc::kOrange, "", "SecondItem", button, 10);
  item->price = Price(RectTransform::Of(buy), 44);
  engine::GameObject* ads = Button(hid->transform(), "Watch", mc::kViolet, "", "ThirdItem", button, 10);
  Picture(Node("Play", ads->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {36, 36}))->SetIcon(PlayIcon);
  Caption(Node("Label", ads->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-60, 0}), "Watch ad", 34, mc::kText);
  engine::GameObject* equipped = MarkText(hid->transform(), "Equipped", "EQUIPPED", mc::kGold, 10, button);
  engine::GameObject* passLevel = MarkText(hid->transform(), "Win It", "Win it in a fight", mc::kMuted, 10, button);
  // The lock is drawn from two fills: a ring, and a body made after it that covers the ring's
  // lower part. The ring spans -4 to 20 and the body -18 to 6, so what remains visible looks like
  // a shackle.
  RectTransform* lock = Node("Locker", hid->transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {30, -30}, {40, 40});
  // A clear 24-unit square with corner radius 12 is a circle, of which just the outline shows.
  auto* shackle = FillRect(Center("Shackle", lock->transform(), {0, 8}, {24, 24}), Color(0, 0, 0, 0), 12);
  shackle->SetOutline(5, mc::kMuted);
  shackle->SetRaycastTarget(false);
  FillRect(Center("Body", lock->transform(), {0, -6}, {34, 24}), mc::kMuted, 5)->SetRaycastTarget(false);
  // The negative inset makes the frame reach 5 units beyond the card on each side, with a larger
  // corner radius to match.
  RectTransform* border = StretchNode("Border", hid->transform(), -5);
  auto* frame = FillRect(border, Color(0, 0, 0, 0), 30);
  frame->SetOutline(6, mc::kGold);
  // The frame covers the whole card, so as a raycast target it would take the taps meant for the
  // card and its buttons.
  frame->SetRaycastTarget(false);
  // The item addresses these by index: 0 equip, 1 buy, 2 watch, 3 equipped, 4 win it, 5 lock, 6
  // border. Inserting or moving an entry changes which object each state shows.
  hider->list = {equip, buy, ads, equipped, passLevel, lock->gameObject(), border->gameObject()};
  item->hider = hider;
  // The ads progress of an item that ads earn, beside its picture.
  AdsBox(t, {-6, -80}, item);
  return card->gameObject();
}

engine::GameObject* BuildPackCard(engine::Transform* parent, Vec2 size) {
  // Serves both currency packs (300 wide) and power-ups (420 wide). From the top down come name,
  // picture, amount badge, stats and description; from the bottom up the buy button, the remaining
  // line and the free button. The description ends 420 below the top, which is 220 above the
  // bottom, and the free button's top is at 214, so there are 6 units to spare.
  RectTransform* card = Node("Card", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, size);
  // The card itself: a tap chooses it. It passes its taps up by itself (no relay), so the UI dump
  // lists it as an answer part of the grid, beside its buttons.
  FillRect(card, mc::kPanelLight, 26)->SetOutline(3, Color::Hex(0x45527a));
  card->gameObject()->SetTag("FirstItem");
  auto* item = card->gameObject()->AddComponent<brawlix::ConsumableItem>();
  engine::Transform* t = card->transform();
  item->textName = Caption(Node("Name", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-24, 50}), "",
                           size.x < 400 ? 32.0f : 38.0f, mc::kText);
  item->avatarImg = Picture(Node("Avatar", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -76}, {220, 190}));
  // Hung from the right edge and overlapping the picture's lower part: the picture ends 266 below
  // the top, the badge starts at 226. It is made later, so it is drawn over it.
  RectTransform* packSize = Node("Pack", t, {1, 1}, {1, 1}, {1, 1}, {-14, -226}, {96, 56});
  FillRect(packSize, mc::kOrange, 20)->SetRaycastTarget(false);
  item->sellAmount = Caption(StretchNode("Amount", packSize->transform()), "", 34, mc::kText);
  item->textStats = Caption(Node("Stats", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -290}, {-24, 44}), "",
                            size.x < 400 ? 28.0f : 32.0f, mc::kGold, true);
  item->textDescription =
      Caption(Node("Description", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -336}, {-36, 84}), "", 27, mc::kMuted, false);
  item->remaining =
      Caption(Node("Remaining", t, {0, 0}, {1, 0}, {0.5f, 0}, {0, 86}, {-24, 40}), "", 28, mc::kText, false);
  RectTransform* hid = StretchNode("States", t);
  auto* hider = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // Keeps 25 units free on each side: 250 wide on a pack card, 370 on a power-up card.
  const Vec2 button{size.x - 50, 64};
  engine::GameObject* buy = Button(hid->transform(), "Buy", mc::kOrange, "", "SecondItem", button, 12);
  item->price = Price(RectTransform::Of(buy), 46);
  // Unlike on the equip card, this button has a place of its own, 150 up, so it can be shown
  // together with the price button and the remaining line below it.
  engine::GameObject* ads = Button(hid->transform(), "Free", mc::kViolet, "", "ThirdItem", button, 150);
  Picture(Node("Play", ads->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {34, 34}))->SetIcon(PlayIcon);
  // The label takes the left 60% of the button and the count box the other 40%, so they do not
  // overlap at either card width.
  Caption(Node("Label", ads->transform(), {0, 0}, {0.6f, 1}, {0.5f, 0.5f}, {30, 0}, {-40, 0}), "Free", 34, mc::kText);
  // The ads progress on the button itself.
  RectTransform* count = Node("Count", ads->transform(), {0.6f, 0}, {1, 1}, {0.5f, 0.5f}, {-8, 0}, {-16, -12});
  FillRect(count, Color(0, 0, 0, 0.25f), 16)->SetRaycastTarget(false);
  item->adsAmountTxt = Caption(StretchNode("Amount", count->transform()), "0/0", 28, mc::kText);
  // Here the switchable part is just the counter. It has no tag and is no raycast target, so a tap
  // on it counts as a tap on the free button beneath.
  item->adsOption = count->gameObject();
  RectTransform* border = StretchNode("Border", hid->transform(), -5);
  auto* frame = FillRect(border, Color(0, 0, 0, 0), 30);
  frame->SetOutline(6, mc::kGold);
  frame->SetRaycastTarget(false);
  engine::GameObject* purchased = MarkText(hid->transform(), "Purchased", "PURCHASED", mc::kGreen, 12, button);
  // The order is 0 buy, 1 free, 2 border, 3 purchased. It differs from the equip card's list, so
  // indices cannot be carried over from one item class to the other.
  hider->list = {buy, ads, border->gameObject(), purchased};
  item->hider = hider;
  return card->gameObject();
}

engine::GameObject* BuildEquipPage(engine::Transform* parent) {
  // One page of the weapon or skin grid. It is as large as the view, because a page is one cell of
  // the row that PagedGrid lays out.
  RectTransform* page = Node("Page", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, kGridView);
  auto* layout = page->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = kEquipCard;
  layout->spacing = {kGap, kGap};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Four columns by two rows give the 8 cards per page that the weapon and skin grids are told;
  // the numbers have to change together.
  layout->constraintCount = 4;
  // Centres the columns: (1290 - 1200 - 60) / 2 = 15.
  layout->padding.left = (kGridView.x - 4 * kEquipCard.x - 3 * kGap) / 2;
  // Comes to (650 - 630 - 20) / 2 = 0: the two rows fill the height completely.
  layout->padding.top = (kGridView.y - 2 * kEquipCard.y - kGap) / 2;
  return page->gameObject();
}

engine::GameObject* BuildPackPage(engine::Transform* parent, Vec2 view, Vec2 card) {
  // One page of a single row of tall cards, used for both the pack view and the wide power-up
  // view; the caller has to pass the same view size to PagedGrid.
  RectTransform* page = Node("Page", parent, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, view);
  auto* layout = page->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = card;
  layout->spacing = {kGap, 0};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  // With one fixed row and the vertical start axis, cards are added column by column, from left to
  // right.
  layout->startAxis = engine::GridLayoutGroup::StartAxis::Vertical;
  // Four packs end at 14 + 1260 = 1274 of 1290 and four power-ups at 14 + 1740 = 1754 of 1760, so
  // both fit without being cut.
  layout->padding.left = 14;
  // Half of what the card leaves free: (650 - 640) / 2 = 5.
  layout->padding.top = (view.y - card.y) / 2;
  return page->gameObject();
}

// The paged view of one tab: a clipped holder, the row of pages, and the grid on the holder.
brawlix::ShopGrid* PagedGrid(engine::Transform* panel, Vec2 pos, Vec2 view, brawlix::LoadingItem kind,
                             const engine::Template* page, const engine::Template* card, int perPage) {
  RectTransform* holder = Node("Grid", panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, pos, view);
  // A clear fill that stays a raycast target, so the pointer also finds the holder in the gaps
  // between the cards.
  FillRect(holder, Color(0, 0, 0, 0));
  holder->gameObject()->SetTag("EventHolder");
  // Pages stand side by side and reach beyond the view; the mask hides those that are not current.
  holder->gameObject()->AddComponent<engine::RectMask2D>();
  RectTransform* pages = Node("Pages", holder->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* layout = pages->gameObject()->AddComponent<engine::GridLayoutGroup>();
  // A cell is as large as the view and there is no spacing, so moving by one page shifts the row
  // by exactly the view's width.
  layout->cellSize = view;
  layout->spacing = {0, 0};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  layout->startAxis = engine::GridLayoutGroup::StartAxis::Vertical;
  auto* grid = holder->gameObject()->AddComponent<brawlix::ShopGrid>();
  grid->horizontalGrid = pages;
  grid->horizontalGridProp = layout;
  grid->loadingItem = kind;
  // The grid gets addresses, not copies, so the templates must outlive it; BuildShopScreen passes
  // references with static lifetime.
  grid->subGridTemplate = page;
  grid->cardTemplate = card;
  grid->cardsPerPage = perPage;
  // It takes no arguments, so the row and its layout have to be on the grid's fields before this
  // call.
  grid->ComputePageWidth();
  // Arrows at the sides move a page at a time.
  for (int side = 0; side < 2; ++side) {
    // The arrows are children of the panel and not of the holder, whose mask would cut them off,
    // since they lie outside the view.
    ButtonLook look;
    look.color = mc::kPanelLight;
    look.icon = BackIcon;
    look.radius = 28;
    brawlix::AnimatedButton* arrow = MakeButton(side == 0 ? "Previous" : "Next", panel, {0, 0.5f},
                                                {side == 0 ? pos.x - 20 : pos.x + view.x + 28, pos.y}, {56, 110}, look);
    // Both arrows use the back icon; half a turn makes it point right.
    if (side == 1) arrow->transform()->SetLocalEulerAngles({0, 0, 180});
    // Previous goes in first, next second.
    grid->pageArrows.emplace_back(arrow->gameObject());
    // The handler keeps a reference it tests before use, not the raw pointer, so a click that
    // comes after the grid is gone does nothing.
    engine::Ref<brawlix::ShopGrid> ref(grid);
    arrow->clickEvent += [ref, side] {
      if (ref) ref->ChangePage(side == 0 ? brawlix::HorizontalDirection::Left : brawlix::HorizontalDirection::Right);
    };
  }
  // Without a screen manager the grid is still built, just not listed among the event holders.
  if (auto* manager = brawlix::UIScreenManager::Instance()) manager->eventHolderList.emplace_back(grid);
  return grid;
}

brawlix::Showroom* BuildShowroom(engine::Transform* panel, const std::string& name) {
  // Builds the column that shows the chosen item in large, and hands its labels and picture to the
  // Showroom. Five blocks are stacked by fixed offsets; the last ends at 482 + 150 = 632 of the
  // column's 650, so making one taller means moving those under it.
  RectTransform* column = Node(name, panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, kSideColumn);
  FillRect(column, mc::kPanel, 34)->SetRaycastTarget(false);
  auto* room = column->gameObject()->AddComponent<brawlix::Showroom>();
  engine::Transform* t = column->transform();
  room->textName = Caption(Node("Name", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-30, 60}), "", 46, mc::kGold);
  RectTransform* stage = Node("Stage", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -78}, {440, 280});
  FillRect(stage, Color::Hex(0x1b2238), 26)->SetRaycastTarget(false);
  RectTransform* rig = Center("Fighter", stage->transform(), {0, 0}, {400, 270});
  // This picture has no drawer yet. What it should show comes from Showroom::previewPicture, which
  // BuildShopScreen sets.
  room->genPicker = Picture(rig);
  room->textStats =
      Caption(Node("Stats", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -364}, {-30, 38}), "", 30, mc::kGreen, true);
  RectTransform* mainPanel = Node("Main Stat", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -408}, {-40, 68});
  FillRect(mainPanel, mc::kPanelLight, 18)->SetRaycastTarget(false);
  room->textMainStat = Caption(StretchNode("Text", mainPanel->transform(), 6), "", 28, mc::kText, false);
  RectTransform* descPanel = Node("Description", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -482}, {-40, 150});
  FillRect(descPanel, mc::kPanelLight, 18)->SetRaycastTarget(false);
  room->textDescription = Caption(StretchNode("Text", descPanel->transform(), 10), "", 28, mc::kMuted, false);
  // Skins stand at the middle of the stage; weapons are shown on the fighter the same way.
  return room;
}

engine::GameObject* OfferCard(engine::Transform* column, const std::string& name, float y, const std::string& title,
                              const std::string& contents, int skin, int weapon, const std::string& price,
                              brawlix::HiddenStuffs** hider, brawlix::AnimatedButton** buy) {
  // Builds one bundle card: the fighter at the left, the contents beside it, and a strip at the
  // lower right for the buy button or the bought mark. The two out parameters give the caller the
  // hider to store and the button to wire.
  RectTransform* card = Node(name, column, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {466, 310});
  FillRect(card, Color::Hex(0x3a2f63), 28)->SetOutline(4, mc::kViolet);
  Caption(Node("Title", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 52}), title, 42, mc::kGold);
  Picture(Node("Fighter", card->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {190, 230}))
      ->SetIcon(FighterPicture(skin, weapon));
  Caption(Node("Contents", card->transform(), {0, 1}, {1, 1}, {0, 1}, {195, -70}, {-205, 150}), contents, 28, mc::kText,
          false, TextAnchor::MiddleLeft);
  // The strip is 246 wide and centred 100 right of the card's middle, which puts it from 210 to
  // 456, clear of the picture that ends at 200.
  RectTransform* hid = Node("States", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {100, 12}, {-220, 76});
  auto* states = hid->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  ButtonLook look;
  look.color = mc::kGreen;
  look.label = price;
  look.labelSize = 40;
  brawlix::AnimatedButton* button = MakeButton("Buy", hid->transform(), {0.5f, 0.5f}, {0, 0}, {250, 72}, look);
  RectTransform* bought = StretchNode("Bought", hid->transform());
  Caption(bought, "BOUGHT", 38, mc::kGreen);
  // Index 0 is the button, 1 the bought mark; both lie in the same strip.
  states->list = {button->gameObject(), bought->gameObject()};
  *hider = states;
  *buy = button;
  return card->gameObject();
}

void BuildOffers(engine::Transform* panel) {
  // Fills the currency tab's side column with the offers and connects each to the OfferController
  // on the column. The cards come from the table below, so one loop serves them all.
  RectTransform* column = Node("Offers", panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, kSideColumn);
  FillRect(column, mc::kPanel, 34)->SetRaycastTarget(false);
  auto* offers = column->gameObject()->AddComponent<brawlix::OfferController>();
  // Looks an item's name up in the loaded catalogue. An id past the end of its list, as with an
  // empty catalogue, gives an empty name, and the card is still built.
  auto name = [](brawlix::LoadingItem kind, int id) {
    const auto& shop = brawlix::ShopGridItemEvent::shopInfo;
    if (kind == brawlix::LoadingItem::Skin && id < static_cast<int>(shop.skins.size()))
      return shop.skins[static_cast<size_t>(id)].name;
    if (kind == brawlix::LoadingItem::Weapon && id < static_cast<int>(shop.weapons.size()))
      return shop.weapons[static_cast<size_t>(id)].name;
    return std::string();
  };
  // What differs between offers, with pointers to members for the purchase method and the hider
  // field, so a further offer is a new row and not new code.
  struct Offer {
    const char* object;
    const char* title;
    brawlix::OfferInfo grant;
    const char* price;
    void (brawlix::OfferController::*buy)();
    engine::Ref<brawlix::HiddenStuffs> brawlix::OfferController::*hider;
  };
  const Offer list[] = {{"Starter Pack", "Starter Pack", brawlix::kStarterPack, "4.99$",
                         &brawlix::OfferController::BuyStarterPack, &brawlix::OfferController::starterPackHider},
                        {"Best Offer", "Best Offer", brawlix::kBestOffer, "9.99$",
                         &brawlix::OfferController::BuyBestOffer, &brawlix::OfferController::bestOfferHider}};
  float y = -10;
  for (const Offer& o : list) {
    // Three lines: the skin's name with the word skin, the weapon's name, and the amount of gold.
    const std::string contents = name(brawlix::LoadingItem::Skin, o.grant.skin) + " skin\n" +
                                 name(brawlix::LoadingItem::Weapon, o.grant.weapon) + "\n" +
                                 fmt::format("{} gold", o.grant.gold);
    brawlix::HiddenStuffs* states = nullptr;
    brawlix::AnimatedButton* button = nullptr;
    OfferCard(column->transform(), o.object, y, o.title, contents, o.grant.skin, o.grant.weapon, o.price, &states,
              &button);
    // Stores the card's hider in the controller field this row names, so the controller can switch
    // that card to bought.
    offers->*(o.hider) = states;
    engine::Ref<brawlix::OfferController> ref(offers);
    // Copied out of the row, because the table is local and no longer exists when the button is
    // clicked.
    auto buy = o.buy;
    button->clickEvent += [ref, buy] {
      if (ref) (ref.Get()->*buy)();
    };
    // The card's height of 310 and a gap of 10. Starting at -10, the second card ends at -640,
    // within the column's 650.
    y -= 320;
  }
}

}  // namespace

void OpenShop() {
  // Selects the first tab before the screen opens, so the shop does not open on the tab last
  // viewed. Both singletons may be absent, and then their step is skipped.
  if (auto* tabs = brawlix::ShopTabInfoLoad::Instance()) tabs->Load(brawlix::ShopTab::Weapon, true);
  if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnOpenClick(brawlix::MenuScreenName::Shop);
}

UIScreen* BuildShopScreen(engine::Transform* canvas) {
  // The references are static, so registration runs on the first call alone and later builds of
  // the screen reuse the templates. The lambdas capture nothing and take their sizes from the
  // constants above, which is why the two pack-like cards need an entry each.
  static const engine::Template& equipCardT = engine::Templates::Register("Shop Equipable Card", BuildEquipCard);
  static const engine::Template& packCardT =
      engine::Templates::Register("Shop Pack Card", [](engine::Transform* p) { return BuildPackCard(p, kPackCard); });
  static const engine::Template& powerUpCardT = engine::Templates::Register(
      "Shop Power-up Card", [](engine::Transform* p) { return BuildPackCard(p, kPowerUpCard); });
  static const engine::Template& equipPageT = engine::Templates::Register("Shop Equipable Page", BuildEquipPage);
  static const engine::Template& packPageT = engine::Templates::Register(
      "Shop Pack Page", [](engine::Transform* p) { return BuildPackPage(p, kGridView, kPackCard); });
  static const engine::Template& powerUpPageT = engine::Templates::Register(
      "Shop Power-up Page", [](engine::Transform* p) { return BuildPackPage(p, kWideView, kPowerUpCard); });

  // The pictures of the catalogue the screens are about to show.
  if (!brawlix::ShopGridItemEvent::IsLoaded() && brawlix::ShopGridItemEvent::catalogLoader)
    brawlix::ShopGridItemEvent::LoadJson();
  // Has to follow the catalogue load above, because the tables are filled for whatever catalogue
  // is loaded at this moment.
  auto* pictures = engine::GameObject::Create("Shop Pictures")->AddComponent<brawlix::ResourceManager>();
  FillShopPictures(pictures);
  // The menu classes reach the picture code through these two static hooks. They are set before
  // the tabs are loaded below.
  brawlix::EquipableItem::weaponHitScale = WeaponHitScale;
  // Previews combine the item looked at with what the player already uses.
  brawlix::Showroom::previewPicture = [](brawlix::LoadingItem kind, int id) {
    using P = brawlix::PlayerPersistentData;
    // A skin is shown holding the weapon in use, and a weapon is shown in the hands of the skin in
    // use; the id replaces just its own half of the pair.
    return kind == brawlix::LoadingItem::Skin ? FighterPicture(id, P::GetUsedItem(brawlix::LoadingItem::Weapon))
                                              : FighterPicture(P::GetUsedItem(brawlix::LoadingItem::Skin), id);
  };

  RectTransform* root = StretchNode("Shop", canvas);
  FillRect(root, Color(mc::kInk.r, mc::kInk.g, mc::kInk.b, 0.97f));
  auto* screen = root->gameObject()->AddComponent<UIScreen>();
  screen->screenName = brawlix::MenuScreenName::Shop;

  RectTransform* header = Node("Header", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  FillRect(header, mc::kPanel);
  AddLabel(StretchNode("Title", header->transform()), "Shop", 64, mc::kText, TextAnchor::MiddleCenter, true)
      ->SetShadow({0, -4}, Color{0, 0, 0, 0.4f});

  // Two back buttons in one place: home when the shop was opened from the main screen, back to
  // the screen below otherwise.
  auto* backHider = root->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // Captured by both back buttons in place of the raw screen pointer.
  engine::Ref<UIScreen> shopRef(screen);
  ButtonLook backLook;
  backLook.color = mc::kPanelLight;
  backLook.icon = BackIcon;
  backLook.radius = 30;
  brawlix::AnimatedButton* home = MakeButton("Back", root->transform(), {0, 1}, {100, -75}, {120, 110}, backLook);
  home->soundType = brawlix::ClickSoundType::Back;
  home->clickEvent += [shopRef] {
    if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnExitClick(shopRef.Get());
  };
  // Same position, size and look as the home button, so the player sees one button whose action
  // depends on how the shop was opened.
  brawlix::AnimatedButton* back = MakeButton("Previous", root->transform(), {0, 1}, {100, -75}, {120, 110}, backLook);
  back->soundType = brawlix::ClickSoundType::Back;
  back->clickEvent += [shopRef] {
    if (auto* t = brawlix::Traveler::Instance()) t->ShopBackClick(shopRef.Get());
  };
  // Index 0 goes home and 1 goes to the screen below. The tab controller gets this hider too, so
  // the order is shared with it.
  backHider->list = {home->gameObject(), back->gameObject()};
  // Home is the state to start from; both buttons would otherwise lie on top of each other.
  backHider->SingleShow(0, true);
  screen->backButton = home;

  // The tab row: the buttons are the row's only children, in ShopTab order.
  RectTransform* row = Node("Tabs", root->transform(), {0, 1}, {0, 1}, {0, 0.5f}, {40, -220}, {1160, 92});
  auto* tabs = row->gameObject()->AddComponent<brawlix::ShopTabInfoLoad>();
  auto* highlights = row->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  // The same colour the captions are created with, so a tab that loses the selection can return to
  // its first look.
  tabs->originalColor = mc::kMuted;
  tabs->shop = screen;
  // Builds the tabs from left to right, 270 wide and 290 apart, which uses the row's 1160 for
  // four. Highlight and caption are appended in the same pass, so index i means the same tab in
  // both lists.
  for (int i = 0; i < brawlix::kShopTabCount; ++i) {
    RectTransform* tab = Node(kTabNames[i], row->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                              {static_cast<float>(i) * 290, 0}, {270, 88});
    FillRect(tab, mc::kPanel, 30);
    // The tab gets a relay but no tag: it is known by its place among the row's children. Another
    // object put into the row would shift the numbering.
    tab->gameObject()->AddComponent<brawlix::PointerRelay>();
    // Made before the caption, so the glow lies under the text; it takes no taps, which leaves
    // them to the tab.
    RectTransform* glow = StretchNode("Selected", tab->transform());
    auto* g = FillRect(glow, mc::kOrange, 30);
    g->SetRaycastTarget(false);
    g->SetOutline(4, mc::kGold);
    highlights->list.emplace_back(glow->gameObject());
    tabs->textTab.emplace_back(AddLabel(StretchNode("Caption", tab->transform()), kTabNames[i], 40, mc::kMuted,
                                        TextAnchor::MiddleCenter, true));
  }
  tabs->tabs = highlights;
  tabs->backBtns = backHider;

  // The body wipes in from below; each tab's panel fills it.
  RectTransform* body = StretchNode("Body", root->transform());
  auto* panels = body->gameObject()->AddComponent<brawlix::HiddenStuffs>();
  auto* showrooms = body->gameObject()->AddComponent<brawlix::ShowroomController>();
  // Makes a panel and appends it to the panel list in one step, so the calls below have to be made
  // in tab order.
  auto tabPanel = [&](const char* name) {
    RectTransform* p =
        Node(name, body->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kBodyBottom}, {1840, kBodyHeight});
    panels->list.emplace_back(p->gameObject());
    return p->transform();
  };
  engine::Transform* weapons = tabPanel("Weapons");
  // The showrooms are listed with weapons first and skins second; the other two tabs have none.
  showrooms->showroomList.emplace_back(BuildShowroom(weapons, "Showroom"));
  PagedGrid(weapons, {530, 0}, kGridView, brawlix::LoadingItem::Weapon, &equipPageT, &equipCardT, 8);
  engine::Transform* skins = tabPanel("Skins");
  showrooms->showroomList.emplace_back(BuildShowroom(skins, "Showroom"));
  PagedGrid(skins, {530, 0}, kGridView, brawlix::LoadingItem::Skin, &equipPageT, &equipCardT, 8);
  engine::Transform* powerUps = tabPanel("Power-ups");
  // With no side column this grid uses the wide view, and 4 is the number of power-up cards that
  // fit in it.
  PagedGrid(powerUps, {40, 0}, kWideView, brawlix::LoadingItem::PowerUp, &powerUpPageT, &powerUpCardT, 4);
  engine::Transform* currency = tabPanel("Currency");
  BuildOffers(currency);
  // The currency grid is the one grid the tab controller is given directly.
  tabs->currencyTabEvent =
      PagedGrid(currency, {530, 0}, kGridView, brawlix::LoadingItem::Currency, &packPageT, &packCardT, 4);
  tabs->mainPanels = panels;
  // Comes after the highlights, captions, back buttons and panels have been assigned, since
  // loading a tab works on the controller's lists; called earlier it would find them empty.
  tabs->Load(brawlix::ShopTab::Weapon, true);

  // The two wipe lists belong together by index: the object, and the position it is wiped from.
  screen->wipedList.emplace_back(body);
  screen->wipedPosList.push_back({0, -1300});
  // Puts the body at the wipe's start at once. At 1300 down it is further away than the 1080
  // reference height, so it is out of sight until the screen opens.
  body->SetAnchoredPosition({0, -1300});
  // Both back buttons are listed, as either may be the visible one when the screen opens.
  screen->poppedList.emplace_back(RectTransform::Of(home->gameObject()));
  screen->poppedList.emplace_back(RectTransform::Of(back->gameObject()));
  if (auto* refs = brawlix::TravelerRefs::Instance()) refs->hidertonList.emplace_back(row->gameObject());
  return screen;
}

}  // namespace content
