/*
 * Shows a price on a label, with an icon for everything but money. Both Set overloads store the
 * currency in type before calling InnerSet, which picks the format from it, so InnerSet alone
 * reuses the last currency.
 */
#include "profile/PriceAdapter.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/ResourceManager.h"

namespace brawlix {

void PriceAdapter::Set(Currency currency, float price) {
  type = currency;
  InnerSet(price);
}

void PriceAdapter::Set(WayToEarn wayToEarn, float price) {
  // Values 0 and 1 both become currency 0; 3 and above become 2.
  type = static_cast<Currency>(std::clamp(static_cast<int>(wayToEarn), 1, 3) - 1);
  InnerSet(price);
}

void PriceAdapter::InnerSet(float price) {
  if (type == Currency::Money) {
    if (icon) icon->gameObject()->SetActive(false);
    if (textPrice) textPrice->SetText(DollarText(price) + "$");
    return;
  }
  if (icon) {
    // An earlier money price may have hidden the icon.
    icon->gameObject()->SetActive(true);
    if (ResourceManager* resources = ResourceManager::Instance())
      if (auto drawer = resources->GetCurrencyIcon(type)) icon->SetIcon(std::move(drawer));
  }
  if (textPrice) textPrice->SetText(GroupedText(price));
}

std::string PriceAdapter::DollarText(float price) {
  // Seven digits hide float noise: 0.99f prints as 0.99, while 12345678 would gain an exponent.
  std::string s = fmt::format("{:.7g}", price);
  // Plain decimal, never an exponent.
  if (s.find('e') != std::string::npos) s = fmt::format("{:.0f}", price);
  return s;
}

std::string PriceAdapter::GroupedText(float price) {
  if (!std::isfinite(price)) return "0";
  long long v = std::llround(static_cast<double>(price));
  std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when a multiple of three digits remains: 1234567 gives 1,234,567. The sign
    // stays out of digits, or -100 would become -,100.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

}  // namespace brawlix
