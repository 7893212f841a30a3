#include "engine/physics/ContactPairs.h"

#include <algorithm>
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace engine {

ContactPairs::ContactPairs() {
  slots_.resize(512);  // a few fighters' worth of touching pairs before it ever grows
  mask_ = slots_.size() - 1;
}

size_t ContactPairs::Home(const Collider2D* a, const Collider2D* b) const {
  // Addresses only place entries; nothing is ever visited in slot order. Pairs of colliders
  // already freed are still looked up by address, so nothing here may touch them.
  auto x = reinterpret_cast<std::uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
  auto y = reinterpret_cast<std::uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full;
  std::uint64_t h = x ^ (y >> 7) ^ (y << 29);
  h ^= h >> 31;
  return static_cast<size_t>(h) & mask_;
}

ContactPair* ContactPairs::Find(const Collider2D* a, const Collider2D* b) {
  for (size_t i = Home(a, b);; i = (i + 1) & mask_) {
    ContactPair& s = slots_[i];
    if (!s.a) return nullptr;
    if (s.a == a && s.b == b) return &s;
  }
}

ContactPair& ContactPairs::Insert(Collider2D* a, Collider2D* b, bool& added) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  for (size_t i = Home(a, b);; i = (i + 1) & mask_) {
    ContactPair& s = slots_[i];
    if (!s.a) {
      s = ContactPair{};
      s.a = a;
      s.b = b;
      s.serialA = a->serial();
      s.serialB = b->serial();
      ++count_;
      added = true;
      return s;
    }
    if (s.a == a && s.b == b) {
      added = false;
      return s;
    }
  }
}

void ContactPairs::Erase(const Collider2D* a, const Collider2D* b) {
  size_t i = Home(a, b);
  for (;; i = (i + 1) & mask_) {
    if (!slots_[i].a) return;
    if (slots_[i].a == a && slots_[i].b == b) break;
  }
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  for (size_t j = i;;) {
    j = (j + 1) & mask_;
    if (!slots_[j].a) break;
    size_t k = Home(slots_[j].a, slots_[j].b);
    bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = ContactPair{};
  --count_;
}

void ContactPairs::CollectWith(const Collider2D* c, std::vector<ContactPair>& out) const {
  size_t first = out.size();
  for (const ContactPair& s : slots_)
    if (s.a && (s.a == c || s.b == c)) out.push_back(s);
  // Slots follow addresses; callers get the pairs in creation order instead.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const ContactPair& x, const ContactPair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  });
}

void ContactPairs::Grow() {
  std::vector<ContactPair> old;
  old.swap(slots_);
  slots_.resize(old.size() * 2);
  mask_ = slots_.size() - 1;
  // Entries move as they are: a side may already be freed, so neither is touched.
  for (const ContactPair& s : old) {
    if (!s.a) continue;
    size_t i = Home(s.a, s.b);
    while (slots_[i].a) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

}  // namespace engine
