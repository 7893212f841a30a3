#pragma once

namespace brawlix {

// Key names shared by the profile's readers.
struct PersistentData {
  static constexpr const char* Gold = "Gold";
  static constexpr const char* Diamond = "Diamond";
  static constexpr const char* FirstTime = "FirstTime";
  static constexpr const char* Background = "Background";
  static constexpr const char* SettingOption = "SettingOption";
};

}  // namespace brawlix
