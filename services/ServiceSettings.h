#pragma once
// Configuration values of the build for the outside services: the ad service's key and ad unit
// ids and the address the banner's connectivity probe fetches. Read from the shipped resource
// "Services/Settings"; the defaults below are the local services' own.
#include <string>

namespace brawlix {

struct ServiceSettings {
  std::string sdkKey = "local";
  std::string adUnitIdInter = "0000000000000001";
  std::string adUnitIdReward = "0000000000000002";
  std::string bannerAdUnitID = "0000000000000003";
  std::string probeUrl = "https://example.com/";

  static ServiceSettings& Current();
  // Reads the shipped settings; on a bad file (too large included) logs the file and field and
  // keeps the defaults.
  static void Load();
  // Reads settings text: false with `error` naming the file and the field.
  static bool Parse(const std::string& text, const std::string& file, ServiceSettings& out, std::string& error);
};

}  // namespace brawlix
