#pragma once
// Flat vector icons for UI images (Image::SetIcon), drawn into their rectangle in the image's
// colour. Some take a second colour for holes and faces.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/ui/Image.h"

namespace content {

void PlayIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
void PauseIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
void HeartIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
void StarIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
engine::Image::IconDrawer CoinIcon(engine::Color face);
engine::Image::IconDrawer GearIcon(engine::Color hole);
// A diamond: a cut gem outline with a lighter crown.
void GemIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// A gift box with a ribbon (daily reward).
engine::Image::IconDrawer GiftIcon(engine::Color ribbon);
// A wheel of eight alternating slices with a hub (lucky wheel).
engine::Image::IconDrawer WheelIcon(engine::Color alternate);
// A shopping cart.
void CartIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// Crossed swords (story).
void SwordsIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// A skull (survival).
engine::Image::IconDrawer SkullIcon(engine::Color eyes);
// An arrow pointing left (back).
void BackIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// A lightning bolt (training boost).
void BoltIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// A house (home).
void HomeIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);
// A circular arrow (replay).
void ReplayIcon(engine::DrawList& dl, engine::Rect r, engine::Color c);

}  // namespace content
