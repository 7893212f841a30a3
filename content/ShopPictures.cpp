/*
 * Turns game templates into small vector pictures for the shop, so its icons come from the same
 * shapes as the fighters and weapons. A template is built off the scene, its visible sprites are
 * flattened into coloured meshes with a 2D placement and a sort key, and the copy is destroyed.
 * Fighter and weapon shapes are cached separately, then combined per skin and weapon, and the
 * result is wrapped in a drawer that fits it to any rectangle. The shop catalogue must be loaded
 * first, because finished pictures are cached by id and not rebuilt. The caches are plain statics
 * without locks, so calls must come from one thread.
 */
#include "content/ShopPictures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "content/Fighters.h"
#include "content/Icons.h"
#include "content/PowerUpBar.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPart.h"
#include "fighters/Player.h"
#include "fighters/SkinCustomer.h"
#include "fighters/StickmanSkin.h"
#include "fighters/Weapon.h"
#include "profile/CurrencyInfo.h"
#include "profile/ResourceManager.h"
#include "profile/ShopGridItemEvent.h"

namespace content {

using engine::Affine2;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

namespace {

// One sprite's mesh, with the placement that takes it into the picture's space and the key that
// decides when it is drawn.
struct Piece {
  engine::ShapeMesh mesh;
  Affine2 place;
  Color color;
  long long order = 0;
};

// Pieces plus the box around them. The box starts inside out (lo above hi), so the first piece
// added sets both corners.
struct Picture {
  std::vector<Piece> pieces;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  // All four corners are mapped, not just two, because a rotated piece can reach furthest at any
  // of them.
  void Grow(const Piece& p) {
    Rect b = p.mesh.Bounds();
    for (Vec2 c : {b.min(), b.max(), Vec2{b.xMin(), b.yMax()}, Vec2{b.xMax(), b.yMin()}}) {
      Vec2 w = p.place.Apply(c);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
  }
  void Add(Piece p) {
    Grow(p);
    pieces.push_back(std::move(p));
  }
  // Must run after the last Add, since drawing follows the vector's order. Being stable, it keeps
  // pieces with equal keys in the order they were added.
  void Sort() {
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.order < b.order; });
  }
};

// Drops depth by mapping the origin and the two unit points and keeping x and y. An unrotated
// object at (3, 2) with scale 2 maps them to (3, 2), (5, 2) and (3, 4), which gives {2, 0, 0, 2,
// 3, 2}.
Affine2 Flat(const engine::Transform* t) {
  engine::Mat4 m = t->LocalToWorld();
  engine::Vec3 o = m.MultiplyPoint({0, 0, 0});
  engine::Vec3 x = m.MultiplyPoint({1, 0, 0});
  engine::Vec3 y = m.MultiplyPoint({0, 1, 0});
  return Affine2{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

// Shown when its own object and every parent up to the root (which is kept off) are on.
bool Shown(const engine::GameObject* go, const engine::GameObject* root) {
  for (const engine::GameObject* g = go; g && g != root; g = g->Parent())
    if (!g->activeSelf()) return false;
  return true;
}

// Packs the sorting layer above bit 40 and the order into bits 20 to 39, leaving the low 20 bits
// for a piece's sequence number. Adding 2^19 keeps negative orders positive within their field: -3
// becomes 524285, still below 0 at 524288.
long long Order(const engine::SpriteRenderer* sr) {
  return (static_cast<long long>(sr->sortingLayerValue()) << 40) +
         (static_cast<long long>(sr->sortingOrder() + (1 << 19)) << 20);
}

// The skins share most of their shapes (limbs, heads, weapons in hand): each distinct shape is
// tessellated once, not once per picture.
engine::ShapeMesh MeshOf(const engine::Shape& shape) {
  static std::vector<std::pair<engine::Shape, engine::ShapeMesh>> meshes;
  // A linear search by shape equality; the caller gets its own copy of the mesh, so growing the
  // vector later cannot disturb it.
  for (const auto& [known, mesh] : meshes)
    if (known == shape) return mesh;
  engine::ShapeMesh mesh;
  shape.Tessellate(mesh, 32);
  meshes.emplace_back(shape, mesh);
  return mesh;
}

// The shapes of an object tree, with `place` mapping the root's world to the picture.
void Collect(engine::GameObject* root, const Affine2& place, int orderShift, Picture& out) {
  // The root was switched off by Build, so inactive objects are asked for too and Shown does the
  // filtering.
  for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (!Shown(sr->gameObject(), root) || sr->color.a <= 0) continue;
    Piece p;
    p.mesh = MeshOf(sr->shape());
    if (p.mesh.empty()) continue;
    // Read right to left: the flip mirrors the shape about its own origin, then the object's
    // transform places it, then the caller's placement applies.
    p.place = place * Flat(sr->transform()) * Affine2::Scale({sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f});
    p.color = sr->color;
    // The count of pieces so far breaks ties between sprites with the same layer and order, so
    // they keep the order in which they were found.
    p.order = Order(sr) + (static_cast<long long>(orderShift) << 20) + static_cast<long long>(out.pieces.size());
    out.Add(std::move(p));
  }
}

// A copy of a template built off the scene and never woken; the caller throws it away.
engine::GameObject* Build(const std::function<engine::GameObject*()>& make) {
  engine::GameObject* root = nullptr;
  {
    engine::BuildScope scope;
    root = make();
    // Switched off while the build scope is still open, so the copy is already inactive when the
    // scope ends.
    if (root) root->SetActive(false);
  }
  return root;
}

// What a weapon template contributes to pictures and to the hit scale. The defaults stand when no
// template is found.
struct WeaponShapes {
  std::shared_ptr<Picture> picture;  // in the hand's frame
  bool overHand = false;
  float hitScale = 1;
};

// Id 0 counts as no weapon, and so does an id outside the catalogue. With 13 weapons, ids 1 to 12
// give a record and the rest give null.
const brawlix::WeaponInfo* ShopWeapon(int weaponId) {
  const auto& weapons = brawlix::ShopGridItemEvent::shopInfo.weapons;
  return weaponId > 0 && weaponId < static_cast<int>(weapons.size()) ? &weapons[static_cast<size_t>(weaponId)]
                                                                     : nullptr;
}

// Builds each type once. A type without a template is cached as well, with an empty picture and a
// hit scale of 1. The returned reference stays valid because adding to a std::map does not move
// its entries.
const WeaponShapes& WeaponOfType(int type) {
  static std::map<int, WeaponShapes> cache;
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  WeaponShapes shapes;
  shapes.picture = std::make_shared<Picture>();
  RegisterWeaponTemplates();
  if (const engine::Template* t = engine::Templates::Find(WeaponTemplateName(type))) {
    engine::GameObject* root = Build([t] { return engine::Instantiate(*t, nullptr); });
    if (root) {
      if (auto* w = root->GetComponent<brawlix::Weapon>()) {
        shapes.overHand = w->drawOverHand;
        shapes.hitScale = w->damageScale;
      }
      Collect(root, Affine2::Identity(), 0, *shapes.picture);
      engine::Destroy(root);
    }
  }
  shapes.picture->Sort();
  return cache.emplace(type, std::move(shapes)).first->second;
}

// A bare fighter, with the placement of each hand and the sorting order of its fill, which is what
// FighterPicture needs to add a weapon later without rebuilding the fighter.
struct FighterShapes {
  std::shared_ptr<Picture> picture;
  Affine2 hands[2];
  int handOrder[2] = {0, 0};
};

const FighterShapes& FighterOfSkin(int skinId) {
  static std::map<int, FighterShapes> cache;
  auto it = cache.find(skinId);
  if (it != cache.end()) return it->second;
  FighterShapes shapes;
  shapes.picture = std::make_shared<Picture>();
  RegisterFighterTemplates();
  // An id out of range shows the nearest valid skin, though it is cached under the id that was
  // asked for.
  auto skin = static_cast<brawlix::StickmanSkin>(std::clamp(skinId, 0, brawlix::kStickmanSkinCount - 1));
  engine::GameObject* root = Build([skin] { return BuildPlayer(nullptr, skin); });
  if (root) {
    // The skin's first accessory, as a new fighter may wear it.
    if (auto* customer = root->GetComponent<brawlix::SkinCustomer>())
      if (!customer->accessories.empty() && customer->accessories[0]) customer->accessories[0]->SetActive(true);
    // Has to follow the switching on of the accessory, since Collect leaves out objects that are
    // off.
    Collect(root, Affine2::Identity(), 0, *shapes.picture);
    if (auto* player = root->GetComponent<brawlix::Player>())
      for (int h = 0; h < 2; ++h)
        if (brawlix::BodyPart* hand = player->GetHand(static_cast<brawlix::Hand>(h))) {
          shapes.hands[h] = Flat(hand->transform());
          if (auto* fill = hand->GetComponent<engine::SpriteRenderer>()) shapes.handOrder[h] = fill->sortingOrder();
        }
    engine::Destroy(root);
  }
  shapes.picture->Sort();
  return cache.emplace(skinId, std::move(shapes)).first->second;
}

// The drawer shares ownership of the picture, so it can be kept and called for as long as needed.
engine::Image::IconDrawer Draw(std::shared_ptr<const Picture> picture, float margin = 0.06f) {
  return [picture, margin](DrawList& dl, Rect r, Color tint) {
    if (!picture || picture->pieces.empty()) return;
    const Vec2 size{picture->hi.x - picture->lo.x, picture->hi.y - picture->lo.y};
    if (size.x <= 0 || size.y <= 0) return;
    // Takes the tighter of the two fits and leaves the margin on both sides. A 2 by 4 picture in a
    // 100 by 100 rectangle gets min(50, 25) * 0.88 = 22 and is drawn 44 by 88.
    const float scale = std::min(r.width / size.x, r.height / size.y) * (1 - 2 * margin);
    const Vec2 mid{(picture->lo.x + picture->hi.x) / 2, (picture->lo.y + picture->hi.y) / 2};
    // Right to left: the picture's middle moves to the origin, is scaled, goes to the rectangle's
    // centre, and then takes the draw list's current transform.
    const Affine2 fit = dl.transform() * Affine2::Translate(r.center()) * Affine2::Scale({scale, scale}) *
                        Affine2::Translate({-mid.x, -mid.y});
    for (const Piece& p : picture->pieces)
      dl.AddMesh(p.mesh, fit * p.place,
                 Color(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a));
  };
}

}  // namespace

engine::Image::IconDrawer FighterPicture(int skinId, int weaponId) {
  static std::map<std::pair<int, int>, std::shared_ptr<const Picture>> cache;
  auto key = std::make_pair(skinId, weaponId);
  if (auto it = cache.find(key); it != cache.end()) return Draw(it->second);
  const FighterShapes& fighter = FighterOfSkin(skinId);
  // A copy, because the cached bare fighter is shared by every weapon drawn with this skin.
  auto picture = std::make_shared<Picture>(*fighter.picture);
  if (const brawlix::WeaponInfo* weapon = ShopWeapon(weaponId)) {
    const WeaponShapes& shapes = WeaponOfType(static_cast<int>(weapon->weaponType));
    // Right hand first; a pair has one in each.
    for (int h : {1, 0}) {
      if (h == 0 && weapon->usingNumber != 2) continue;
      // One step above the hand's fill for a weapon drawn over the hand, two below otherwise: a
      // hand at order 10 puts the weapon at 11 or 8.
      const int order = fighter.handOrder[h] + (shapes.overHand ? 1 : -2);
      for (Piece p : shapes.picture->pieces) {
        p.place = fighter.hands[h] * p.place;
        // The weapon's own sorting orders are replaced. Its pieces arrive already sorted and the
        // growing piece count numbers them, so they keep their order among themselves.
        p.order = (static_cast<long long>(order + (1 << 19)) << 20) + static_cast<long long>(picture->pieces.size());
        picture->Add(std::move(p));
      }
    }
    picture->Sort();
  }
  cache.emplace(key, picture);
  return Draw(picture);
}

engine::Image::IconDrawer WeaponPicture(int weaponId) {
  const brawlix::WeaponInfo* weapon = ShopWeapon(weaponId);
  // An empty drawer for id 0 or an unknown weapon; nothing is cached for it.
  if (!weapon) return {};
  static std::map<int, std::shared_ptr<const Picture>> cache;
  if (auto it = cache.find(weaponId); it != cache.end()) return Draw(it->second);
  const WeaponShapes& shapes = WeaponOfType(static_cast<int>(weapon->weaponType));
  auto picture = std::make_shared<Picture>(*shapes.picture);
  // The shift is taken before the loop because Add widens the picture's box. A weapon 1 wide moves
  // by 1.1, one 4 wide by 3.8, so wide pairs overlap slightly. The loop reads the cached single
  // weapon, not the picture it is appending to.
  if (weapon->usingNumber == 2) {
    // A pair: the second one beside the first.
    const float gap = (picture->hi.x - picture->lo.x) * 0.9f + 0.2f;
    for (Piece p : shapes.picture->pieces) {
      p.place = Affine2::Translate({gap, 0}) * p.place;
      p.order += 1;
      picture->Add(std::move(p));
    }
    picture->Sort();
  }
  cache.emplace(weaponId, picture);
  return Draw(picture, 0.1f);
}

// Reads the damage scale from the weapon's template, so the first call for a type may build it. No
// weapon gives 1.
float WeaponHitScale(int weaponId) {
  const brawlix::WeaponInfo* weapon = ShopWeapon(weaponId);
  return weapon ? WeaponOfType(static_cast<int>(weapon->weaponType)).hitScale : 1.0f;
}

engine::Image::IconDrawer PowerUpPicture(int powerUpId) { return PowerUpIcon(powerUpId); }

engine::Image::IconDrawer CurrencyPicture(const brawlix::CurrencyInfo& pack) {
  if (pack.wayToEarn == brawlix::WayToEarn::StandAlone) {
    // No ads: a screen crossed out.
    return [](DrawList& dl, Rect r, Color c) {
      const float s = std::min(r.width, r.height);
      const Vec2 m = r.center();
      dl.FillRoundedRect({m.x - s * 0.4f, m.y - s * 0.28f, s * 0.8f, s * 0.56f}, s * 0.08f, Color::Hex(0x3d8bff));
      dl.FillRoundedRect({m.x - s * 0.33f, m.y - s * 0.21f, s * 0.66f, s * 0.42f}, s * 0.05f, Color::Hex(0x141a29));
      dl.Line({m.x - s * 0.42f, m.y - s * 0.4f}, {m.x + s * 0.42f, m.y + s * 0.4f}, s * 0.09f, Color::Hex(0xf0484f));
      (void)c;
    };
  }
  // Gold packs (bought with diamonds) show coins, diamond packs gems; bigger packs more of them.
  const bool gold = pack.wayToEarn == brawlix::WayToEarn::Diamond;
  // A pack of 700 or more shows three icons, one of 300 to 699 two, and a smaller one a single
  // icon.
  const int count = std::clamp(pack.sellAmount >= 5000 || pack.sellAmount >= 700 ? 3
                               : pack.sellAmount >= 300                          ? 2
                                                                                 : 1,
                               1, 3);
  engine::Image::IconDrawer one = gold ? CoinIcon(Color::Hex(0xd9921c)) : engine::Image::IconDrawer(GemIcon);
  const Color color = gold ? Color::Hex(0xffc83d) : Color::Hex(0x49d6f0);
  return [one, count, color](DrawList& dl, Rect r, Color) {
    const float s = std::min(r.width, r.height) * (count == 1 ? 0.8f : 0.6f);
    const Vec2 m = r.center();
    // Row count - 1 holds the centres as fractions of the rectangle's size, measured from its
    // middle; the loop reads only the first count entries of that row.
    const Vec2 at[3][3] = {{{0, 0}}, {{-0.22f, -0.1f}, {0.22f, 0.1f}}, {{-0.28f, -0.14f}, {0.28f, -0.14f}, {0, 0.16f}}};
    for (int i = 0; i < count; ++i) {
      const Vec2 c{m.x + at[count - 1][i].x * r.width, m.y + at[count - 1][i].y * r.height};
      one(dl, {c.x - s / 2, c.y - s / 2, s, s}, color);
    }
  };
}

// Rebuilds the lists from the catalogue as it stands at the call, so an entry's position matches
// its shop id. A null manager is ignored.
void FillShopPictures(brawlix::ResourceManager* resources) {
  if (!resources) return;
  const brawlix::ShopInfo& shop = brawlix::ShopGridItemEvent::shopInfo;
  // Four lists, indexed 0 weapons, 1 skins, 2 power-ups, 3 currencies. Assigning drops earlier
  // contents, so a second call does not append duplicates.
  resources->shopAvatarList.assign(4, {});
  for (size_t i = 0; i < shop.weapons.size(); ++i) {
    const int id = static_cast<int>(i);
    // Weapon 0 has no picture of its own, so the bare first fighter stands in for it.
    resources->shopAvatarList[0].sprites.push_back(id == 0 ? FighterPicture(0, 0) : WeaponPicture(id));
  }
  for (size_t i = 0; i < shop.skins.size(); ++i)
    resources->shopAvatarList[1].sprites.push_back(FighterPicture(static_cast<int>(i), 0));
  for (size_t i = 0; i < shop.powerUps.size(); ++i)
    resources->shopAvatarList[2].sprites.push_back(PowerUpPicture(static_cast<int>(i)));
  for (const brawlix::CurrencyInfo& pack : shop.currencies)
    resources->shopAvatarList[3].sprites.push_back(CurrencyPicture(pack));
  // One empty entry per weapon, which keeps the shadow list the same length as the weapon list.
  resources->shopShadowList.assign(shop.weapons.size(), {});
  resources->currencyIcons = {CoinIcon(Color::Hex(0xd9921c)), engine::Image::IconDrawer(GemIcon)};
}

}  // namespace content
