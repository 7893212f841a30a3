#pragma once
// A price label: a dollar price as "0.99$" without an icon, a gold or diamond price as a whole
// number with thousands separators beside the currency's icon.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "profile/Currency.h"
#include "profile/WayToEarn.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brawlix {

class PriceAdapter : public engine::Component {
 public:
  engine::Ref<engine::Text> textPrice;
  Currency type = Currency::Gold;
  engine::Ref<engine::Image> icon;

  void Set(Currency currency, float price);
  // Available and Gold show gold, Diamond diamonds, every other way a dollar price.
  void Set(WayToEarn wayToEarn, float price);
  void InnerSet(float price);

  // "0.99$"-style text: plain decimal, at most seven significant digits.
  static std::string DollarText(float price);
  // "{0:n0}": nearest whole number, a comma between each group of three digits.
  static std::string GroupedText(float price);
};

}  // namespace brawlix
