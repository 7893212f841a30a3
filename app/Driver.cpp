/*
 * Plays a text script of taps, drags, touches, controller input, waits and checks against the
 * running game, and lists what can be tapped on the screen. Driver::FromText turns the script into
 * checked steps before anything runs. RunDriven then advances the engine one frame at a time and
 * calls Driver::Update between frames, which carries out steps through Run until one needs another
 * frame. Objects are named by slash-separated paths, written by PathOf and looked up by
 * FindByPath. MakeHooks supplies what depends on a window or an offscreen picture, and its result
 * must be ready before RunDriven starts.
 */
#include "app/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/VirtualGamepad.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GamepadFocus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/BannerSwitch.h"
#include "menus/EventHolder.h"
#include "menus/GridItem.h"
#include "menus/Traveler.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenManager.h"
#include "tutorial/Tutorial.h"

namespace app {
namespace {

constexpr int kPointer = 0;
// A drag is spread over this many pointer moves, one a frame, between the press and the release.
constexpr int kDragFrames = 10;
// Seconds `until screen` waits when the script gives no timeout.
constexpr double kDefaultUntil = 10;
// `tap tutorial-target` taps what the tutorial's hand points at; a fight may come first.
constexpr const char* kTutorialTarget = "tutorial-target";
// In seconds of engine time; both `tap tutorial-target` and `hand` give up after it.
constexpr double kTutorialTargetWait = 180;
// Seconds the hand's target keeps still before `hand` prints it.
constexpr double kHandRest = 0.4;

// Controller buttons by the names scripts use, in GamepadButton's order.
constexpr const char* kPadButtons[] = {"South",         "East",   "West",      "North",      "Back",
                                       "Guide",         "Start",  "LeftStick", "RightStick", "LeftShoulder",
                                       "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight"};

// The index found here is cast straight to engine::GamepadButton by the pad step, so the table's
// order matters as much as its names. -1 means no such button, and FromText refuses the script
// then.
int PadButton(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kPadButtons)); ++i)
    if (name == kPadButtons[i]) return i;
  return -1;
}

// The live top-level objects, those of the active scene before those that outlast scene changes.
// Pick takes the first match, so at equal names and activity the active scene's object wins.
// Either scene may be null.
std::vector<engine::GameObject*> Roots() {
  std::vector<engine::GameObject*> out;
  for (engine::Scene* s : {engine::SceneManager::GetActiveScene(), engine::SceneManager::DontDestroyScene()})
    if (s)
      for (engine::GameObject* r : s->roots())
        if (r && r->IsAlive() && !r->IsDestroying()) out.push_back(r);
  return out;
}

// Yields at least one part: a text without a slash comes back whole, and the empty text gives one
// empty part. Doubled slashes give an empty part between them.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// A path step: a name, and for the second and later of same-named siblings their place among
// them from 1 ("Chapter Card[2]").
struct Step {
  std::string name;
  int index = 0;  // 0: none given
};

// Splits "Card[2]" into the name "Card" and index 2. Whatever does not fit that form, such as
// "Card[x]", "Card[0]" or "[2]", is taken as a plain name with index 0, so objects with brackets
// in their names can still be found.
Step ParseStep(const std::string& part) {
  Step st{part, 0};
  // The shortest indexed step is four characters, as in "A[1]".
  if (part.size() < 4 || part.back() != ']') return st;
  size_t open = part.rfind('[');
  if (open == std::string::npos || open == 0 || open + 2 >= part.size()) return st;
  int n = 0;
  for (size_t i = open + 1; i + 1 < part.size(); ++i) {
    // The bound is tested before the next digit is added, so n stays far below int's limit however
    // many digits are written.
    if (part[i] < '0' || part[i] > '9' || n > 100000) return st;
    n = n * 10 + (part[i] - '0');
  }
  if (n < 1) return st;
  return {part.substr(0, open), n};
}

// Among same-named siblings the active one wins, so a hidden copy never shadows the live one;
// with an index, that one of them.
engine::GameObject* Pick(const std::vector<engine::GameObject*>& candidates, const std::string& part) {
  // Objects being destroyed are neither matched nor counted, just as in StepOf; the two must count
  // alike, or a printed "Card[2]" would lead to another card.
  const Step st = ParseStep(part);
  engine::GameObject* found = nullptr;
  int seen = 0;
  for (engine::GameObject* g : candidates) {
    if (g->IsDestroying()) continue;
    // An inactive match is only kept as a fallback while the search goes on for an active one of
    // the same name. An index turns this preference off: the place alone decides, active or not.
    if (g->name() == part && st.index == 0) {
      if (g->activeInHierarchy()) return g;
      if (!found) found = g;
    }
    if (st.index > 0 && g->name() == st.name && ++seen == st.index) return g;
  }
  if (found || st.index > 0) return found;
  return nullptr;
}

// The object's step in a path: its name, with its place among same-named siblings after the first.
std::string StepOf(const engine::GameObject* go) {
  // A root has no parent to count siblings under, so it gets its bare name.
  const engine::GameObject* parent = go->Parent();
  if (!parent) return go->name();
  engine::Transform* t = parent->transform();
  int place = 0;
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::GameObject* sibling = t->GetChild(i)->gameObject();
    if (sibling->IsDestroying() || sibling->name() != go->name()) continue;
    ++place;
    if (sibling == go) break;
  }
  // With three children called "Card" the paths end in "Card", "Card[2]" and "Card[3]".
  return place > 1 ? go->name() + "[" + std::to_string(place) + "]" : go->name();
}

std::vector<engine::GameObject*> Children(engine::GameObject* go) {
  std::vector<engine::GameObject*> out;
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
  return out;
}

