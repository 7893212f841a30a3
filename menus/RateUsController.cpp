/*
 * Keeps the play count and the rated flag in PlayerPersistentData, so both the decision to ask and
 * the one-time prize are settled there and not by state in this object.
 */
#include "menus/RateUsController.h"

#include "engine/platform/Device.h"
#include "menus/PopUpEvent.h"
#include "menus/UIConfigManager.h"
#include "menus/UIScreen.h"
#include "profile/PlayerPersistentData.h"

#ifndef BRAWLIX_STORE_URL
#define BRAWLIX_STORE_URL ""
#endif

namespace brawlix {

std::string RateUsController::StoreUrl() { return BRAWLIX_STORE_URL; }

void RateUsController::CheckShow(bool isShowingInterAds) {
  const int count = PlayerPersistentData::PlayCountSinceLastRateUs() + 1;
  PlayerPersistentData::SetPlayCountSinceLastRateUs(count);
  // The count is stored before this test, so a game that ends under an interstitial still counts:
  // at 4 nothing opens, and the next call without one sees 5 and asks.
  if (PlayerPersistentData::HasRated() || isShowingInterAds || count <= 3) return;
  if (auto* config = UIConfigManager::Instance()) config->ConfigRateUs();
  if (auto* pop = PopUpEvent::Instance(); pop && rateUs) pop->OnOpenClick(rateUs.Get());
  PlayerPersistentData::SetPlayCountSinceLastRateUs(0);
}

void RateUsController::Rate() {
  engine::Device::OpenURL(StoreUrl());
  if (PlayerPersistentData::HasRated()) return;
  // Marked first: a second tap, or a crash between the two writes, can never pay twice.
  PlayerPersistentData::SetHasRated(true);
  if (UIConfigManager::Prized()) PlayerPersistentData::Earn(Currency::Gold, RATE_PRIZE);
}

}  // namespace brawlix
