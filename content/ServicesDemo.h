#pragma once
// The "services-demo" scene: buttons that ask for a rewarded ad, an interstitial, the banner and
// a store purchase through the facades, with the outcome written on screen, so the local services'
// placeholder ad, banner strip and store dialog can be looked at and driven in a window.

namespace content {

void RegisterServicesDemo();

}  // namespace content