// True also when both are the same object, which the raycast checks rely on: a hit on a button's
// own graphic or on its label both count as hitting the button.
bool Contains(engine::GameObject* ancestor, engine::GameObject* go) {
  for (engine::GameObject* g = go; g; g = g->Parent())
    if (g == ancestor) return true;
  return false;
}

// Without an enabled graphic that takes raycasts, the object itself gives a pointer nothing to
// hit.
bool HasRaycastGraphic(engine::GameObject* go) {
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->raycastTarget())
      return true;
  return false;
}

// Either a click or a pointer-down handler will do, but its component must be active and enabled.
bool HandlesTaps(engine::GameObject* go) {
  for (auto& c : go->components())
    if (c->isActiveAndEnabled() &&
        (dynamic_cast<engine::IPointerClickHandler*>(c.get()) || dynamic_cast<engine::IPointerDownHandler*>(c.get())))
      return true;
  return false;
}

bool IsAnswerTag(const engine::GameObject* go) { return go->CompareTag("FirstItem") || go->CompareTag("SecondItem"); }

// Searches everything below the object but not the object itself. IsTappable uses it to list the
// tagged parts of an item in place of the item around them.
bool HasTaggedPart(engine::GameObject* go) {
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* c = t->GetChild(i)->gameObject();
    if (IsAnswerTag(c) || HasTaggedPart(c)) return true;
  }
  return false;
}

// What a finger can aim at: a button (its own handler and a graphic), or an item of a panel that
// handles its items' taps: a grid item (a chapter card, a level, a power-up), a part tagged as an
// answer (a switch knob, a card's open button, yes and no), or a plain child of the panel (a star).
bool IsTappable(engine::GameObject* go) {
  // The panel that receives its items' taps is not a target itself; its items are.
  if (go->CompareTag("EventHolder")) return false;
  // Grid items are let through without a raycast graphic of their own. ReachableRect still demands
  // that a raycast at their middle hits them or something below them.
  const bool item = go->GetComponent<brawlix::GridItem>() != nullptr;
  if (!item && !HasRaycastGraphic(go)) return false;
  // An object with its own handler needs no panel above it. A grid item that holds tagged parts is
  // left out here, since those parts are tested on their own.
  if (HandlesTaps(go)) return !item || !HasTaggedPart(go);
  engine::GameObject* parent = go->Parent();
  // Only the nearest ancestor that handles taps counts. If that one is no EventHolder, a holder
  // further up does not make this object tappable.
  engine::GameObject* holder = parent;
  while (holder && !HandlesTaps(holder)) holder = holder->Parent();
  if (!holder || !holder->GetComponent<brawlix::EventHolder>()) return false;
  if (IsAnswerTag(go)) return true;
  if (item) return !HasTaggedPart(go);
  return parent == holder && !go->GetComponent<brawlix::GridItem>();
}

// Falls back to the origin for an object without a RectTransform.
engine::Vec2 Center(engine::GameObject* go) {
  engine::RectTransform* rt = go->GetComponent<engine::RectTransform>();
  return rt ? rt->GetWorldRect().center() : engine::Vec2{};
}

// Inside every clipping view it sits in (a paged grid shows one page of its items).
bool OnPage(engine::GameObject* go, engine::Vec2 p) {
  // The walk starts at the parent, so a mask on the object itself does not rule it out.
  for (engine::GameObject* g = go->Parent(); g; g = g->Parent())
    if (g->GetComponent<engine::RectMask2D>())
      if (auto* rt = g->GetComponent<engine::RectTransform>(); rt && !rt->GetWorldRect().Contains(p)) return false;
  return true;
}

// The object's rectangle in window pixels, when a tap at its middle reaches it and not something
// drawn over it.
bool ReachableRect(engine::GameObject* g, const std::function<engine::Vec2(engine::Vec2)>& toWindow, UiEntry* out) {
  engine::RectTransform* rt = g->GetComponent<engine::RectTransform>();
  if (!rt) return false;
  engine::Rect r = rt->GetWorldRect();
  // Anything under one unit wide or high is treated as having no area to tap.
  if (r.width < 1 || r.height < 1) return false;
  engine::RaycastResult hit = engine::EventSystem::Raycast(r.center());
  // The hit may be the object or something below it. Another object on top, or no hit at all,
  // makes the rectangle unreachable.
  if (!hit.isValid() || !Contains(g, hit.gameObject.Get())) return false;
  // Screen y grows upwards and window y downwards, so the top left corner is the one with yMax.
  // With a plain flip at height 720, x 100 to 300 and y 600 to 700 give the corners (100, 20) and
  // (300, 120), hence x 100, y 20, width 200, height 100. Taking the smaller coordinate and
  // absolute differences keeps this right for a mapping that does not flip.
  engine::Vec2 a = toWindow({r.xMin(), r.yMax()});
  engine::Vec2 b = toWindow({r.xMax(), r.yMin()});
  out->path = PathOf(g);
  out->x = static_cast<int>(std::lround(std::min(a.x, b.x)));
  out->y = static_cast<int>(std::lround(std::min(a.y, b.y)));
  out->width = static_cast<int>(std::lround(std::fabs(b.x - a.x)));
  out->height = static_cast<int>(std::lround(std::fabs(b.y - a.y)));
  return true;
}

// Gives a stored value as the text that `expect pref` compares. The integer and float reads each
// pass a default that stands for "not this kind" (INT_MIN, NaN), and the next kind is tried when
// it comes back.
std::string PrefText(const std::string& key) {
  if (!engine::Prefs::HasKey(key)) return "(unset)";
  int i = engine::Prefs::GetInt(key, INT_MIN);
  if (i != INT_MIN) return std::to_string(i);
  float f = engine::Prefs::GetFloat(key, NAN);
  if (!std::isnan(f)) return fmt::format("{:g}", f);
  return engine::Prefs::GetString(key);
}

