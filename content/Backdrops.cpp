#include "content/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Arena.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "match/BackgroundManager.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

struct Piece {
  Vec2 centre;
  engine::Shape shape;
  unsigned color;
};

// Behind the arena's own wall (which draws from -100) and in front of nothing else.
constexpr int kFirstOrder = -90;

engine::GameObject* Backdrop(engine::Transform* parent, const char* name, const std::vector<Piece>& pieces) {
  auto* root = engine::GameObject::Create(name, parent);
  int order = kFirstOrder;
  for (const Piece& p : pieces) {
    auto* go = engine::GameObject::Create("Piece", root->transform());
    go->transform()->SetLocalPosition({p.centre.x, p.centre.y, 0});
    auto* s = go->AddComponent<engine::SpriteRenderer>(p.shape);
    s->color = Color::Hex(p.color);
    s->SetSortingOrder(order++);
  }
  return root;
}

// The first piece of each is the foreground strip that OnGameStart lifts over the fighters: it
// stays below the ground line so it only hides what sinks into the floor.
std::vector<Piece> City() {
  std::vector<Piece> p = {
      {{0, kGroundTop - 1.05f}, engine::Shape::Box({44, 1.3f}), 0x1d2233},
      {{0, 2}, engine::Shape::Box({44, 26}), 0x3a2f4d},
      {{0, 8.5f}, engine::Shape::Box({44, 8}), 0x5b3b5c},
      {{5.5f, 6.2f}, engine::Shape::Circle(1.6f), 0xf0a860},
  };
  // A skyline of flat blocks, taller towards the edges, with a few lit windows.
  const float heights[] = {7, 9.5f, 6, 11, 8, 5.5f, 8.5f, 10, 6.5f, 9};
  for (int i = 0; i < 10; ++i) {
    float x = -13.5f + 3.0f * static_cast<float>(i);
    float h = heights[i];
    p.push_back({{x, kGroundTop + h * 0.5f}, engine::Shape::Box({2.6f, h}), i % 2 ? 0x2a2540u : 0x30294au});
    for (int w = 0; w < 3; ++w)
      if ((i + w) % 3 != 1)
        p.push_back(
            {{x - 0.6f + 0.6f * static_cast<float>(w), kGroundTop + h - 1.2f - 1.4f * static_cast<float>(w % 2)},
             engine::Shape::Box({0.32f, 0.45f}),
             0xe8c46a});
  }
  p.push_back({{0, kGroundTop + 0.08f}, engine::Shape::Box({44, 0.16f}), 0xd98e32});
  return p;
}

std::vector<Piece> Universe() {
  std::vector<Piece> p = {
      {{0, kGroundTop - 1.05f}, engine::Shape::RoundedBox({26, 1.3f}, 0.6f), 0x2c2452},
      {{0, 2}, engine::Shape::Box({44, 26}), 0x120f2b},
      {{-7, 5}, engine::Shape::Circle(2.6f), 0x5d3f8f},
      {{-7.6f, 5.6f}, engine::Shape::Circle(1.1f), 0x7656ad},
      {{-7, 5}, engine::Shape::Capsule({7.0f, 0.3f}, engine::CapsuleDirection::Horizontal), 0x9c86d6},
      {{7.5f, 7.5f}, engine::Shape::Circle(0.9f), 0x3fa7c9},
  };
  // A scatter of stars, fixed so every fight in the chapter looks the same.
  const Vec2 stars[] = {{-12, 8},   {-9, 2},    {-4, 9},   {-2, 4}, {1, 7.5f}, {3, 2.5f},  {5, 9.5f}, {9, 4},
                        {11, 8.5f}, {12.5f, 1}, {-11, -2}, {-5, 0}, {2, -1},   {8, -0.5f}, {-1, 10}};
  for (size_t i = 0; i < std::size(stars); ++i)
    p.push_back({stars[i], engine::Shape::Circle(i % 3 ? 0.07f : 0.12f), i % 2 ? 0xd7d4f5u : 0xfff3c4u});
  // The floating arena the fight stands on.
  p.push_back({{0, kGroundTop - 0.2f}, engine::Shape::RoundedBox({24, 0.6f}, 0.3f), 0x4a3d86});
  p.push_back({{0, kGroundTop + 0.08f}, engine::Shape::Box({24, 0.16f}), 0x7ee0f0});
  return p;
}

