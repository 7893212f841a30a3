#pragma once
// The menu's building blocks as the scenes author them: filled panels, labels, the game's
// buttons (AnimatedButton with a press pop) and plain screens with a title and a back button.
#include <functional>
#include <string>

#include "content/UiNodes.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "menus/MenuScreenName.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace brawlix {
class AnimatedButton;
class UIScreen;
}  // namespace brawlix

namespace content {

// The menu's palette.
namespace menu_colors {
inline constexpr engine::Color kInk = engine::Color::Hex(0x141a29);
inline constexpr engine::Color kPanel = engine::Color::Hex(0x222b44);
inline constexpr engine::Color kPanelLight = engine::Color::Hex(0x2f3a5c);
inline constexpr engine::Color kText = engine::Color::Hex(0xf3f5fb);
inline constexpr engine::Color kMuted = engine::Color::Hex(0x9aa6c4);
inline constexpr engine::Color kOrange = engine::Color::Hex(0xff9f2e);
inline constexpr engine::Color kRed = engine::Color::Hex(0xf0484f);
inline constexpr engine::Color kViolet = engine::Color::Hex(0x8b5cf6);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x3d8bff);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x2fc483);
inline constexpr engine::Color kGold = engine::Color::Hex(0xffc83d);
inline constexpr engine::Color kCyan = engine::Color::Hex(0x49d6f0);
}  // namespace menu_colors

engine::Image* FillRect(engine::RectTransform* rt, engine::Color c, float radius = 0);
// A rectangle filling its parent, inset on every side.
engine::RectTransform* StretchNode(const std::string& name, engine::Transform* parent, float inset = 0);

struct ButtonLook {
  engine::Color color = menu_colors::kBlue;
  float radius = 36;
  std::string label;
  float labelSize = 40;
  engine::Image::IconDrawer icon;
  engine::Color iconColor = engine::Color::White();
  // Icon size as a fraction of the button's height; with a label the icon sits left of it.
  float iconScale = 0.62f;
};
// A button node at pos (anchored as given) with a pop on press.
brawlix::AnimatedButton* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                    engine::Vec2 pos, engine::Vec2 size, const ButtonLook& look);

// A full screen with a dark backdrop, a header with the title and a back button, and a content
// panel that wipes in from below. The back button closes it with OnExitClick.
brawlix::UIScreen* PlainScreen(const std::string& name, engine::Transform* parent, const std::string& title,
                               brawlix::MenuScreenName screenName);
// A pop-up card with a title, a dimmed background and a close button (PopUpEvent closes it).
brawlix::UIScreen* PlainPopUp(const std::string& name, engine::Transform* parent, const std::string& title,
                              brawlix::MenuScreenName screenName);
// The content rectangle of a screen built by PlainScreen or PlainPopUp.
engine::RectTransform* ScreenContent(brawlix::UIScreen* screen);

}  // namespace content
