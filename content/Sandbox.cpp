#include "content/Sandbox.h"

#include "content/Arena.h"
#include "content/AudioRig.h"
#include "content/Effects.h"
#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/Puppeteer.h"
#include "match/HealthBarController.h"
#include "fighters/Player.h"
#include "fighters/SmartJoystick.h"
#include "foundation/EventDispatcher.h"
#include "match/LevelController.h"
#include "menus/AudioController.h"

namespace content {
namespace {

// Starts the fight after a short hang, or at once on Space.
void ReleaseWithoutAI(brawlix::EnemyAI* e) {
  if (e->GetPuppeteer()) e->GetPuppeteer()->Stop();
  engine::Tweens::Kill(e->Head());
  for (auto* rb : {e->Head(), e->Hip()})
    if (rb) rb->SetConstraints(engine::RigidbodyConstraints2D::None);
}

class SandboxDirector : public engine::Component {
 public:
  float releaseAfter = 3.0f;
  bool released = false;
  engine::Ref<brawlix::Player> player;
  // Hangs until the release like the player, then only physics moves it (no AI yet).
  engine::Ref<brawlix::EnemyAI> enemy;

 protected:
  void Start() override {
    if (auto* bars = brawlix::HealthBarController::Instance(); bars && enemy) bars->ChangeHealthBarUI({enemy.Get()}, {0});
  }
  void Update() override {
    if (released || !player) return;
    waited_ += engine::Time::deltaTime();
    if (waited_ >= releaseAfter || engine::Input::GetKeyDown(engine::Key::Space)) {
      released = true;
      player->OnGameStart();
      if (enemy) ReleaseWithoutAI(enemy.Get());
    }
  }

 private:
  float waited_ = 0;
};

void BuildJoystick() {
  engine::EventSystem::Ensure();
  auto* canvas = engine::Canvas::Create("Ingame Canvas");
  canvas->SetSortingLayerName("UI");
  auto* area = engine::RectTransform::Create("Joystick", canvas->rectTransform());
  // The left half of the screen's lower part: press anywhere there and drag.
  area->SetAnchors({0, 0}, {0.45f, 0.6f});
  area->SetSizeDelta({0, 0});
  auto* areaImage = area->gameObject()->AddComponent<engine::Image>();
  areaImage->SetColor(engine::Color::Clear());
  auto* base = engine::RectTransform::Create("Base", area);
  base->SetAnchors({0, 0}, {0, 0});
  base->SetAnchoredPosition({260, 240});
  base->SetSizeDelta({260, 260});
  auto* baseImage = base->gameObject()->AddComponent<engine::Image>();
  baseImage->SetShape(engine::Image::Shape::Ellipse);
  baseImage->SetColor(engine::Color(1, 1, 1, 0.12f));
  baseImage->SetRaycastTarget(false);
  auto* knob = engine::RectTransform::Create("Handle", base);
  knob->SetSizeDelta({120, 120});
  auto* knobImage = knob->gameObject()->AddComponent<engine::Image>();
  knobImage->SetShape(engine::Image::Shape::Ellipse);
  knobImage->SetColor(engine::Color(1, 1, 1, 0.45f));
  knobImage->SetRaycastTarget(false);
  auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
  stick->background = base;
  stick->handle = knob;
  area->gameObject()->AddComponent<brawlix::SmartJoystick>()->handle = knob;
}

void Build(engine::Scene&) {
  SetupGameLayers();
  engine::Time::SetFixedDeltaTime(0.006f);
  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<brawlix::EventDispatcher>();
  BuildMatchEffects(services->transform());
  services->AddComponent<brawlix::LevelController>();
  services->AddComponent<brawlix::EnemyManager>();
  content::BuildAudioController(services->transform())->ChangeBGMusic(false);
  BuildFightCamera();
  BuildArena();
  BuildJoystick();
  auto* player = BuildPlayer(nullptr, brawlix::StickmanSkin::Default);
  player->transform()->SetPosition({-4, -3.2f, 0});
  auto* enemyRoot = BuildEnemy(nullptr, brawlix::StickmanSkin::Default);
  enemyRoot->transform()->SetPosition({4, -3.2f, 0});
  enemyRoot->transform()->SetLocalEulerAngles({0, 180, 0});  // faces the player
  auto* enemy = enemyRoot->GetComponent<brawlix::EnemyAI>();
  enemy->OnSpawn(layer::kEnemy, brawlix::EventID::Enemy1HPChanged);
  auto* director = engine::GameObject::Create("Director")->AddComponent<SandboxDirector>();
  director->player = player->GetComponent<brawlix::Player>();
  director->enemy = enemy;
  brawlix::Player::instance = director->player;
}

}  // namespace

void RegisterSandbox() {
  RegisterFighterTemplates();
  engine::SceneManager::Register("sandbox", Build);
}

}  // namespace content
