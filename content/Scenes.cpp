#include "content/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterAll() {
  // An empty scene with one named root, for smoke runs of the loop.
  engine::SceneManager::Register("empty", [](engine::Scene&) { engine::GameObject::Create("Main"); });
}

}  // namespace content
