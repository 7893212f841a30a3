#pragma once
// The "render-demo" scene: every kind of drawable the engine has (vector sprites of each shape,
// world text, particles, procedural skeleton animations, an overlay drawn through the UI hook)
// in a small animated fight tableau, so the renderer's output can be looked at.

namespace content {

void RegisterRenderDemo();

}  // namespace content
