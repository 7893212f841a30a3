/*
 * Builds the shared parts of the menus: filled rectangles, stretched nodes, buttons, and the
 * frames of full screens and pop-ups. The frames are made from the smaller helpers, and each gets
 * its way out from MakeButton: a screen leaves through UIScreenEvent, a pop-up through PopUpEvent,
 * both looked up at the tap. Each frame has a child named Panel, which ScreenContent finds by that
 * name so that callers can put their own content in it.
 */
#include "content/MenuWidgets.h"

#include <memory>

#include "content/Icons.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/AnimatedButton.h"
#include "menus/PointerDownEvent.h"
#include "menus/PopUpEvent.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
namespace mc = menu_colors;

namespace {

// One press effect shared by every button of the menus: a slight squeeze.
std::shared_ptr<brawlix::PointerDownEvent> SharedPop() {
  // The static keeps a single Pop alive, and every button gets the same pointer, so changing it
  // changes the press of all buttons at once.
  static auto pop = std::make_shared<brawlix::Pop>(0.92f);
  return pop;
}

// Screens rest their panel this far below the view and wipe it up.
constexpr float kPanelRestY = -1300;

}  // namespace

// Adds a new Image on each call, so use it once per node. The image is left as a tap target unless
// the caller turns that off; a radius of 0 or less keeps square corners.
engine::Image* FillRect(RectTransform* rt, Color c, float radius) {
  auto* img = rt->gameObject()->AddComponent<engine::Image>();
  img->SetColor(c);
  if (radius > 0) img->SetRoundedRect(radius);
  return img;
}

// The size is relative to the parent: an inset of 10 gives -20, a margin of 10 on each side. A
// negative inset grows the node, so -6 reaches 6 units past every edge.
RectTransform* StretchNode(const std::string& name, engine::Transform* parent, float inset) {
  return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

brawlix::AnimatedButton* MakeButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos,
                                    Vec2 size, const ButtonLook& look) {
  RectTransform* b = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  engine::Image* bg = FillRect(b, look.color, look.radius);
  bg->SetShadow({0, -8}, 16, Color{0, 0, 0, 0.4f});
  bg->SetOutline(4, Color::Lerp(look.color, Color::White(), 0.35f));
  float iconSide = size.y * look.iconScale;
  if (look.icon) {
    bool withLabel = !look.label.empty();
    // Beside a label the icon moves to the left end. On a 500 by 160 button its centre is at -250
    // + 88 = -162, that is 88 units in from the left edge.
    Vec2 at = withLabel ? Vec2{-size.x * 0.5f + size.y * 0.55f, 0} : Vec2{0, 0};
    RectTransform* ic =
        Node("Icon", b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {iconSide, iconSide});
    auto* img = ic->gameObject()->AddComponent<engine::Image>();
    img->SetIcon(look.icon);
    img->SetColor(look.iconColor);
    img->SetRaycastTarget(false);
  }
  if (!look.label.empty()) {
    RectTransform* text = StretchNode("Label", b->transform());
    // Keeps the text clear of the icon: at a height of 160 the label starts 144 units in and is
    // centred in the rest of the button, not in the whole.
    if (look.icon) text->SetOffsetMin({size.y * 0.9f, 0});
    AddLabel(text, look.label, look.labelSize, mc::kText, engine::TextAnchor::MiddleCenter, true)
        ->SetShadow({0, -3}, Color{0, 0, 0, 0.35f});
  }
  auto* button = b->gameObject()->AddComponent<brawlix::AnimatedButton>();
  // The target is the button's root, so the icon and label, being its children, follow the press
  // effect.
  button->eventTarget = b;
  button->pointerDownEvents.push_back(SharedPop());
  return button;
}

