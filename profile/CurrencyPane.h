#pragma once
// The gold-and-diamond counter of the menu. The profile counts its labels when a balance changes;
// the screen stack places it per screen.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/Hiderton.h"
#include "profile/Currency.h"

namespace engine {
class Text;
}

namespace brawlix {

class CurrencyPane : public Hiderton<CurrencyPane> {
 public:
  // Indexed by Currency (Gold, Diamond).
  std::array<engine::Ref<engine::GameObject>, 2> panes;
  std::array<engine::Ref<engine::Text>, 2> texts;

  // The label shows amount, or the stored balance when amount is -1.
  void StaticSet(Currency currency, int amount);
  // The currency's box is shown.
  bool Available(Currency currency) const;
  engine::Text* GetTextPane(Currency currency) const;

 protected:
  void Start() override;
};

}  // namespace brawlix
