#pragma once
// The shop catalogue file, "Shop Info" in assets/Resources, read into the profile's records.
#include <string>

#include "profile/ShopInfo.h"

namespace content {

inline constexpr const char* kShopInfoFile = "Shop Info";

// Reads and checks the catalogue: a missing field, a wrong type, an enumeration out of range, a
// negative price, a dollar price with more than two decimals, an id that is not its position or
// is repeated, a weapon or skin sold for money (the shop has no store product for one) fails
// with a DataError naming the file, the entry and the field.
brawlix::ShopInfo LoadShopCatalog();
// The same checks on the catalogue's text in hand.
brawlix::ShopInfo ShopCatalogFromText(const std::string& text);
// Gives ShopGridItemEvent its reader, so ShopGridItemEvent::LoadJson works from the game layer.
void InstallShopCatalogReader();
// The reader, and the catalogue loaded unless one is: every scene that starts a fight calls it,
// so the skins' bonuses hold when a fight starts without the menu. Throws DataError on a bad file.
void EnsureShopCatalog();

}  // namespace content
