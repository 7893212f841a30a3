#pragma once
#include <cstdint>

namespace brawlix {

// Index into the menu scene's screen list for Main..LuckyWheel. The NotInMenu* names are no
// positions: they are the display class of screens opened by reference, choosing whether the
// currency pane and the banner show while such a screen is on top.
enum class MenuScreenName : int32_t {
  Main = 0,
  Shop = 1,
  ConfirmPopUp = 2,
  SelectChapter = 3,
  SelectLevel = 4,
  MissionPopUp = 5,
  DailyReward = 6,
  LuckyWheel = 7,
  NotInMenu = 8,
  NotInMenuButShowCurrency = 9,
  NotInMenuButShowBannerAds = 10,
  NotInMenuButShowBoth = 11,
};
inline constexpr int kMenuScreenNameCount = 12;

inline const char* MenuScreenNameText(MenuScreenName n) {
  static constexpr const char* kNames[] = {"Main",
                                           "Shop",
                                           "ConfirmPopUp",
                                           "SelectChapter",
                                           "SelectLevel",
                                           "MissionPopUp",
                                           "DailyReward",
                                           "LuckyWheel",
                                           "NotInMenu",
                                           "NotInMenuButShowCurrency",
                                           "NotInMenuButShowBannerAds",
                                           "NotInMenuButShowBoth"};
  auto i = static_cast<int>(n);
  return i >= 0 && i < kMenuScreenNameCount ? kNames[i] : "";
}

}  // namespace brawlix
