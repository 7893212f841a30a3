/*
 * Turns controller input into a focused object and, on a press, into an injected click. Each
 * Update rebuilds the list of tappable objects, settles the focus on it, then carries out at most
 * one action. Draw rereads the focused rectangle, so focusRect_ is shared between it, Update and
 * Move. While shown_ is false, a confirm or a move just reveals the ring.
 */
#include "engine/ui/GamepadFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A pointer id of its own, apart from the mouse's and the fingers'.
constexpr int kPadPointer = 900;

// Kept in enabling order, newest last. The pointers are raw, so OnDisable has to take each one out
// again.
std::vector<GamepadFocus*>& Enabled() {
  static std::vector<GamepadFocus*> list;
  return list;
}

// Handler and raycast target may be separate components, but both must be enabled on this same
// object; a child's graphic does not count.
bool Tappable(GameObject* go) {
  bool handler = false, target = false;
  for (auto& c : go->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get())) handler = true;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget()) target = true;
  }
  return handler && target;
}

bool Contains(GameObject* ancestor, GameObject* go) {
  for (GameObject* g = go; g; g = g->Parent())
    if (g == ancestor) return true;
  return false;
}

// Whether an on-screen stick is shown: then the left stick steers it and not the focus.
bool StickShown() {
  for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyScene()})
    if (s)
      for (GameObject* root : s->roots())
        if (root && root->activeInHierarchy())
          for (Joystick* j : root->GetComponentsInChildren<Joystick>())
            if (j->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

// Walks both scenes depth first with an explicit stack. Children are pushed last to first so they
// pop in sibling order, after their parent; the roots are reversed for the same reason.
std::vector<GamepadFocus::Target> GamepadFocus::Reachable() {
  std::vector<Target> out;
  const Vec2 screen = UiSystem::Find() ? UiSystem::Find()->screenSize() : Vec2{};
  std::vector<GameObject*> stack;
  for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyScene()})
    if (s)
      for (GameObject* r : s->roots())
        if (r && r->IsAlive() && !r->IsDestroying()) stack.push_back(r);
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping before the children are pushed drops the whole inactive subtree.
    if (!g->activeInHierarchy()) continue;
    Transform* t = g->transform();
    for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i)->gameObject());
    // A joystick handles presses too, but it is no button. Its children are already on the stack
    // and still get their turn.
    if (!Tappable(g) || g->GetComponent<Joystick>()) continue;
    RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->GetWorldRect();
    const Vec2 c = r.center();
    if (r.width < 1 || r.height < 1 || c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
    // The hit may be a child, such as a label, and still counts as this object; a hit outside its
    // subtree means its middle is covered.
    RaycastResult hit = EventSystem::Raycast(c);
    if (!hit.isValid() || !Contains(g, hit.gameObject.Get())) continue;
    out.push_back({g, r});
  }
  return out;
}

GamepadFocus* GamepadFocus::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void GamepadFocus::OnEnable() {
  RegisterProvider();
  Enabled().push_back(this);
}
void GamepadFocus::OnDisable() {
  UnregisterProvider();
  std::erase(Enabled(), this);
}

