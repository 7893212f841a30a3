#include "content/Scenes.h"

#include "content/Effects.h"
#include "content/Ingame.h"
#include "content/MenuScene.h"
#include "content/RenderDemo.h"
#include "content/Sandbox.h"
#include "content/ServicesDemo.h"
#include "content/ShopCatalog.h"
#include "content/Skins.h"
#include "content/UiDemo.h"
#include "content/Weapons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterAll() {
  // The menus load the catalogue themselves (ShopGridItemEvent::LoadJson); they need its reader.
  InstallShopCatalogReader();
  RegisterSandbox();
  RegisterEffectsDemo();
  RegisterWeaponsDemo();
  RegisterSkinsDemo();
  // An empty scene with one named root, for smoke runs of the loop.
  engine::SceneManager::Register("empty", [](engine::Scene&) { engine::GameObject::Create("Main"); });
  RegisterRenderDemo();
  RegisterUiDemo();
  RegisterIngame();
  RegisterMenuScenes();
  RegisterServicesDemo();
}

}  // namespace content
