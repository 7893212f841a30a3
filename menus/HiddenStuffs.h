#pragma once
// A group of alternative children of which one (or several) shows at a time: item states such
// as locked, owned, equipped. The full way parks hidden items under the container's parent; the
// simple way only switches them on and off where they are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace brawlix {

class HiddenStuffs : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> list;
  bool isStart = true;
  std::vector<engine::Ref<engine::GameObject>> currentShow;

  void SingleShow(int index, bool isSimple);
  void ExtraShow(int index);
  void SingleHide(int index);
  bool isShowing(int index) const;
  template <typename T>
  T* GetItem(int index) const {
    engine::GameObject* go = At(index);
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }

  void OnStart(bool isSimple);
  void Show(engine::GameObject* obj);
  void Hide(engine::GameObject* obj);
  void SimpleShow(engine::GameObject* obj);
  void SimpleHide(const std::vector<engine::Ref<engine::GameObject>>& objs);

 private:
  engine::GameObject* At(int index) const;
};

}  // namespace brawlix