void GamepadFocus::Update() {
  if (!Input::pointerEvents().empty()) shown_ = false;  // a touch or a click: the pad is put down
  const Vec2 stick = StickShown() ? Vec2{} : Input::GamepadStick();
  Vec2 way{};
  // Later checks overwrite earlier ones, so up and right in one frame give right, not a diagonal.
  if (Input::GetGamepadButtonDown(GamepadButton::DpadUp)) way = {0, 1};
  if (Input::GetGamepadButtonDown(GamepadButton::DpadDown)) way = {0, -1};
  if (Input::GetGamepadButtonDown(GamepadButton::DpadLeft)) way = {-1, 0};
  if (Input::GetGamepadButtonDown(GamepadButton::DpadRight)) way = {1, 0};
  // Two thresholds stop a wavering stick from moving twice: past 0.6 it fires once, and it must
  // drop below 0.3 to fire again. A push of (0.5, -0.7) has length 0.86 and becomes (0, -1), along
  // the larger axis.
  if (stick.Magnitude() > 0.6f) {
    if (!stickHeld_)
      way = std::fabs(stick.x) >= std::fabs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                     : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
    stickHeld_ = true;
  } else if (stick.Magnitude() < 0.3f) {
    stickHeld_ = false;
  }
  const bool confirm = Input::GetGamepadButtonDown(GamepadButton::South);
  const bool back = Input::GetGamepadButtonDown(GamepadButton::East);
  const bool pause = Input::GetGamepadButtonDown(GamepadButton::Start);
  const bool any = way.SqrMagnitude() > 0 || confirm || back || pause;

  const std::vector<Target> targets = Reachable();
  // The focus stays on its button while that one can be reached; otherwise the one nearest the
  // middle of the screen (the first of equals) takes it.
  const Target* current = nullptr;
  for (const Target& t : targets)
    if (t.object == focus_.Get()) current = &t;
  // The 0.5 margin is in squared distance and keeps rounding from deciding ties: with 10000 for
  // the first target and 9999.8 for a later one, the first stays.
  if (!current && !targets.empty()) {
    const Vec2 screen = UiSystem::Find() ? UiSystem::Find()->screenSize() : Vec2{};
    const Vec2 middle = screen * 0.5f;
    current = &targets[0];
    for (const Target& t : targets)
      if ((t.rect.center() - middle).SqrMagnitude() + 0.5f < (current->rect.center() - middle).SqrMagnitude())
        current = &t;
  }
  // Settled even while the ring is hidden, so the first pad input reveals it on a current target.
  focus_ = current ? current->object : nullptr;
  if (current) focusRect_ = current->rect;
  if (!any) return;

  const bool wasShown = shown_;
  shown_ = true;
  // Names are the outer loop, so their order in the list beats the hierarchy order of the targets.
  auto pressNamed = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names)
      for (const Target& t : targets)
        if (t.object->name() == name) {
          Press(t.object, t.rect);
          return;
        }
  };
  if (back) {
    pressNamed(backNames);
  } else if (pause) {
    pressNamed(pauseNames);
  } else if (confirm) {
    // The first press only shows where the focus is, so nothing is pressed unseen.
    if (wasShown && current) Press(current->object, current->rect);
  } else if (wasShown && current) {
    Move(way, targets);
  }
}

// way is a unit step on one axis, so along is the distance ahead and across the distance aside. A
// target 100 straight ahead scores 100 and beats one 60 ahead and 30 aside, which scores 120. Ties
// keep the earlier target, and with none ahead the focus stays.
void GamepadFocus::Move(Vec2 way, const std::vector<Target>& targets) {
  const Vec2 from = focusRect_.center();
  const Target* best = nullptr;
  float bestScore = 0;
  for (const Target& t : targets) {
    if (t.object == focus_.Get()) continue;
    const Vec2 d = t.rect.center() - from;
    const float along = d.x * way.x + d.y * way.y;
    if (along <= 1) continue;
    const float across = std::fabs(d.x * way.y - d.y * way.x);
    // Straight ahead beats a little closer but off to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  if (!best) return;
  focus_ = best->object;
  focusRect_ = best->rect;
}

void GamepadFocus::Press(GameObject* go, const Rect& rect) {
  EventSystem* es = EventSystem::current();
  if (!es || !go) return;
  es->InjectClick(rect.center(), kPadPointer);
}

void GamepadFocus::Draw(DrawContext& ctx) {
  GameObject* go = focused();
  if (!go) return;
  // The ring follows its button as it moves (screens slide, buttons pop).
  if (RectTransform* rt = go->GetComponent<RectTransform>()) focusRect_ = rt->GetWorldRect();
  const float pad = 8, width = 6;
  const Rect r{focusRect_.x - pad, focusRect_.y - pad, focusRect_.width + 2 * pad, focusRect_.height + 2 * pad};
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  // A slow pulse draws the eye without hiding the button.
  const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(Time::unscaledTime()) * 6.0f);
  // pulse swings between 0.7 and 1 and scales a copy, so ringColor keeps its own alpha.
  Color c = ringColor;
  c.a *= pulse;
  ctx.list.Polyline(corners, width, c, true);
}

}  // namespace engine
