/*
 * Draws one weapon or skin card and carries out its purchase, equipping and choice. Set fills in
 * the texts and picks the child that stands for the item's state; ShowOnly switches to that child
 * and Extra adds the locker or border beside it. Ownership and the item in use are kept in
 * PlayerPersistentData, while the card remembers only whether it is chosen. BuyItem and
 * OnPurchasedCompletely store the result without redrawing, and Refresh brings the card back in
 * line with the profile.
 */
#include "menus/EquipableItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/HiddenStuffs.h"
#include "profile/PlayerPersistentData.h"
#include "profile/Showroom.h"
#include "profile/WeaponInfo.h"

namespace brawlix {

void EquipableItem::ShowOnly(HiddenIndex index) {
  if (hider) hider->SingleShow(static_cast<int>(index), true);
  // The border belongs to the choice, not to the state.
  if (chosen_) Extra(HiddenIndex::Border);
}

// Adds a child to those already showing. One that is active is skipped, so it is not handed to
// SimpleShow twice, and an index past the list or an empty slot does nothing.
void EquipableItem::Extra(HiddenIndex index) {
  if (!hider) return;
  auto i = static_cast<size_t>(index);
  if (i < hider->list.size() && hider->list[i] && !hider->list[i]->activeSelf())
    hider->SimpleShow(hider->list[i].Get());
}

void EquipableItem::Hide(HiddenIndex index) {
  if (!hider) return;
  auto i = static_cast<size_t>(index);
  if (i < hider->list.size() && hider->list[i]) hider->list[i]->SetActive(false);
}

void EquipableItem::Set(std::shared_ptr<const EquipableInfo> item, bool isOwned) {
  ShopItem::Set(item);
  if (!item) return;
  if (textStats) {
    std::string stats;
    // A weapon with id 0 enters neither branch, so its stats stay empty and the card reads "No
    // bonus". For other weapons the hit scale becomes a bonus over 1: a scale of 1.5 passes 0.5 to
    // BonusText. With no weaponHitScale installed the bonus is 0.
    if (auto* weapon = dynamic_cast<const WeaponInfo*>(item.get()); weapon && weapon->id != 0) {
      const float hit = weaponHitScale ? weaponHitScale(weapon->id) : 1.0f;
      stats = BonusText(hit - 1, 0);
      stats += std::string(stats.empty() ? "" : ", ") + (weapon->usingNumber == 2 ? "2 hands" : "1 hand");
    } else if (!dynamic_cast<const WeaponInfo*>(item.get())) {
      stats = BonusText(item->damageScaleUp, item->healthScaleUp);
    }
    textStats->SetText(stats.empty() ? "No bonus" : stats);
  }
  if (textRarity) {
    static const char* kNames[] = {"", "Common", "Rare", "Epic"};
    static const engine::Color kColors[] = {engine::Color::Hex(0x9aa6c4), engine::Color::Hex(0xb8c4de),
                                            engine::Color::Hex(0x49d6f0), engine::Color::Hex(0xc79bff)};
    // The clamp keeps the index inside both four-entry tables: a group of 5 is shown as 3, "Epic",
    // and group 0 has an empty name.
    const int group = std::clamp(static_cast<int>(item->group), 0, 3);
    textRarity->SetText(kNames[group]);
    textRarity->SetColor(kColors[group]);
  }
  // Switched off before any state is picked, because only the priced and ads cases call
  // CheckAdsOption. Without this, a card redrawn as owned would keep the option from its earlier
  // state.
  if (adsOption) adsOption->SetActive(false);
  if (isOwned) {
    ShowOnly(HiddenIndex::EquipButton);
    return;
  }
  switch (item->wayToEarn) {
    case WayToEarn::Available:
      ShowOnly(HiddenIndex::EquipButton);
      return;
    case WayToEarn::Gold:
    case WayToEarn::Diamond:
    case WayToEarn::Money:
      ShowOnly(HiddenIndex::BuyButton);
      CheckAdsOption();
      break;
    case WayToEarn::Ads:
      ShowOnly(HiddenIndex::AdsButton);
      CheckAdsOption();
      break;
    case WayToEarn::PassLevel:
      ShowOnly(HiddenIndex::PassLevelText);
      break;
    case WayToEarn::StandAlone:
      // StandAlone has no button or text of its own, so whatever was showing is hidden and the
      // locker is added alone.
      if (hider) hider->SimpleHide(hider->currentShow);
      break;
  }
  // Only the cases that break get here: an owned or Available item has already returned and
  // carries no locker.
  Extra(HiddenIndex::Locker);
}

void EquipableItem::SetComplexAvatar(engine::Image::IconDrawer avatar, engine::Image::IconDrawer shadow,
                                     engine::Vec2 posOffset, float rot, float scale, float shadowRot,
                                     float shadowScale) {
  // Without an avatar the image is hidden and the shadow is left as it was.
  if (!avatar) {
    if (avatarImg) avatarImg->gameObject()->SetActive(false);
    return;
  }
  SetAvatar(std::move(avatar));
  if (avatarImg) {
    if (auto* rt = engine::RectTransform::Of(avatarImg->gameObject())) rt->SetAnchoredPosition(posOffset);
    avatarImg->transform()->SetLocalEulerAngles({0, 0, rot});
    avatarImg->transform()->SetLocalScale({scale, scale, 1});
  }
  if (shadowImg) {
    // Visibility is taken from the drawer before the next line moves it away; tested afterwards,
    // it could read as empty.
    shadowImg->gameObject()->SetActive(static_cast<bool>(shadow));
    if (shadow) shadowImg->SetIcon(std::move(shadow));
    shadowImg->transform()->SetLocalEulerAngles({0, 0, shadowRot});
    shadowImg->transform()->SetLocalScale({shadowScale, shadowScale, 1});
  }
}

bool EquipableItem::BuyItem() {
  if (!info) return false;
  // A stale confirmation must not charge for an item already owned.
  if (PlayerPersistentData::HasShopItem(Type(), ID())) return false;
  Currency currency{};
  if (!PaidIn(GetWayToEarn(), currency) || currency == Currency::Money) {
    // No weapon or skin is sold in the store: nothing to pay with, so nothing is given.
    engine::Log::Warning("Something wrong! '{}' is not sold for gold or diamonds", info->name);
    return false;
  }
  // Opened before the charge so that the spending and the ownership are saved by the same Commit.
  // The return on a failed Spend leaves without committing.
  engine::Prefs::Transaction purchase;
  if (!PlayerPersistentData::Spend(currency, static_cast<int>(Price()))) {
    engine::Log::Info("Not enough {} for '{}'", currency == Currency::Gold ? "gold" : "diamonds", info->name);
    return false;
  }
  PlayerPersistentData::SetShopItem(Type(), ID(), true, true);
  if (!purchase.Commit()) {
    engine::Log::Error("The purchase of '{}' could not be saved; nothing was charged", info->name);
    return false;
  }
  return true;
}

// Stores the same ownership as BuyItem but spends no gold or diamonds and does not check whether
// the item is already owned.
bool EquipableItem::OnPurchasedCompletely() {
  if (!info) return false;
  PlayerPersistentData::SetShopItem(Type(), ID(), true, true);
  return true;
}

void EquipableItem::OnUsed() {
  if (!info) return;
  PlayerPersistentData::SetUsedItem(Type(), ID());
  ShowOnly(HiddenIndex::EquippedText);
  // Only a weapon other than id 0 has a shadow while equipped; for a skin it is switched off.
  if (shadowImg) shadowImg->gameObject()->SetActive(Type() == LoadingItem::Weapon && ID() != 0);
}

// Changes the look of the card only; the used item stored in the profile is not touched.
void EquipableItem::OnUnused() {
  ShowOnly(HiddenIndex::EquipButton);
  if (Type() == LoadingItem::Weapon && shadowImg) shadowImg->gameObject()->SetActive(false);
}

void EquipableItem::OnChosen() {
  chosen_ = true;
  Extra(HiddenIndex::Border);
  const EquipableInfo* item = Equipable();
  ShowroomController* showrooms = ShowroomController::Instance();
  if (!item || !showrooms) return;
  const std::string stats = textStats ? textStats->text() : std::string();
  if (Type() == LoadingItem::Skin) {
    showrooms->Show(1, Type(), ID(), item->name, item->damageScaleUp, item->healthScaleUp, item->description, stats,
                    skinOffset, 0, 0.8f);
  } else if (auto* weapon = dynamic_cast<const WeaponInfo*>(item)) {
    // The bonus the fight gives: the weapon's own hit, as on its card.
    // Rounded to a tenth of a percent: 1.15 as a float is a hair under it.
    const float damage = weapon->id == 0  ? 0.0f
                         : weaponHitScale ? std::round((weaponHitScale(weapon->id) - 1) * 1000) / 1000
                                          : item->damageScaleUp;
    // Weapons go to index 0 and skins to index 1. For a hit scale of 1.15, the float gives about
    // 149.99998 thousandths, which rounds to 150 and is passed on as 0.15. Weapon 0 passes 0, and
    // without weaponHitScale the item's own damageScaleUp is used.
    showrooms->Show(0, Type(), ID(), item->name, damage, item->healthScaleUp, item->description, stats,
                    {weapon->showOffsetX, weapon->showOffsetY}, weapon->showRot, weapon->showScale);
  }
}

void EquipableItem::OnUnchosen() {
  chosen_ = false;
  Hide(HiddenIndex::Border);
}

// Only redraws the card as owned; the caller has to have stored the ownership, or the next Refresh
// undoes this.
void EquipableItem::OnRewarded() { ShowOnly(HiddenIndex::EquipButton); }

void EquipableItem::Refresh() {
  auto item = std::dynamic_pointer_cast<const EquipableInfo>(info);
  if (!item) return;
  Set(item, PlayerPersistentData::HasShopItem(item->type, item->id));
  // Has to follow Set, which knows about ownership but not use and would put the equip button
  // back.
  if (PlayerPersistentData::GetUsedItem(item->type) == item->id) ShowOnly(HiddenIndex::EquippedText);
}

}  // namespace brawlix
