/*
 * Makes objects of a list visible by index. The first show runs OnStart, which hides the whole
 * list once; later shows skip that. A single show first clears what is visible, found through
 * currentShow on the simple path and through the container's children on the full one, while an
 * extra show leaves the others alone. An index outside the list gives null, and then nothing new
 * is shown.
 */
#include "menus/HiddenStuffs.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace brawlix {

engine::GameObject* HiddenStuffs::At(int index) const {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get() : nullptr;
}

void HiddenStuffs::OnStart(bool isSimple) {
  if (!isStart) return;
  isStart = false;
  gameObject()->SetActive(true);
  for (auto& o : list) {
    if (!o) continue;
    if (isSimple)
      o->SetActive(false);
    else
      Hide(o.Get());
  }
}

void HiddenStuffs::Show(engine::GameObject* obj) {
  if (!obj) return;
  obj->transform()->SetParent(transform(), false);
  if (std::find(currentShow.begin(), currentShow.end(), engine::Ref<engine::GameObject>(obj)) == currentShow.end())
    currentShow.emplace_back(obj);
  obj->SetActive(true);
}

void HiddenStuffs::Hide(engine::GameObject* obj) {
  if (!obj) return;
  // Moving the object out of the container is what ends the loop in SingleShow: each Hide lowers
  // the child count by one.
  obj->transform()->SetParent(transform()->parent(), false);
  obj->SetActive(false);
  std::erase(currentShow, engine::Ref<engine::GameObject>(obj));
}

void HiddenStuffs::SimpleShow(engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(true);
  currentShow.emplace_back(obj);
}

void HiddenStuffs::SimpleHide(const std::vector<engine::Ref<engine::GameObject>>& objs) {
  // objs may be currentShow itself, as in SingleShow. Looping over a copy keeps the iteration
  // valid if switching an object off changes that list.
  auto copy = objs;
  for (auto& o : copy)
    if (o) o->SetActive(false);
  currentShow.clear();
}

void HiddenStuffs::SingleShow(int index, bool isSimple) {
  OnStart(isSimple);
  if (isSimple) {
    SimpleHide(currentShow);
    SimpleShow(At(index));
    return;
  }
  // Everything under the container goes, items outside the list too.
  while (transform()->childCount() > 0) Hide(transform()->GetChild(0)->gameObject());
  Show(At(index));
}

void HiddenStuffs::ExtraShow(int index) {
  OnStart(false);
  Show(At(index));
}

void HiddenStuffs::SingleHide(int index) { Hide(At(index)); }

bool HiddenStuffs::isShowing(int index) const {
  engine::GameObject* go = At(index);
  return go && go->activeSelf();
}

}  // namespace brawlix
