#include "profile/CurrencyPane.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/BannerSwitch.h"
#include "menus/MenuProfile.h"

namespace brawlix {

CurrencyPane::CurrencyPane() {
  using N = Menu_ScreenName;
  anchorMap = {{N::Main, {0.95f, 0.93f}},         {N::Shop, {0.98f, 0.855f}},
               {N::SelectChapter, {0.98f, 0.846f}}, {N::SelectLevel, {1, 0.93f}},
               {N::NotInMenuButShowCurrency, {1, 0.93f}}, {N::DailyReward, {0.95f, 0.93f}},
               {N::LuckyWheel, {1, 0.93f}},        {N::NotInMenuButShowBoth, {1, 0.93f}}};
  bannerScreenSet = {N::Shop,       N::SelectChapter,           N::SelectLevel,
                     N::LuckyWheel, N::NotInMenuButShowBannerAds, N::NotInMenuButShowBoth};
}

void CurrencyPane::Start() {
  StaticSet(PaneCurrency::Gold, -1);
  StaticSet(PaneCurrency::Diamond, -1);
}

void CurrencyPane::StaticSet(PaneCurrency currency, int amount) {
  engine::Text* t = GetTextPane(currency);
  if (!t) return;
  if (amount == -1) amount = currency == PaneCurrency::Gold ? MenuProfile::Gold() : MenuProfile::Diamond();
  t->SetText(std::to_string(amount));
}

void CurrencyPane::Relocate(Menu_ScreenName currentScene) {
  if (!paneRect) return;
  auto it = anchorMap.find(currentScene);
  if (it == anchorMap.end()) {
    paneRect->gameObject()->SetActive(false);
    return;
  }
  paneRect->SetAnchors(it->second, it->second);
  paneRect->SetAnchoredPosition({0, 0});
  paneRect->gameObject()->SetActive(true);
  StaticSet(PaneCurrency::Gold, -1);
  StaticSet(PaneCurrency::Diamond, -1);
}

void CurrencyPane::T_BannerAds(Menu_ScreenName currentScene) {
  BannerSwitch::Set(bannerScreenSet.count(currentScene) > 0);
}

bool CurrencyPane::Available(PaneCurrency currency) const {
  const auto& p = panes[static_cast<size_t>(currency)];
  return p && p->activeInHierarchy();
}

engine::Text* CurrencyPane::GetTextPane(PaneCurrency currency) const {
  return texts[static_cast<size_t>(currency)].Get();
}

}  // namespace brawlix