brawlix::UIScreen* PlainScreen(const std::string& name, engine::Transform* parent, const std::string& title,
                               brawlix::MenuScreenName screenName) {
  RectTransform* root = StretchNode(name, parent);
  // The screen swallows taps so nothing below it reacts. Its backdrop runs past the view's edges:
  // a rectangle's softened rim on the last pixels would let what lies below show through there.
  FillRect(root, Color::Clear());
  // Takes no taps because the clear fill on the root already catches them.
  FillRect(StretchNode("Backdrop", root->transform(), -6), Color(mc::kInk.r, mc::kInk.g, mc::kInk.b, 0.97f))
      ->SetRaycastTarget(false);
  auto* screen = root->gameObject()->AddComponent<brawlix::UIScreen>();
  screen->screenName = screenName;

  RectTransform* header = Node("Header", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  FillRect(header, mc::kPanel);
  AddLabel(StretchNode("Title", header->transform()), title, 64, mc::kText, engine::TextAnchor::MiddleCenter, true)
      ->SetShadow({0, -4}, Color{0, 0, 0, 0.4f});
  ButtonLook back;
  back.color = mc::kPanelLight;
  back.icon = BackIcon;
  back.radius = 30;
  brawlix::AnimatedButton* backButton = MakeButton("Back", root->transform(), {0, 1}, {100, -75}, {120, 110}, back);
  backButton->soundType = brawlix::ClickSoundType::Back;
  // The handler holds a Ref and resolves it at the tap instead of keeping the raw screen pointer.
  engine::Ref<brawlix::UIScreen> ref(screen);
  backButton->clickEvent += [ref] {
    if (auto* e = brawlix::UIScreenEvent::Instance()) e->OnExitClick(ref.Get());
  };
  screen->backButton = backButton;

  // Low enough that the currency pane above its right corner never covers it.
  RectTransform* panel =
      Node("Panel", root->transform(), {0.5f, 0.472f}, {0.5f, 0.472f}, {0.5f, 0.5f}, {0, kPanelRestY}, {1400, 700});
  engine::Image* bg = FillRect(panel, mc::kPanel, 40);
  bg->SetShadow({0, -12}, 30, Color{0, 0, 0, 0.45f});
  screen->wipedList.emplace_back(panel);
  // Must match the position the panel was created at. At -1300 the 700 high panel has its top edge
  // 950 units below its anchor point.
  screen->wipedPosList.push_back({0, kPanelRestY});
  screen->poppedList.emplace_back(engine::RectTransform::Of(backButton->gameObject()));
  return screen;
}

// Unlike PlainScreen, the card is created at its final place in the centre and is not put in the
// wiped or popped lists.
brawlix::UIScreen* PlainPopUp(const std::string& name, engine::Transform* parent, const std::string& title,
                              brawlix::MenuScreenName screenName) {
  RectTransform* root = StretchNode(name, parent);
  auto* screen = root->gameObject()->AddComponent<brawlix::UIScreen>();
  screen->screenName = screenName;
  screen->isPopUp = true;
  // Reaches 400 units past every edge of the pop-up's root. Its fill starts fully transparent and
  // is handed to the screen as bgMask.
  RectTransform* dim = StretchNode("Dim", root->transform(), -400);
  screen->bgMask = FillRect(dim, Color(0, 0, 0, 0));

  RectTransform* card = Node("Panel", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 600});
  engine::Image* bg = FillRect(card, mc::kPanel, 44);
  bg->SetShadow({0, -12}, 30, Color{0, 0, 0, 0.5f});
  bg->SetOutline(5, mc::kPanelLight);
  RectTransform* head = Node("Title", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 90});
  AddLabel(head, title, 60, mc::kText, engine::TextAnchor::MiddleCenter, true);
  ButtonLook close;
  close.color = mc::kRed;
  close.label = "Close";
  close.labelSize = 40;
  brawlix::AnimatedButton* closeButton = MakeButton("Close", card->transform(), {0.5f, 0}, {0, 90}, {320, 110}, close);
  closeButton->soundType = brawlix::ClickSoundType::Back;
  engine::Ref<brawlix::UIScreen> ref(screen);
  closeButton->clickEvent += [ref] {
    if (auto* p = brawlix::PopUpEvent::Instance()) p->OnExitClick(ref.Get());
  };
  screen->backButton = closeButton;
  return screen;
}

// Depends on the child name "Panel" that both frames use; renaming it there makes this return
// null. A null screen gives null as well, so callers must check the result.
RectTransform* ScreenContent(brawlix::UIScreen* screen) {
  engine::Transform* t = screen ? screen->transform()->Find("Panel") : nullptr;
  return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace content
