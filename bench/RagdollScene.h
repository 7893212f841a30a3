#pragma once
// Four fighter-shaped ragdolls (ten capsules, nine limited hinges, about 60 kg each) on a ground,
// built straight in Box2D: the raw baseline the engine's and the game's steps are compared with.
#include <box2d/box2d.h>

#include <vector>

namespace bench {

constexpr float kDt = 0.006f;
constexpr int kSteps = 2000;  // 12 s of fighting per iteration
constexpr int kFighters = 4;

struct Segment {
  const char* name;
  float width, height;  // capsule size (vertical)
  float mass;
  float cx, cy;  // centre, standing, feet at y = 0
  int parent;    // -1 for the torso
  float jx, jy;  // hinge point
  float lo, hi;  // limits, degrees
};

// A stickman: torso, head, two upper arms, forearms, thighs and shins; 59 kg.
const Segment kBody[] = {
    {"Torso", 0.30f, 0.70f, 25, 0, 1.15f, -1, 0, 0, 0, 0},
    {"Head", 0.25f, 0.30f, 5, 0, 1.64f, 0, 0, 1.49f, -40, 40},
    {"UpperArmL", 0.12f, 0.36f, 2.5f, 0, 1.30f, 0, 0, 1.46f, -160, 160},
    {"ForearmL", 0.10f, 0.36f, 2, 0, 0.98f, 2, 0, 1.14f, 0, 150},
    {"UpperArmR", 0.12f, 0.36f, 2.5f, 0, 1.30f, 0, 0, 1.46f, -160, 160},
    {"ForearmR", 0.10f, 0.36f, 2, 0, 0.98f, 4, 0, 1.14f, 0, 150},
    {"ThighL", 0.15f, 0.46f, 6, -0.08f, 0.62f, 0, -0.08f, 0.84f, -100, 40},
    {"ShinL", 0.13f, 0.44f, 4, -0.08f, 0.20f, 6, -0.08f, 0.40f, -150, 0},
    {"ThighR", 0.15f, 0.46f, 6, 0.08f, 0.62f, 0, 0.08f, 0.84f, -100, 40},
    {"ShinR", 0.13f, 0.44f, 4, 0.08f, 0.20f, 8, 0.08f, 0.40f, -150, 0},
};
constexpr int kSegments = sizeof(kBody) / sizeof(kBody[0]);
constexpr int kHead = 1, kShinL = 7, kShinR = 9;

// Where each fighter starts and how it is pushed around: the same for both runs.
float StartX(int f) { return -1.5f + 1.0f * f; }
float StartY(int f) { return 0.05f + 0.4f * f; }
float StartVx(int f) { return f < kFighters / 2 ? 1.5f : -1.5f; }
// Balance (every step): the head pulled up, the shins down, as a fighter's controller does.
constexpr float kLift = 250;
// A blow every 0.9 s, alternating sides.
bool KickStep(int step) { return step % 150 == 75; }
float KickX(int step, int f) { return ((step / 150 + f) % 2 ? 1.0f : -1.0f) * 120; }

// The engine's capsule as Box2D sees it (see ShapeBuilder): a thin box rounded by the radius.
void CapsuleShape(const Segment& s, b2PolygonShape& poly, b2MassData& md) {
  float r = 0.5f * s.width, h = 0.5f * s.height;
  float core = std::min(1e-4f, 0.1f * r);
  poly.SetAsBox(core, h - r + core);
  poly.m_radius = r - core;
  float length = 2 * (h - r), rr = r * r;
  float circle = b2_pi * rr, box = 2 * r * length;
  float lc = 4 * r / (3 * b2_pi), hl = 0.5f * length;
  float inertia = circle * (0.5f * rr + hl * hl + 2 * hl * lc) + box * (4 * rr + length * length) / 12;
  md.mass = s.mass;
  md.center.SetZero();
  md.I = inertia * s.mass / (circle + box);
}

// ---- through the engine -------------------------------------------------------------------------

// ---- Box2D alone --------------------------------------------------------------------------------

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> heads, shins, torsos;

  RawScene() {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(20, 0.5f);
    b2FixtureDef gf;
    gf.shape = &gs;
    gf.friction = 0.4f;
    gf.density = 0;
    ground->CreateFixture(&gf);
    for (int f = 0; f < kFighters; ++f) {
      b2Body* parts[kSegments] = {};
      for (int i = 0; i < kSegments; ++i) {
        const Segment& s = kBody[i];
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(StartX(f) + s.cx, StartY(f) + s.cy);
        bd.linearVelocity.Set(StartVx(f), 0);
        bd.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape shape;
        b2MassData md;
        CapsuleShape(s, shape, md);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        fd.density = 0;
        fd.filter.groupIndex = static_cast<int16>(-(f + 1));  // no self-collision
        b->CreateFixture(&fd);
        b->SetMassData(&md);
        parts[i] = b;
        if (s.parent >= 0) {
          b2RevoluteJointDef jd;
          jd.Initialize(parts[s.parent], b, b2Vec2(StartX(f) + s.jx, StartY(f) + s.jy));
          jd.enableLimit = true;
          jd.lowerAngle = s.lo * b2_pi / 180;
          jd.upperAngle = s.hi * b2_pi / 180;
          world.CreateJoint(&jd);
        }
      }
      heads.push_back(parts[kHead]);
      shins.push_back(parts[kShinL]);
      shins.push_back(parts[kShinR]);
      torsos.push_back(parts[0]);
    }
  }

  void Step(int step) {
    for (auto* h : heads) h->ApplyForceToCenter(b2Vec2(0, kLift), true);
    for (auto* s : shins) s->ApplyForceToCenter(b2Vec2(0, -kLift / 2), true);
    if (KickStep(step))
      for (int f = 0; f < kFighters; ++f) torsos[f]->ApplyLinearImpulseToCenter(b2Vec2(KickX(step, f), 40), true);
    world.Step(kDt, 8, 3);
  }
};

}  // namespace bench
