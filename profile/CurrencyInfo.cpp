#include "profile/CurrencyInfo.h"

#include <cctype>
#include <cmath>

namespace brawlix {

std::string CurrencyInfo::GetIAPKey() const { return IAPKey(name, price); }

std::string CurrencyInfo::IAPKey(const std::string& name, float price) {
  std::string key = "vorelo_brawlix_";
  for (char c : name)
    if (!std::isspace(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Cents rounded from the price, so 4.99 (4.98999977 as a float) is 499, never 498.
  long long cents = std::llround(static_cast<double>(price) * 100.0);
  key += price < 1 ? "_0" : "_";
  key += std::to_string(cents);
  return key;
}

}  // namespace brawlix
