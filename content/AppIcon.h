#pragma once
// The game's icon for home screens and browser tabs: crossed swords on an orange disc over the
// menu's panel blue. The blue fills the whole square and the drawing keeps to the middle, so
// launchers that round, circle or cut the corners (maskable icons) keep all of it.
#include "engine/render/DrawList.h"

namespace content {

// The icon's background, also the web page's theme colour.
inline constexpr engine::Color kAppIconBackground = engine::Color::Hex(0x222b44);  // the menu's panel

// Draws the icon over a size x size view already cleared to kAppIconBackground.
void DrawAppIcon(engine::DrawList& dl, int size);

}  // namespace content