std::vector<Piece> Forest() {
  std::vector<Piece> p = {
      {{0, kGroundTop - 1.0f}, engine::Shape::Box({44, 1.4f}), 0x1f3a22},
      {{0, 2}, engine::Shape::Box({44, 26}), 0x21402e},
      {{0, 9}, engine::Shape::Box({44, 7}), 0x2d5a3a},
  };
  const float trunks[] = {-12, -8.5f, -4, 4.5f, 8, 12};
  for (float x : trunks) {
    p.push_back({{x, 0}, engine::Shape::Capsule({0.9f, 16}), 0x3b2b22});
    p.push_back({{x, 7.2f}, engine::Shape::Circle(2.4f), 0x2f6b3c});
    p.push_back({{x + 1.2f, 6.2f}, engine::Shape::Circle(1.6f), 0x387a45});
  }
  // The dojo's gate in the middle distance.
  p.push_back({{-2.2f, -1.5f}, engine::Shape::Box({0.5f, 9.5f}), 0x8c2f2a});
  p.push_back({{2.2f, -1.5f}, engine::Shape::Box({0.5f, 9.5f}), 0x8c2f2a});
  p.push_back({{0, 3.4f}, engine::Shape::RoundedBox({6.6f, 0.55f}, 0.2f), 0xa33a31});
  p.push_back({{0, 2.4f}, engine::Shape::Box({5.2f, 0.35f}), 0x8c2f2a});
  p.push_back({{0, kGroundTop + 0.08f}, engine::Shape::Box({44, 0.16f}), 0x9bc95a});
  return p;
}

// A backdrop's picture for a card: the same pieces, the arena's width fitted to the rectangle
// (centred on the arena, a little of the floor below the ground line).
engine::Image::IconDrawer Picture(std::vector<Piece> pieces) {
  return [pieces = std::move(pieces)](engine::DrawList& list, engine::Rect r, Color) {
    const float scale = r.width / (2 * kArenaHalf.x + 2);
    const Vec2 origin{r.center().x, r.y + r.height * 0.18f - kGroundTop * scale};
    auto at = [&](Vec2 p) { return origin + p * scale; };
    // Clipped to the rectangle on the screen: the pieces run wider than the arena.
    const Vec2 a = list.transform().Apply(r.min()), b = list.transform().Apply({r.xMax(), r.yMax()});
    list.PushClipRect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    list.FillRect(r, Color::Hex(pieces.size() > 1 ? pieces[1].color : 0));
    // The foreground strip goes last: it stands in front of the arena in a fight as well.
    for (size_t i = 1; i <= pieces.size(); ++i) {
      const Piece& p = pieces[i % pieces.size()];
      const Color c = Color::Hex(p.color);
      const Vec2 centre = at(p.centre);
      const Vec2 size = p.shape.size * scale;
      switch (p.shape.kind) {
        case engine::Shape::Kind::Circle:
          list.FillCircle(centre, p.shape.radius * scale, c);
          break;
        case engine::Shape::Kind::Capsule: {
          const bool across = p.shape.direction == engine::CapsuleDirection::Horizontal;
          const float rad = (across ? size.y : size.x) * 0.5f;
          const Vec2 half = across ? Vec2{size.x * 0.5f - rad, 0} : Vec2{0, size.y * 0.5f - rad};
          list.FillCapsule(centre - half, centre + half, rad, c);
          break;
        }
        case engine::Shape::Kind::RoundedBox:
          list.FillRoundedRect({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y},
                               p.shape.radius * scale, c);
          break;
        default:
          break;
      }
    }
    list.PopClipRect();
  };
}

}  // namespace

engine::Image::IconDrawer BackdropPicture(brawlix::Background background) {
  switch (background) {
    case brawlix::Background::City:
      return Picture(City());
    case brawlix::Background::Universe:
      return Picture(Universe());
    case brawlix::Background::Forest:
      return Picture(Forest());
  }
  return nullptr;
}

brawlix::BackgroundManager* BuildBackgroundManager(engine::Transform* parent) {
  // The strip in front of the fighters draws on its own layer between the world and the UI.
  if (!engine::SortingLayers::Exists("Blocker")) engine::SortingLayers::Insert(1, "Blocker");
  auto* root = engine::GameObject::Create("Backgrounds", parent);
  auto* manager = root->AddComponent<brawlix::BackgroundManager>();
  manager->background3DList = {Backdrop(root->transform(), "City", City()),
                               Backdrop(root->transform(), "Universe", Universe()),
                               Backdrop(root->transform(), "Forest", Forest())};
  manager->backgroundList = {BackdropPicture(brawlix::Background::City), BackdropPicture(brawlix::Background::Universe),
                             BackdropPicture(brawlix::Background::Forest)};
  return manager;
}

}  // namespace content