// "+8h", "-1h", "+1d", "+30m", "+90s": a signed whole number and its unit.
bool ClockStep(const std::string& w, long long& seconds) {
  // Sign, at least one digit and unit make three characters; the sign is required. `seconds` is
  // written only on success.
  if (w.size() < 3 || (w[0] != '+' && w[0] != '-')) return false;
  long long count = 0;
  for (size_t i = 1; i + 1 < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9' || count > 100000) return false;
    count = count * 10 + (w[i] - '0');
  }
  const char unit = w.back();
  // "+90s" gives 90, "+30m" 1800 and "-1h" -3600. An unknown unit gives scale 0, which is refused
  // just below.
  const long long scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
  if (!scale) return false;
  seconds = (w[0] == '-' ? -1 : 1) * count * scale;
  return true;
}

// The pop-ups open now (they are not on the screen stack).
std::vector<brawlix::UIScreen*> OpenPopUps() {
  std::vector<brawlix::UIScreen*> out;
  for (brawlix::UIScreen* s : engine::FindObjectsOfType<brawlix::UIScreen>())
    if (s->isPopUp && s->IsOpen()) out.push_back(s);
  return out;
}

// Builds text to be put between single quotes by the caller. "Menu" with the pop-up "Shop" open
// becomes "Menu' with pop-up 'Shop", which Run's message turns into 'Menu' with pop-up 'Shop'.
std::string CurrentScreenName() {
  brawlix::UIScreenManager* m = brawlix::UIScreenManager::Instance();
  brawlix::UIScreen* s = m ? m->GetCurrent() : nullptr;
  std::string name = s ? s->gameObject()->name() : std::string();
  for (brawlix::UIScreen* p : OpenPopUps()) name += (name.empty() ? "" : "' with pop-up '") + p->gameObject()->name();
  return name;
}

// A script may name a screen by its object's name or by its menu name. NotInMenu is shared by
// screens that have no menu name, so it never matches.
bool Names(const brawlix::UIScreen* s, const std::string& name) {
  if (!s || !s->gameObject()->activeInHierarchy()) return false;
  if (s->gameObject()->name() == name) return true;
  return s->screenName != brawlix::MenuScreenName::NotInMenu && name == brawlix::MenuScreenNameText(s->screenName);
}

// An open pop-up counts as much as the current screen, so `until screen` can wait for either.
bool ScreenIs(const std::string& name) {
  brawlix::UIScreenManager* m = brawlix::UIScreenManager::Instance();
  if (Names(m ? m->GetCurrent() : nullptr, name)) return true;
  for (brawlix::UIScreen* p : OpenPopUps())
    if (Names(p, name)) return true;
  return false;
}

}  // namespace

// Descends one path part at a time and never backs up: once Pick has chosen an object for a part,
// only its children are searched for the next. On failure `nearest`, if given, receives up to 12
// paths from the level where the search stopped, for use in an error message.
engine::GameObject* FindByPath(const std::string& path, std::vector<std::string>* nearest) {
  std::vector<std::string> parts = Split(path);
  std::vector<engine::GameObject*> level = Roots();
  engine::GameObject* at = nullptr;
  for (const std::string& p : parts) {
    engine::GameObject* next = Pick(level, p);
    if (!next) {
      if (nearest) {
        nearest->clear();
        for (engine::GameObject* g : level)
          if (nearest->size() < 12) nearest->push_back(PathOf(g));
      }
      return nullptr;
    }
    at = next;
    level = Children(at);
  }
  return at;
}

// Builds the path from the object upwards, putting each parent's step in front.
std::string PathOf(const engine::GameObject* go) {
  std::string path;
  for (const engine::GameObject* g = go; g; g = g->Parent()) path = path.empty() ? StepOf(g) : StepOf(g) + "/" + path;
  return path;
}

std::vector<UiEntry> CollectTappables(const std::function<engine::Vec2(engine::Vec2)>& toWindow) {
  return CollectTappables(toWindow, true);
}

// Walks the tree depth first with its own stack, listing a parent before its children and siblings
// in their order. The stable order matters to UiDumpWatch, which compares whole dumps as text.
std::vector<UiEntry> CollectTappables(const std::function<engine::Vec2(engine::Vec2)>& toWindow, bool onScreenOnly) {
  std::vector<UiEntry> out;
  std::vector<engine::GameObject*> stack;
  for (engine::GameObject* r : Roots()) stack.push_back(r);
  // The stack hands out its last entry first, so roots and children are pushed in reverse to be
  // visited in order.
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    engine::GameObject* g = stack.back();
    stack.pop_back();
    // Skipping before the children are pushed leaves out the whole subtree of an inactive object.
    if (!g->activeInHierarchy()) continue;
    auto kids = Children(g);
    // Children are pushed before the object itself is tested, because a plain container that
    // cannot be tapped may still hold buttons.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    if (!IsTappable(g)) continue;
    engine::RectTransform* rt = g->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    engine::Rect r = rt->GetWorldRect();
    if (r.width < 1 || r.height < 1) continue;
    // On the screen: not slid out of view, nor scrolled off its page.
    const engine::Vec2 mid = r.center();
    // The middle decides, since that is where a tap lands: a button half outside the view still
    // counts as long as its centre is inside.
    const bool onScreen = mid.x >= 0 && mid.y >= 0 && mid.x <= static_cast<float>(engine::Camera::viewWidth()) &&
                          mid.y <= static_cast<float>(engine::Camera::viewHeight()) && OnPage(g, mid);
    if (onScreenOnly && !onScreen) continue;
    UiEntry e;
    if (ReachableRect(g, toWindow, &e)) out.push_back(e);
  }
  return out;
}

