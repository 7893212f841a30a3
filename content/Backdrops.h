#pragma once
// The three chapter backdrops (city at dusk, a starfield over a floating arena, a forest dojo) as
// flat vector art behind the arena, each led by its foreground strip (the "bridge"), and their
// small pictures for cards, under a BackgroundManager.

#include "engine/ui/Image.h"
#include "profile/Background.h"

namespace engine {
class Transform;
}

namespace brawlix {
class BackgroundManager;
}

namespace content {

brawlix::BackgroundManager* BuildBackgroundManager(engine::Transform* parent = nullptr);
// The backdrop drawn small into a UI rectangle (chapter cards, the zoom into a chapter).
engine::Image::IconDrawer BackdropPicture(brawlix::Background background);

}  // namespace content
