#pragma once
// The "ui-demo" scene: one screen with every UI widget (rounded buttons with labels and vector
// icons, a radial progress ring, a filled bar, a scrolling list in a mask, a joystick), so the
// toolkit can be looked at and poked with the mouse.

namespace content {

void RegisterUiDemo();

}  // namespace content