// Unlike CollectTappables, this does not ask whether the object is a tap target, only that it is
// active and that a raycast at its middle reaches it.
bool TouchableRect(const std::string& path, const std::function<engine::Vec2(engine::Vec2)>& toWindow, UiEntry* out) {
  engine::GameObject* go = FindByPath(path);
  return go && go->activeInHierarchy() && ReachableRect(go, toWindow, out);
}

// A tab ends the path because paths may contain spaces.
std::string FormatUiDump(const std::vector<UiEntry>& entries) {
  std::string s;
  for (const UiEntry& e : entries) s += fmt::format("{}\t{} {} {} {}\n", e.path, e.x, e.y, e.width, e.height);
  return s;
}

// Returns true once, on the frame when the interface has settled, and false on later calls.
// Settled means three equal, non-empty listings in a row. A screen that never stops moving is
// accepted once the engine's time reaches 5 seconds.
bool UiDumpWatch::Update() {
  if (done_) return false;
  ++frames_;
  // Everything that moves counts, on the screen or still sliding in.
  std::string now = FormatUiDump(CollectTappables([](engine::Vec2 p) { return p; }, false));
  stable_ = now == last_ && !now.empty() ? stable_ + 1 : 0;
  last_ = std::move(now);
  if ((frames_ >= 2 && stable_ >= 2) || engine::Time::unscaledTime() >= 5.0) done_ = true;
  return done_;
}

// Returns the finished driver, or null at the first bad line with `error` set to the script's
// name, line number, text and reason. Here and in the other members, Step is the driver's own
// script step and not the path step above. Arguments are checked here so that a typing error is
// refused before the run instead of minutes into it.
std::unique_ptr<Driver> Driver::FromText(const std::string& name, const std::string& text, std::string* error) {
  auto d = std::unique_ptr<Driver>(new Driver());
  d->name_ = name;
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  auto bad = [&](const std::string& why) {
    if (error) *error = fmt::format("{}:{}: {}: {}", name, n, line, why);
    return nullptr;
  };
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so the numbers in messages match the script.
    ++n;
    // Takes off the carriage return that getline leaves on lines ending in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' starts a comment wherever it stands, so a path or an expected text cannot contain one.
    // The untrimmed line is kept in s.text for messages.
    std::string trimmed = line.substr(0, line.find('#'));
    std::istringstream words(trimmed);
    Step s;
    s.line = n;
    s.text = line;
    for (std::string w; words >> w;) s.words.push_back(w);
    if (s.words.empty()) continue;
    const std::string& cmd = s.words[0];
    // The rest of the line after `skip` words, for paths and texts with spaces.
    auto restAfter = [&](size_t skip) {
      // Cuts from the line itself instead of joining the words again, so that repeated spaces and
      // tabs inside a path or text survive; `expect text` needs its tab.
      size_t pos = 0;
      for (size_t i = 0; i < skip; ++i) {
        pos = trimmed.find_first_not_of(" \t", pos);
        pos = trimmed.find_first_of(" \t", pos);
        if (pos == std::string::npos) return std::string();
      }
      pos = trimmed.find_first_not_of(" \t", pos);
      if (pos == std::string::npos) return std::string();
      std::string r = trimmed.substr(pos);
      while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
      return r;
    };
    auto number = [](const std::string& w, double& v) {
      char* end = nullptr;
      v = std::strtod(w.c_str(), &end);
      // The whole word must be a finite number: "12px" and "inf" are both refused.
      return end && *end == '\0' && std::isfinite(v);
    };
    // Any number strtod reads, "inf" included, so an endless timeout is caught, not taken as a name.
    auto anyNumber = [](const std::string& w, double& v) {
      char* end = nullptr;
      v = std::strtod(w.c_str(), &end);
      return end != w.c_str() && *end == '\0';
    };
    auto capped = [&](double seconds) {
      if (seconds <= kMaxStepSeconds) return seconds;
      std::fprintf(stderr, "brawlix: %s:%d: %s: %g s is capped at %g s\n", name.c_str(), n, line.c_str(), seconds,
                   kMaxStepSeconds);
      return kMaxStepSeconds;
    };
    double v = 0;
    if (cmd == "tap" || cmd == "touch") {
      s.rest = restAfter(1);
      if (s.rest.empty()) return bad(cmd + " needs a path");
    } else if (cmd == "drag") {
      // The command, at least one word of path and the two numbers.
      if (s.words.size() < 4) return bad("drag needs a path, DX and DY");
      double dx = 0, dy = 0;
      if (!number(s.words[s.words.size() - 2], dx) || !number(s.words.back(), dy)) return bad("DX and DY are numbers");
      // The path is everything before the two numbers.
      std::string all = restAfter(1);
      // Each pass cuts off the last word and the blanks before it: "Map/Big Card 0 -200" becomes
      // "Map/Big Card 0" and then "Map/Big Card".
      for (int drop = 0; drop < 2; ++drop) {
        all = all.substr(0, all.find_last_of(" \t"));
        while (!all.empty() && (all.back() == ' ' || all.back() == '\t')) all.pop_back();
      }
      s.rest = all;
    } else if (cmd == "wait") {
      // Written as !(v >= 0) because every comparison with NaN is false: this refuses "nan" as
      // well as negative numbers. "inf" passes and is then capped.
      if (s.words.size() != 2 || !anyNumber(s.words[1], v) || !(v >= 0)) return bad("wait needs seconds (0 or more)");
      s.duration = capped(v);
    } else if (cmd == "until") {
      if (s.words.size() < 3 || s.words[1] != "screen") return bad("until screen NAME [TIMEOUT]");
      s.duration = kDefaultUntil;
      // A last word that reads as a number is the timeout as soon as a name word stands before it.
      // To wait for a screen called "Level 2" the timeout must be written out, as in `until screen
      // Level 2 10`; `until screen 5` waits for a screen called "5".
      if (s.words.size() > 3 && anyNumber(s.words.back(), v)) {
        if (!(v > 0)) return bad("the timeout is a positive number of seconds");
        s.duration = capped(v);
        s.rest = restAfter(2);
        s.rest = s.rest.substr(0, s.rest.rfind(s.words.back()));
        while (!s.rest.empty() && (s.rest.back() == ' ' || s.rest.back() == '\t')) s.rest.pop_back();
      } else {
        s.rest = restAfter(2);
      }
    } else if (cmd == "expect") {
      if (s.words.size() < 3) return bad("expect text|pref|active|inactive|travelers|banner ...");
      const std::string& what = s.words[1];
      if (what == "text") {
        // The path and the text are split at a tab, or at the first space when there is none.
        std::string all = restAfter(2);
        size_t tab = all.find('\t');
        size_t cut = tab != std::string::npos ? tab : all.find(' ');
        if (cut == std::string::npos) return bad("expect text PATH TEXT");
        // Only the presence of a separator is checked here. Which space ends the path depends on
        // the objects that exist when the step runs, so the whole text is kept for Run to split.
        s.rest = all;
      } else if (what == "pref") {
        if (s.words.size() < 4) return bad("expect pref KEY VALUE");
        s.rest = restAfter(3);
      } else if (what == "active" || what == "inactive" || what == "focus") {
        s.rest = restAfter(2);
      } else if (what == "travelers") {
        if (s.words.size() != 3 || !number(s.words[2], v)) return bad("expect travelers N");
      } else if (what == "banner") {
        if (s.words.size() != 3 || (s.words[2] != "shown" && s.words[2] != "hidden"))
          return bad("expect banner shown|hidden");
      } else {
        return bad("unknown expectation '" + what + "'");
      }
    } else if (cmd == "hand") {
      if (s.words.size() != 1) return bad("hand takes nothing");
    } else if (cmd == "clock") {
      // ClockStep stores the signed number of seconds in the step as it checks the word.
      if (s.words.size() != 2 || !ClockStep(s.words[1], s.seconds))
        return bad("clock needs a move like +8h, +1d, -1h, +30m or +90s");
    } else if (cmd == "dump") {
      if (s.words.size() != 1) return bad("dump takes nothing");
    } else if (cmd == "shot") {
      s.rest = restAfter(1);
      if (s.rest.empty()) return bad("shot needs a file");
    } else if (cmd == "pad") {
      if (s.words.size() == 3 && s.words[1] == "press") {
        // Run casts this index to a button without testing it again, so an unknown name must be
        // stopped here.
        if (PadButton(s.words[2]) < 0) return bad("no controller button '" + s.words[2] + "'");
      } else if (s.words.size() == 4 && s.words[1] == "stick") {
        double x = 0, y = 0;
        if (!number(s.words[2], x) || !number(s.words[3], y) || std::fabs(x) > 1 || std::fabs(y) > 1)
          return bad("the stick's X and Y are numbers from -1 to 1");
      } else {
        return bad("pad press BUTTON | pad stick X Y");
      }
    } else {
      return bad("unknown step '" + cmd + "'");
    }
    d->steps_.push_back(std::move(s));
  }
  return d;
}

