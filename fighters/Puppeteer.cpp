/*
 * Lifts a fighter by its head with repeating force pulses, then hangs it on springs and bobs it.
 * While the component is enabled, FixedUpdate does the lifting; MakeFloating switches that off and
 * starts Test, whose rise and fall tweens start one another from their completion callbacks. Stop
 * and Use switch the strings off and on.
 */
#include "fighters/Puppeteer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace brawlix {
namespace {
// Tweens the body's height; the tween is keyed by the body so a kill by body stops the bob.
engine::TweenHandle TweenBodyY(engine::Rigidbody2D* rb, float to, float duration) {
  engine::Ref<engine::Rigidbody2D> body(rb);
  return engine::Tweens::To(
             rb, [body] { return body ? body->position().y : 0.0f; },
             [body](float v) {
               // Reading x afresh at every tween step leaves sideways movement to physics.
               if (body) body->MovePosition({body->position().x, v});
             },
             to, duration)
      .SetLink(rb->LifeToken());
}
}  // namespace

void Puppeteer::FixedUpdate() {
  time += engine::Time::deltaTime();
  if (!head) {
    engine::Destroy(gameObject());
    return;
  }
  float force = config ? config->forceScale : 0;
  // With the default config the push grows from near 0 to 400 * 0.5 * 0.5 = 100, then drops back
  // as time restarts.
  head->AddForce({0, force * time * time}, engine::ForceMode2D::Force);
  if (config && time >= config->timeStep) time = 0;
}

void Puppeteer::MakeFloating() {
  engine::Log::Info("Floating");
  SetEnabled(false);
  for (size_t i = 0; i < puppetString.size(); ++i) {
    if (!puppetString[i]) continue;
    // String 0 stays off while the fighter floats; the others carry it.
    puppetString[i]->SetEnabled(i != 0);
    puppetString[i]->SetFrequency(springValue);
  }
  // This changes gravity for the whole physics world, not just this fighter.
  engine::Physics2D::SetGravity({0, -8});
  Test(true);
}

void Puppeteer::Test(bool firstTime) {
  if (!head) return;
  // By default the first rise goes to 5.4 in 0.96 s, later ones to 4 in 0.8 s.
  float to = firstTime ? upValue * 1.35f : upValue;
  float dur = firstTime ? upDur * 1.2f : upDur;
  engine::Ref<Puppeteer> self(this);
  TweenBodyY(head.Get(), to, dur).SetEase(upEase).OnComplete([self] {
    if (!self || !self->head) return;
    TweenBodyY(self->head.Get(), self->downValue, self->downDur)
        .SetDelay(self->delay)
        .SetEase(self->downEase)
        .OnComplete([self] {
          if (self) self->Test(false);
        });
  });
}

void Puppeteer::Stop() {
  for (auto& s : puppetString)
    if (s) s->SetEnabled(false);
  SetEnabled(false);
}

void Puppeteer::Use() {
  for (auto& s : puppetString)
    if (s) s->SetEnabled(true);
  if (head) transform()->SetPosition({head->position().x, head->position().y, 0});
  if (body) transform()->SetEulerAngles(body->eulerAngles());
}

}  // namespace brawlix
