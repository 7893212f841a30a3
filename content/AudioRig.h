#pragma once
// The scenes' sound service as a scene editor would author it: the AudioController object, one
// child per audio source, and the clip banks from the synthesised sound bank.

namespace engine {
class Transform;
}
namespace brawlix {
class AudioController;
}

namespace content {

// Builds the controller under `parent` (a root of the active scene when null). Music sits well
// under the effects; both switches start on.
brawlix::AudioController* BuildAudioController(engine::Transform* parent = nullptr);

}  // namespace content
