#include "content/ShopCatalog.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "content/JsonFields.h"
#include "fighters/StickmanSkin.h"
#include "fighters/WeaponType.h"
#include "profile/ShopGridItemEvent.h"

namespace content {
namespace {

using brawlix::LoadingItem;
using brawlix::WayToEarn;

// WeaponType values a shop entry may make: the eleven listed types plus the shuriken (12) and
// nunchaku (13) templates.
constexpr int kLastWeaponTemplate = brawlix::kWeaponTypeCount + 2;
// Ownership strings hold 26 positions when first written; the packs' strings 4 and 8.
constexpr int kMaxItemsOfAKind = 26;
constexpr int kMaxCurrencyProducts = 8;
constexpr float kMaxPrice = 10000000;

bool IsDollarPrice(WayToEarn w) { return w == WayToEarn::Money || w == WayToEarn::StandAlone; }

void ReadItem(const JsonFields& f, brawlix::ShopItemInfo& item, size_t index, LoadingItem kind, const char* array) {
  item.id = f.Int("id");
  if (item.id != static_cast<int>(index))
    f.Fail("id",
           "must equal its position " + std::to_string(index) + " in '" + array + "', not " + std::to_string(item.id));
  item.isActive = f.Bool("isActive");
  item.type = static_cast<LoadingItem>(f.Enum("type", 0, 3));
  if (item.type != kind)
    f.Fail("type", "must be " + std::to_string(static_cast<int>(kind)) + " (" + brawlix::LoadingItemName(kind) +
                       ") in '" + array + "', not " + std::to_string(static_cast<int>(item.type)));
  item.name = f.String("name");
  item.price = f.FloatIn("price", 0, kMaxPrice);
  item.numberOfAds = f.IntAtLeast("numberOfAds", 0);
  item.description = f.String("description");
  item.wayToEarn = static_cast<WayToEarn>(f.Enum("wayToEarn", 0, 6));
  item.spineName = f.String("spineName");

  double price = f.json().at("price").get<double>();
  if (IsDollarPrice(item.wayToEarn)) {
    // Store ids carry the price in cents, so a dollar price must be whole cents.
    double cents = price * 100;
    if (std::fabs(cents - std::round(cents)) > 1e-6) f.Fail("price", "must have at most two decimals for dollars");
    // Checked in whole cents: 1e-9 has "two decimals" within the rounding and would sell for 0.
    if (std::round(cents) < 1) f.Fail("price", "must be at least 0.01 for a store purchase");
  } else if (item.wayToEarn == WayToEarn::Gold || item.wayToEarn == WayToEarn::Diamond) {
    if (price != std::floor(price)) f.Fail("price", "must be a whole number of gold or diamonds");
  }
  // The shop grants a weapon or skin "bought" for money without any store purchase.
  if (IsDollarPrice(item.wayToEarn) && (kind == LoadingItem::Weapon || kind == LoadingItem::Skin))
    f.Fail("wayToEarn", "must not be a store purchase for a weapon or skin (there is no store product for it)");
  if (item.wayToEarn == WayToEarn::Ads && item.numberOfAds < 1)
    f.Fail("numberOfAds", "must be at least 1 for an item earned by ads");
}

void ReadEquipable(const JsonFields& f, brawlix::EquipableInfo& item) {
  item.group = static_cast<brawlix::EquipableGroup>(f.Enum("group", 0, 3));
  item.generation = f.IntAtLeast("generation", 0);
  item.damageScaleUp = f.FloatIn("damageScaleUp", 0, 10);
  item.healthScaleUp = f.FloatIn("healthScaleUp", 0, 10);
}

// Both limits are inclusive. When they are equal the message names one number, so the power-ups
// read "must hold 4 entries" instead of "4 to 4".
std::vector<JsonFields> Entries(const JsonFields& top, const char* array, size_t least, size_t most) {
  std::vector<JsonFields> entries = top.Entries(array);
  if (entries.size() < least || entries.size() > most)
    top.Fail(array,
             "must hold " +
                 (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                 " entries, not " + std::to_string(entries.size()));
  // This runs before ReadItem compares ids with positions, so a copied entry is reported as a
  // repeat and not as a wrong position.
  JsonFields::RequireUnique(entries, "id");
  return entries;
}

// An entry holds the members every item has, the equipment's when `equipable`, and its kind's own:
// a key nobody reads is a typo, refused as the level files refuse one.
void OnlyItemFields(const JsonFields& f, bool equipable, std::initializer_list<std::string_view> own) {
  constexpr std::string_view kItem[] = {"id",          "isActive",    "type",      "name",     "price",
                                        "numberOfAds", "description", "wayToEarn", "spineName"};
  constexpr std::string_view kEquipable[] = {"group", "generation", "damageScaleUp", "healthScaleUp"};
  for (auto it = f.json().begin(); it != f.json().end(); ++it) {
    const std::string& key = it.key();
    bool known = false;
    for (std::string_view k : kItem) known = known || key == k;
    if (equipable)
      for (std::string_view k : kEquipable) known = known || key == k;
    for (std::string_view k : own) known = known || key == k;
    if (!known) f.Fail(key.c_str(), "is not a field of this record");
  }
}

brawlix::ShopInfo ReadCatalog(const nlohmann::json& j) {
  JsonFields top(j, std::string("Resources/") + kShopInfoFile + ".json");
  top.OnlyFields({"weapons", "skins", "powerUps", "currencies"});
  brawlix::ShopInfo info;

  auto weapons = Entries(top, "weapons", 1, kMaxItemsOfAKind);
  for (size_t i = 0; i < weapons.size(); ++i) {
    const JsonFields& f = weapons[i];
    OnlyItemFields(f, true,
                   {"weaponType", "usingNumber", "avtOffsetX", "avtOffsetY", "avtRot", "avtScale", "showOffsetX",
                    "showOffsetY", "showRot", "showScale", "shadowRot", "shadowScale"});
    brawlix::WeaponInfo& w = info.weapons.emplace_back();
    ReadItem(f, w, i, LoadingItem::Weapon, "weapons");
    ReadEquipable(f, w);
    w.weaponType = static_cast<brawlix::WeaponType>(f.Enum("weaponType", 0, kLastWeaponTemplate));
    w.usingNumber = f.Enum("usingNumber", 1, 2);
    w.avtOffsetX = f.Float("avtOffsetX");
    w.avtOffsetY = f.Float("avtOffsetY");
    w.avtRot = f.Float("avtRot");
    w.avtScale = f.FloatIn("avtScale", 0.01f, 100);
    w.showOffsetX = f.Float("showOffsetX");
    w.showOffsetY = f.Float("showOffsetY");
    w.showRot = f.Float("showRot");
    w.showScale = f.FloatIn("showScale", 0.01f, 100);
    w.shadowRot = f.Float("shadowRot");
    w.shadowScale = f.FloatIn("shadowScale", 0.01f, 100);
  }

  // A skin is a fighter template: no more skins than templates.
  auto skins = Entries(top, "skins", 1, brawlix::kStickmanSkinCount);
  for (size_t i = 0; i < skins.size(); ++i) {
    OnlyItemFields(skins[i], true, {});
    brawlix::SkinInfo& s = info.skins.emplace_back();
    ReadItem(skins[i], s, i, LoadingItem::Skin, "skins");
    ReadEquipable(skins[i], s);
  }

  auto powerUps = Entries(top, "powerUps", 4, 4);
  for (size_t i = 0; i < powerUps.size(); ++i) {
    OnlyItemFields(powerUps[i], false, {"sellAmount"});
    brawlix::PowerUpInfo& p = info.powerUps.emplace_back();
    ReadItem(powerUps[i], p, i, LoadingItem::PowerUp, "powerUps");
    p.sellAmount = powerUps[i].IntAtLeast("sellAmount", 1);
  }

  auto currencies = Entries(top, "currencies", 0, kMaxCurrencyProducts);
  std::map<std::string, size_t> products;
  for (size_t i = 0; i < currencies.size(); ++i) {
    const JsonFields& f = currencies[i];
    OnlyItemFields(f, false, {"sellAmount", "buyOneTime"});
    brawlix::CurrencyInfo& c = info.currencies.emplace_back();
    ReadItem(f, c, i, LoadingItem::Currency, "currencies");
    c.sellAmount = f.IntAtLeast("sellAmount", 0);
    c.buyOneTime = f.Bool("buyOneTime");
    if (!IsDollarPrice(c.wayToEarn)) continue;
    // The name becomes a store product id: keep it to what stores accept, and one product per id.
    bool plain = !c.name.empty();
    for (char ch : c.name) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '_');
    if (!plain) f.Fail("name", "may hold only letters, digits, blanks and '_' in a store product");
    auto [it, fresh] = products.emplace(c.GetIAPKey(), i);
    if (!fresh)
      f.Fail("name",
             "gives the store product id " + it->first + " of 'currencies[" + std::to_string(it->second) + "]'");
  }
  return info;
}

}  // namespace

brawlix::ShopInfo LoadShopCatalog() { return ReadCatalog(LoadJsonData(kShopInfoFile)); }

brawlix::ShopInfo ShopCatalogFromText(const std::string& text) {
  return ReadCatalog(ParseJsonData(text, std::string("Resources/") + kShopInfoFile + ".json"));
}

void InstallShopCatalogReader() { brawlix::ShopGridItemEvent::catalogLoader = LoadShopCatalog; }

void EnsureShopCatalog() {
  InstallShopCatalogReader();
  // A bad file stops the scene here, like a bad tuning file: the fight is not built half-dressed.
  if (!brawlix::ShopGridItemEvent::IsLoaded()) brawlix::ShopGridItemEvent::SetShopInfo(LoadShopCatalog());
}

}  // namespace content