// Records the failure but does not leave the step. Callers return true afterwards, and Update sees
// the changed status and stops on the failed step.
void Driver::Fail(const Step& s, const std::string& why) {
  status_ = Status::Failed;
  failure_ = fmt::format("{}:{}: {}: {}", name_, s.line, s.text, why);
}

// Runs as many steps as can finish in this frame, so a series of checks costs no extra frames.
// Once the script has passed or failed, further calls just return that status.
Driver::Status Driver::Update() {
  while (status_ == Status::Running) {
    if (next_ >= steps_.size()) {
      status_ = Status::Passed;
      break;
    }
    Step& s = steps_[next_];
    // False means the step wants another frame, and the same step is run again on the next call
    // with its phase and times kept.
    if (!Run(s)) break;
    if (status_ != Status::Running) break;
    ++next_;
    // Per-step state starts afresh, with -1 for a time not yet taken. The record of the last
    // tutorial placement used and the controller's frame count are left alone, since they must
    // carry over to later steps.
    phase_ = 0;
    started_ = -1;
    targetSince_ = -1;
  }
  return status_;
}

// Carries out one frame's share of a step. True means it is over, whether it succeeded or called
// Fail; false asks to be called again next frame. Steps that take several frames keep their place
// in phase_ and their starting time in started_.
bool Driver::Run(Step& s) {
  const std::string& cmd = s.words[0];
  double now = engine::Time::unscaledTime();
  // Looks the object up or fails the step with the nearest paths, so a caller that gets null only
  // has to return.
  auto find = [&](const std::string& path) -> engine::GameObject* {
    std::vector<std::string> nearest;
    engine::GameObject* go = FindByPath(path, &nearest);
    if (!go) {
      std::string list;
      for (auto& n : nearest) list += "\n    " + n;
      Fail(s, fmt::format("no object at '{}'; nearest:{}", path, list.empty() ? " (none)" : list));
    }
    return go;
  };
  // Fails the step with the reason when a press at the object's middle would not reach it, naming
  // whatever covers it. This way a script cannot press what a player could not.
  auto pressable = [&](engine::GameObject* go) -> bool {
    if (!go->activeInHierarchy()) {
      Fail(s, fmt::format("'{}' is not active", PathOf(go)));
      return false;
    }
    engine::RaycastResult hit = engine::EventSystem::Raycast(Center(go));
    if (!hit.isValid() || !Contains(go, hit.gameObject.Get())) {
      Fail(s, hit.isValid() ? fmt::format("'{}' is covered by '{}'", PathOf(go), PathOf(hit.gameObject.Get()))
                            : fmt::format("nothing tappable at the middle of '{}'", PathOf(go)));
      return false;
    }
    if (!engine::EventSystem::current()) {
      Fail(s, "the scene has no event system");
      return false;
    }
    return true;
  };

  if (cmd == "tap" || cmd == "drag" || cmd == "touch") {
    // A touch sends real finger events through the window. Without the hooks for that, it is
    // carried out as an injected pointer press like `tap`.
    const bool finger = cmd == "touch" && hooks_.touch && hooks_.screenToWindow;
    if (phase_ == 0) {
      engine::GameObject* go = nullptr;
      brawlix::Tutorial* pressing = nullptr;
      if ((cmd == "tap" || cmd == "touch") && s.rest == kTutorialTarget) {
        // Whatever the tutorial's hand points at, once per placement of the hand.
        if (targetSince_ < 0) targetSince_ = now;
        brawlix::Tutorial* tutorial = brawlix::Tutorial::Instance();
        go = tutorial ? tutorial->PointedAt() : nullptr;
        // A target is new when the tutorial is another one, or when it has placed its hand again
        // since the last use. Without this test two taps in a row would both press the same
        // placement.
        if (!go || (tappedTutorial_.Get() == tutorial && tutorial->Placements() == tutorialTapped_)) {
          if (now - targetSince_ >= kTutorialTargetWait) {
            Fail(s, fmt::format("after {:g} s the tutorial points at nothing new", kTutorialTargetWait));
            return true;
          }
          // Forgets the resting check, so a target that appears later is watched from its own
          // first frame.
          started_ = -1;
          return false;
        }
        pressing = tutorial;
      } else {
        go = find(s.rest);
      }
      if (!go) return true;
      // A button still sliding or popping in is pressed once it has come to rest, as a player would.
      engine::Vec2 c = Center(go);
      // The first sight only notes the position. The press follows on a later frame, once the
      // centre has moved by no more than 0.1 units (0.01 squared) since the frame before. After 3
      // seconds a target still in motion is pressed wherever it is.
      if (started_ < 0) {
        started_ = now;
        at_ = c;
        return false;
      }
      if ((c - at_).SqrMagnitude() > 0.01f && now - started_ < 3.0) {
        at_ = c;
        return false;
      }
      if (!pressable(go)) return true;
      at_ = c;
      // The release happens at at_ + move_, and move_ may still hold the distance of an earlier
      // drag or a size left by `hand`, so a tap must clear it.
      move_ = {};
      if (cmd == "drag") {
        // Window pixels go down; screen pixels go up.
        double dx = std::strtod(s.words[s.words.size() - 2].c_str(), nullptr);
        double dy = std::strtod(s.words.back().c_str(), nullptr);
        move_ = {static_cast<float>(dx), static_cast<float>(-dy)};
      }
      if (pressing) {
        engine::Log::Info("Driver: the tutorial points at '{}'", PathOf(go));
        // Noted before the press goes out, so that if the press itself makes the tutorial place
        // its hand again, that placement counts as new.
        tutorialTapped_ = pressing->Placements();
        tappedTutorial_ = pressing;
      }
      if (finger)
        hooks_.touch(hooks_.screenToWindow(at_), true);
      else
        engine::EventSystem::current()->InjectPointerDown(kPointer, at_);
      phase_ = 1;
      return false;
    }
    // Fetched anew each frame, because the press may have led to a scene change since.
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) {
      Fail(s, "the event system went away during the step");
      return true;
    }
    // Phases 1 to 10 move the pointer by tenths of the distance: with DX 200 it stands at +20 in
    // phase 1 and at +200 in phase 10. Phase 11 falls through to the release at that same end
    // point.
    if (cmd == "drag" && phase_ <= kDragFrames) {
      es->InjectPointerMove(kPointer, at_ + move_ * (static_cast<float>(phase_) / kDragFrames));
      ++phase_;
      return false;
    }
    if (!finger) {
      es->InjectPointerUp(kPointer, at_ + move_);
      return true;
    }
    // The finger's events reach the game when the next frame reads SDL's queue: the step ends
    // after that frame, so the next step sees what the touch did.
    if (phase_ == 1) {
      // This event only enters the queue, which is why the step does not end here.
      hooks_.touch(hooks_.screenToWindow(at_), false);
      phase_ = 2;
      return false;
    }
    return true;
  }
  if (cmd == "pad") {
    // The hook is absent without a window, and then a pad step fails instead of being skipped.
    engine::VirtualGamepad* pad = hooks_.pad ? hooks_.pad() : nullptr;
    if (!pad || !pad->valid()) {
      Fail(s, "no game controller here (pad steps need a window run)");
      return true;
    }
    // A new pad is seen by the game a frame after it is plugged in: its first press waits for that.
    if (padFrames_ < 2) {
      ++padFrames_;
      return false;
    }
    if (s.words[1] == "stick") {
      // The step does not bring the stick back to the middle; a script does that with `pad stick 0
      // 0`.
      pad->SetStick({static_cast<float>(std::strtod(s.words[2].c_str(), nullptr)),
                     static_cast<float>(std::strtod(s.words[3].c_str(), nullptr))});
      return true;
    }
    // Down, up, then one more frame: the game reads the pad's events on the frame after each.
    const auto button = static_cast<engine::GamepadButton>(PadButton(s.words[2]));
    // Phase 0 presses, phase 1 releases and phase 2 only ends the step; the post-increment below
    // tests the phase just carried out.
    if (phase_ < 2) pad->SetButton(button, phase_ == 0);
    return phase_++ >= 2;
  }
  if (cmd == "hand") {
    // Where the tutorial's hand points, for a person (or xdotool) to tap; done once it was used.
    brawlix::Tutorial* tutorial = brawlix::Tutorial::Instance();
    if (targetSince_ < 0) targetSince_ = now;
    if (phase_ == 0) {
      engine::GameObject* go = tutorial ? tutorial->PointedAt() : nullptr;
      // Shares its record with `tap tutorial-target`: a placement used by either command is not
      // new to the other.
      const bool fresh = go && !(tappedTutorial_.Get() == tutorial && tutorial->Placements() == tutorialTapped_);
      if (!fresh) {
        if (now - targetSince_ >= kTutorialTargetWait)
          Fail(s, fmt::format("after {:g} s the tutorial points at nothing new", kTutorialTargetWait));
        // False keeps waiting for the hand; true ends the step, which has just failed by the
        // timeout above.
        return now - targetSince_ >= kTutorialTargetWait;
      }
      auto toWindow = hooks_.screenToWindow ? hooks_.screenToWindow : [](engine::Vec2 p) { return p; };
      engine::Rect r = engine::RectTransform::Of(go)->GetWorldRect();
      // Printed once it has come to rest (a lifted card grows and moves for a moment).
      const engine::Vec2 centre = r.center(), size{r.width, r.height};
      // In this step at_ and move_ hold the last centre and size seen. Any change of either starts
      // the rest period again, so the target must keep still for the full 0.4 seconds and no time
      // limit cuts that short.
      if (started_ < 0 || (centre - at_).SqrMagnitude() > 0.01f || (size - move_).SqrMagnitude() > 0.01f) {
        started_ = now;
        at_ = centre;
        move_ = size;
        return false;
      }
      if (now - started_ < kHandRest) return false;
      // The first corner is the top left in screen units, where y grows upwards, and the second
      // the bottom right.
      const engine::Vec2 a = toWindow({r.x, r.y + r.height}), b = toWindow({r.x + r.width, r.y});
      std::fprintf(stdout, "%s\t%d %d %d %d\n", kTutorialTarget, static_cast<int>(a.x), static_cast<int>(a.y),
                   static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y));
      // Flushed at once, because whoever reads this output through a pipe has to act on it before
      // the step can go on.
      std::fflush(stdout);
      tutorialTapped_ = tutorial->Placements();
      tappedTutorial_ = tutorial;
      stepsAtHand_ = tutorial->StepsDone();
      phase_ = 1;
      return false;
    }
    // Phase 1 waits for a sign that the target was used: the tutorial is gone or replaced, has
    // placed its hand again, or counts another number of finished steps. It has no timeout of its
    // own; only the run's limit ends it.
    return !tutorial || tappedTutorial_.Get() != tutorial || tutorial->Placements() != tutorialTapped_ ||
           tutorial->StepsDone() != stepsAtHand_;
  }
  if (cmd == "dump") {
    auto toWindow = hooks_.screenToWindow ? hooks_.screenToWindow : [](engine::Vec2 p) { return p; };
    std::fputs(FormatUiDump(CollectTappables(toWindow)).c_str(), stdout);
    std::fflush(stdout);
    return true;
  }
  if (cmd == "wait") {
    if (started_ < 0) started_ = now;
    // The small tolerance keeps added-up frame times that land a hair short from costing another
    // frame. `wait 0` ends on its first call.
    return now - started_ >= s.duration - 1e-9;
  }
  if (cmd == "until") {
    if (started_ < 0) started_ = now;
    // Tested before the timeout, so a screen that appears on the very last frame still counts.
    if (ScreenIs(s.rest)) return true;
    const double limit = s.duration;
    if (now - started_ >= limit) {
      std::string cur = CurrentScreenName();
      Fail(s, fmt::format("after {:g} s the screen on top is '{}'", limit, cur.empty() ? "(none)" : cur));
      return true;
    }
    return false;
  }
  if (cmd == "expect") {
    const std::string& what = s.words[1];
    if (what == "text") {
      // Longest path that exists wins, so paths and texts may both hold spaces.
      const std::string& all = s.rest;
      size_t tab = all.find('\t');
      // Places where the path may end, longest path first. For "Menu/Play Button Play now" the
      // path "Menu/Play Button Play" is tried first; if it does not exist, "Menu/Play Button" is
      // next and the text wanted is "Play now". A tab leaves just the one cut, which settles cases
      // where spaces would be ambiguous.
      std::vector<size_t> cuts;
      if (tab != std::string::npos) {
        cuts.push_back(tab);
      } else {
        for (size_t i = all.size(); i-- > 0;)
          if (all[i] == ' ') cuts.push_back(i);
      }
      engine::GameObject* go = nullptr;
      std::string want;
      for (size_t cut : cuts) {
        go = FindByPath(all.substr(0, cut));
        if (go) {
          want = all.substr(cut + 1);
          break;
        }
      }
      if (!go) {
        // No cut gave an object, so the shortest candidate is looked up again just to fail with
        // its list of nearest paths.
        find(all.substr(0, cuts.empty() ? all.size() : cuts.back()));
        return true;
      }
      engine::Text* t = go->GetComponentInChildren<engine::Text>(true);
      if (!t) {
        Fail(s, fmt::format("'{}' has no label", PathOf(go)));
      } else if (t->text() != want) {
        Fail(s, fmt::format("'{}' reads '{}'", PathOf(go), t->text()));
      }
      return true;
    }
    if (what == "pref") {
      // The comparison is between texts, so the script writes the value as PrefText does: 0.5 for
      // a float, or (unset) for a key that does not exist.
      std::string got = PrefText(s.words[2]);
      if (got != s.rest) Fail(s, fmt::format("'{}' holds '{}'", s.words[2], got));
      return true;
    }
    if (what == "active" || what == "inactive") {
      engine::GameObject* go = find(s.rest);
      // The object has to exist even for `inactive`; a missing one has already failed in find.
      // Without an index in the path, an active sibling of the same name is the one checked.
      if (go && go->activeInHierarchy() != (what == "active"))
        Fail(s, fmt::format("'{}' is {}", PathOf(go), go->activeInHierarchy() ? "active" : "inactive"));
      return true;
    }
    if (what == "focus") {
      engine::GameObject* go = find(s.rest);
      engine::GamepadFocus* focus = engine::GamepadFocus::current();
      engine::GameObject* on = focus ? focus->focused() : nullptr;
      // The focus must be on this very object; one on its parent or child does not count.
      if (go && on != go) Fail(s, on ? fmt::format("the focus is on '{}'", PathOf(on)) : "no focus is shown");
      return true;
    }
    if (what == "travelers") {
      int want = static_cast<int>(std::strtol(s.words[2].c_str(), nullptr, 10));
      int got = brawlix::Traveler::AliveCount();
      if (got != want) Fail(s, fmt::format("{} carriers are alive", got));
      return true;
    }
    if (what == "banner") {
      bool want = s.words[2] == "shown";
      if (brawlix::BannerSwitch::Shown() != want)
        Fail(s, fmt::format("the banner is {}", brawlix::BannerSwitch::Shown() ? "shown" : "hidden"));
      return true;
    }
  }
  if (cmd == "clock") {
    engine::Clock::Advance(s.seconds);
    return true;
  }
  if (cmd == "shot") {
    // Skipped with a note and not failed, so a script that takes pictures can also be played in a
    // window.
    if (!hooks_.shot) {
      std::fprintf(stderr, "brawlix: %s:%d: no picture in a window run; step skipped\n", name_.c_str(), s.line);
      return true;
    }
    if (!hooks_.shot(s.rest)) Fail(s, fmt::format("cannot write '{}'", s.rest));
    return true;
  }
  Fail(s, "unknown step");
  return true;
}

