#pragma once
// Varies a fighter template's look when it is created: three groups of sprites get the colours of
// one of the skin's schemes, drawn at random, and one random accessory is shown.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "fighters/SkinScheme.h"
#include "fighters/StickmanSkin.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace brawlix {

class SkinCustomSO;

class SkinCustomer : public engine::Component {
 public:
  StickmanSkin skin = StickmanSkin::Classic;
  std::shared_ptr<const SkinCustomSO> skinCustomSO;
  std::vector<engine::Ref<engine::SpriteRenderer>> colorGroup1;
  std::vector<engine::Ref<engine::SpriteRenderer>> colorGroup2;
  std::vector<engine::Ref<engine::SpriteRenderer>> colorGroup3;
  // Optional extras, authored inactive; exactly one is shown.
  std::vector<engine::Ref<engine::GameObject>> accessories;

  // What creation chose (nothing before, or when the skin has no scheme; -1 without accessories).
  const std::optional<SkinScheme>& AppliedScheme() const { return applied_; }
  int ShownAccessory() const { return shownAccessory_; }

 protected:
  // Runs before the limbs remember their colours, so a hit's tint fades back to the scheme.
  void Awake() override;

 private:
  std::optional<SkinScheme> applied_;
  int shownAccessory_ = -1;
};

}  // namespace brawlix
