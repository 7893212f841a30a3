/*
 * Keeps the menu's balance labels and their box in step with the profile and the current screen.
 * The constructor fills two tables, one with an anchor per screen and one with the banner screens;
 * Relocate and ShowsBanner look the screen up in them. Labels are written through StaticSet, which
 * Start calls once per currency to show the stored balances.
 */
#include "profile/CurrencyPane.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/PlayerPersistentData.h"

namespace brawlix {

namespace {
bool IsShownKind(Currency c) { return c == Currency::Gold || c == Currency::Diamond; }
}  // namespace

CurrencyPane::CurrencyPane() {
  using N = MenuScreenName;
  // A screen left out of this map hides the pane. NotInMenuButShowBannerAds is only in the banner
  // set below, so it shows the banner without the balances.
  anchorMap = {{N::Main, {0.95f, 0.93f}},
               {N::Shop, {0.98f, 0.855f}},
               {N::SelectChapter, {0.98f, 0.846f}},
               {N::SelectLevel, {1, 0.93f}},
               {N::NotInMenuButShowCurrency, {1, 0.93f}},
               {N::DailyReward, {0.95f, 0.93f}},
               {N::LuckyWheel, {1, 0.93f}},
               {N::NotInMenuButShowBoth, {1, 0.93f}}};
  bannerScreenSet = {
      N::Shop, N::SelectChapter, N::SelectLevel, N::LuckyWheel, N::NotInMenuButShowBannerAds, N::NotInMenuButShowBoth};
}

void CurrencyPane::Start() {
  StaticSet(Currency::Gold, -1);
  StaticSet(Currency::Diamond, -1);
}

void CurrencyPane::StaticSet(Currency currency, int amount) {
  engine::Text* label = GetTextPane(currency);
  if (!label) return;
  label->SetText(std::to_string(amount == -1 ? PlayerPersistentData::GetCurrency(currency) : amount));
}

bool CurrencyPane::Available(Currency currency) const {
  // Tested before the index is used: Money is 2 and would lie past the end of the two-element
  // arrays.
  if (!IsShownKind(currency)) return false;
  const auto& pane = panes[static_cast<size_t>(currency)];
  return pane && pane->activeInHierarchy();
}

engine::Text* CurrencyPane::GetTextPane(Currency currency) const {
  return IsShownKind(currency) ? texts[static_cast<size_t>(currency)].Get() : nullptr;
}

void CurrencyPane::Relocate(MenuScreenName currentScene) {
  if (!paneRect) return;
  auto it = anchorMap.find(currentScene);
  if (it == anchorMap.end()) {
    paneRect->gameObject()->SetActive(false);
    return;
  }
  // Both anchors get the same point, so the pane does not stretch with its parent, and the zero
  // offset below puts it exactly there.
  paneRect->SetAnchors(it->second, it->second);
  paneRect->SetAnchoredPosition({0, 0});
  paneRect->gameObject()->SetActive(true);
}

bool CurrencyPane::ShowsBanner(MenuScreenName currentScene) const { return bannerScreenSet.count(currentScene) > 0; }

}  // namespace brawlix