// The hooks keep plain pointers and a reference to the runtime, so they must not be called after
// the runtime, the render system or either renderer is gone. Hooks that do not apply stay empty,
// and Run tests for them; screenToWindow is set on both paths because RunDriven calls it without a
// test.
DriverHooks MakeHooks(engine::Runtime& rt, engine::RenderSystem* render, engine::OffscreenRenderer* offscreen,
                      int viewHeight) {
  DriverHooks hooks;
  if (auto* w = render ? dynamic_cast<engine::SdlWindowRenderer*>(render->renderer()) : nullptr) {
    hooks.screenToWindow = [w](engine::Vec2 p) { return w->ScreenToWindow(p); };
    hooks.touch = [w](engine::Vec2 at, bool down) {
      w->PushFinger(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
    };
    // A std::function must be copyable and a unique_ptr is not, so the pad sits behind a
    // shared_ptr and all copies of the hook use the same one. It is created by the first pad step,
    // so a run without such steps never plugs in a controller.
    auto pad = std::make_shared<std::unique_ptr<engine::VirtualGamepad>>();
    hooks.pad = [pad] {
      if (!*pad) *pad = std::make_unique<engine::VirtualGamepad>();
      return pad->get();
    };
  } else {
    float h = static_cast<float>(viewHeight);
    // Without a window the only difference is the direction of y: at height 720, y 700 becomes 20.
    hooks.screenToWindow = [h](engine::Vec2 p) { return engine::Vec2{p.x, h - p.y}; };
  }
  if (offscreen && render)
    hooks.shot = [&rt, render, offscreen](const std::string& file) {
      // Rendering is turned on for a single frame, which is then saved, and is off afterwards
      // whatever it was before. The game moves on by that frame. This can be done from within a
      // step because RunDriven updates the driver between frames, not during one.
      render->SetRenderingEnabled(true);
      rt.Frame();
      render->SetRenderingEnabled(false);
      return offscreen->SavePng(file);
    };
  return hooks;
}

// Runs until the game quits, the time is up, the script ends, or a headless run without a script
// has printed its dump. Each turn advances the game first and the driver second, so a step sees
// the finished frame.
DrivenRun RunDriven(engine::Runtime& rt, Driver* driver, bool dumpUi, bool headless, double seconds,
                    const DriverHooks& hooks) {
  if (driver) driver->SetHooks(hooks);
  UiDumpWatch dump;
  // A negative number of seconds means no limit; 1e18 seconds is never reached.
  double limit = seconds >= 0 ? seconds : 1e18;
  while (!rt.quitRequested() && engine::Time::unscaledTime() < limit - 1e-9) {
    rt.Frame();
    // The dump comes before the driver's update, so it shows the frame before this turn's steps
    // act on it.
    if (dumpUi && dump.Update()) {
      std::fputs(FormatUiDump(CollectTappables(hooks.screenToWindow)).c_str(), stdout);
      std::fflush(stdout);
      // Without a window or a script the dump was all the run was for.
      if (!driver && headless) break;
    }
    if (driver && driver->Update() != Driver::Status::Running) break;
  }
  DrivenRun run;
  // How the loop ended when no script decides it; a script that passed or failed replaces this
  // below.
  run.outcome = rt.quitRequested() ? "quit" : "timeout";
  if (!driver) return run;
  if (driver->status() == Driver::Status::Passed) {
    run.outcome = "driven";
  } else {
    // A failed step is the run's result, whatever a fight on the way reported.
    if (driver->status() == Driver::Status::Failed) {
      run.outcome = "drive-failed";
      run.outcomeIsFinal = true;
    }
    // A script cut off by the time limit or by the game quitting also gives status 1, but the
    // outcome stays "timeout" or "quit" and is not marked final.
    std::fprintf(
        stderr, "brawlix: %s\n",
        driver->status() == Driver::Status::Failed ? driver->failure().c_str() : "the script did not finish in time");
    run.status = 1;
  }
  return run;
}

}  // namespace app
