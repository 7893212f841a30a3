/*
 * Counts finished games, opens the rating pop-up when one is due and handles the tap on rate. The
 * count and the rated mark are kept in the player's profile.
 */
#include "menus/RateUsController.h"

#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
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
  PlayerPersistentData::SetPlayCountSinceLastRateUs(PlayerPersistentData::PlayCountSinceLastRateUs() + 1);
  ShowIfDue(isShowingInterAds);
}

void RateUsController::ShowIfDue(bool isShowingInterAds) {
  const int count = PlayerPersistentData::PlayCountSinceLastRateUs();
  // CheckShow has already added this game, so a stored 3 becomes 4 and passes. An interstitial
  // leaves the count alone, so the request is put off to a later check, not lost.
  if (PlayerPersistentData::HasRated() || isShowingInterAds || count <= 3) return;
  if (auto* config = UIConfigManager::Instance()) config->ConfigRateUs();
  if (auto* pop = PopUpEvent::Instance(); pop && rateUs) pop->OnOpenClick(rateUs.Get());
  PlayerPersistentData::SetPlayCountSinceLastRateUs(0);
}

void RateUsController::Rate() {
  engine::Device::OpenURL(StoreUrl());
  // The store page opens on every tap, but a player already marked as rated gets no further prize.
  if (PlayerPersistentData::HasRated()) return;
  // The mark and the prize are one commit: a second tap or a kill can never pay twice, nor lose it.
  engine::Prefs::Transaction reward;
  PlayerPersistentData::SetHasRated(true);
  if (UIConfigManager::Prized()) PlayerPersistentData::Earn(Currency::Gold, RATE_PRIZE);
  reward.Commit();
}

}  // namespace brawlix
