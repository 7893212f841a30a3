/*
 * Drives the player's fighter: each physics step the stick or a substitute input becomes forces on
 * head and hip, capped in speed. Idle switches steering and gravity off and floats the head on a
 * tween; OnGameStart undoes all of that, and Resurrect goes through it to bring the fighter back.
 * Death starts a delayed routine that opens the revive or lose screen. Health and damage are
 * scaled by the skin in use.
 */
#include "fighters/Player.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Joystick.h"
#include "fighters/BodyPart.h"
#include "fighters/EnemyManager.h"
#include "fighters/Puppeteer.h"
#include "fighters/StickmanSkin.h"
#include "foundation/AudioController.h"
#include "foundation/EventDispatcher.h"
#include "match/EffectControl.h"
#include "match/LevelController.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopInfo.h"
#include "services/PublisherBridge.h"

namespace brawlix {
namespace {
// The unsigned char parameter matters: tolower is undefined for negative char values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
const char* PowerUpName(PowerUp p) {
  switch (p) {
    case PowerUp::Shield:
      return "Shield";
    case PowerUp::Heal:
      return "Heal";
    case PowerUp::PowerBuff:
      return "PowerBuff";
    case PowerUp::RandomWeapon:
      return "RandomWeapon";
  }
  return "";
}
}  // namespace

void Player::OnBeforeAwake() {
  // The first player to wake keeps the instance; a later one does not replace it.
  if (!instance) instance = this;
}

engine::Vec2 Player::Direction() const {
  if (inputSource) {
    engine::Vec2 d = inputSource();
    // Only input longer than 1 is shortened: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays a
    // gentle push. An inputSource, when set, takes the place of the joystick.
    return d.Magnitude() > 1 ? d.Normalized() : d;
  }
  return joystick ? joystick->Direction() : engine::Vec2{};
}

void Player::PushAndCap(engine::Rigidbody2D* rb, engine::Vec2 force) {
  if (!rb) return;
  rb->AddForce(force, engine::ForceMode2D::Force);
  // The cap reads the velocity now; the force acts when the world steps.
  engine::Vec2 v = rb->velocity();
  if (v.Magnitude() > maximumVelo) rb->SetVelocity(v.Normalized() * maximumVelo);
}

void Player::FixedUpdate() { SteerStep(); }

void Player::SteerStep() {
  if (!instance) return;
  engine::Vec2 d = Direction();
  // Without baseStats both forces are zero, but the speed cap still applies.
  float speed = baseStats ? baseStats->speed : 0;
  float scale = baseStats ? baseStats->scale : 0;
  PushAndCap(Head(), d * speed);
  PushAndCap(Hip(), d * (speed * scale));
}

void Player::OnGameStart() {
  if (!joystick) joystick = engine::FindObjectOfType<engine::Joystick>();
  if (puppeteer) puppeteer->Stop();
  // Ends the float that Idle started on the head; left running, it would go on moving the body
  // against the steering.
  engine::Tweens::Kill(Head());
  engine::Physics2D::SetGravity({0, -9.81f});
  if (Head()) Head()->SetConstraints(engine::RigidbodyConstraints2D::None);
  if (BodyPart* body = GetPart(BodyPartName::Body); body && body->partRb)
    body->partRb->SetConstraints(engine::RigidbodyConstraints2D::None);
  SetEnabled(true);
  std::string skin = StickmanSkinName(static_cast<StickmanSkin>(PlayerPersistentData::GetUsedItem(LoadingItem::Skin)));
  // Spaces are removed so that the skin name fits into the event name as one word.
  skin.erase(std::remove(skin.begin(), skin.end(), ' '), skin.end());
  PublisherBridge::LogEvent("play_skins_" + Lower(skin));
}

void Player::ExtraDie(Weapon*, Weapon*) { StartRoutine(ShowEndGame()); }

engine::Routine Player::ShowEndGame() {
  // Real seconds, so a slowed or paused game clock does not stretch the wait. The level is looked
  // up afterwards because its state may change meanwhile.
  co_await engine::RealSeconds(2.5);
  LevelController* level = LevelController::Instance();
  // A level already won stays won: its win screen is on its way.
  if (level && !level->CanShowEndGame()) co_return;
  if (level) level->PlayTimePause();
  UIScreenManager* screens = UIScreenManager::Instance();
  UIScreenEvent* events = UIScreenEvent::Instance();
  if (level && screens && events) {
    if (level->canRevive) {
      events->ScreenOn(screens->GetScreen(IngameScreenName::Revive));
      // Spends the revive as soon as it is offered, so the next death leads to the lose screen
      // unless the flag is set again.
      level->canRevive = false;
    } else {
      events->ScreenOn(screens->GetScreen(IngameScreenName::EndgameLose));
    }
  } else {
    const char* missing = !level ? "level controller" : !screens ? "screen manager" : "screen events";
    engine::Log::Warning("Something wrong! The player died with no {} to open the revive or lose screen", missing);
  }
  // Reached even when a screen object is missing, but not when the level was already won, as the
  // routine has returned by then.
  if (auto* enemies = EnemyManager::Instance()) enemies->ForceAllGetAwayFromPlayer();
}

void Player::Idle() {
  SetEnabled(false);
  engine::Physics2D::SetGravity({0, 0});
  for (auto& p : parts)
    if (p && p->partRb) p->partRb->SetVelocity(p->partRb->velocity() * 0.5f);
  engine::Rigidbody2D* rb = Head();
  if (!rb) return;
  float y = rb->position().y;
  // The head drifts to the opposite side of the middle: with upScale 3, a head at y 2 goes to -3
  // and one at -1 goes to 3. Exactly 0 counts as above.
  float target = -((y >= 0 ? 1.0f : -1.0f) * upScale);
  // The tween runs for 3 seconds, so its callbacks hold a Ref they can test instead of the raw
  // pointer.
  engine::Ref<engine::Rigidbody2D> body(rb);
  engine::Tweens::To(
      rb, [body] { return body ? body->position().y : 0.0f; },
      [body](float v) {
        if (body) body->MovePosition({body->position().x, v});
      },
      target, 3.0f)
      .SetLink(rb->LifeToken());
}

void Player::UsePowerUp(PowerUp powerUp) {
  PublisherBridge::LogEvent("use_" + Lower(PowerUpName(powerUp)));
  auto i = static_cast<size_t>(powerUp);
  // The enum value is the slot in fxList. An empty slot skips only the effect; the event and the
  // sound still go out.
  if (i < fxList.size() && fxList[i]) fxList[i]->OnUse();
  if (auto* audio = AudioController::Instance()) audio->UsePowerUp(powerUp);
}

void Player::UsePowerUpByNumber(int index) {
  if (index >= 0 && static_cast<size_t>(index) < fxList.size() && fxList[static_cast<size_t>(index)])
    fxList[static_cast<size_t>(index)]->OnUse();
}

void Player::Resurrect(engine::Vec2 position) {
  transform()->SetPosition({position.x, position.y, 0});
  // Restores steering, gravity and free joints before the shield is raised.
  OnGameStart();
  UsePowerUp(PowerUp::Shield);
  Heal(1.0f);
  EventDispatcherExtension::PostEvent(this, postEventID, 1.0f);
}

void Player::SetHealthBySkin(bool isAlsoCurrentHealth) {
  const SkinInfo* skin = ShopInfo::Current().GetSkinInfo(PlayerPersistentData::GetUsedItem(LoadingItem::Skin));
  // With no skin info the scale is 0 and health is 1000.
  float scaleUp = skin ? skin->healthScaleUp : 0.0f;
  // Cut, not rounded: 0.333 gives 1333.
  SetHealth(static_cast<int>((scaleUp + 1.0f) * 1000.0f), isAlsoCurrentHealth);
}

int32_t Player::Damage() const {
  int32_t base = StickmanControl::Damage();
  const SkinInfo* skin = ShopInfo::Current().GetSkinInfo(PlayerPersistentData::GetUsedItem(LoadingItem::Skin));
  // No bonus returns the base untouched, without a trip through floating point.
  if (!skin || skin->damageScaleUp == 0) return base;
  // In double with a hair of slack, so a bonus written as 0.05 gives 189 from 180, not 188.
  return static_cast<int32_t>(static_cast<double>(base) * (1.0 + static_cast<double>(skin->damageScaleUp)) + 1e-6);
}

float Player::GetPercentHealth() const {
  // The casts avoid integer division: 250 of 1000 gives 25, not 0.
  return MaxHealth() > 0 ? static_cast<float>(health) / static_cast<float>(MaxHealth()) * 100.0f : 0.0f;
}

float Player::GetSpeed() const { return Head() ? Head()->velocity().Magnitude() : 0.0f; }

engine::Vec2 Player::GetPositionWayFromPlayer() const {
  // A point on the other side of the middle from the head, used by EnemyManager to place a wave. A
  // head at exactly 0, or none, gives the right side.
  return Head() && Head()->position().x > 0 ? engine::Vec2{-7, 0} : engine::Vec2{7, 0};
}

// Pauses by the same key, the head body, under which Idle registers its float.
void Player::OnTimePause() { engine::Tweens::Pause(Head()); }
void Player::OnTimeResume() { engine::Tweens::Play(Head()); }

}  // namespace brawlix
