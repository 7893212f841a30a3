#pragma once
// Opens the reward-failed pop-up of TravelerRefs with its back button bound to close only it.
namespace brawlix {

class UIScreen;

class RewardFailedPopUp {
 public:
  // False when the scene has no such pop-up (logged).
  static bool Open();
  static void Close(UIScreen* popUp);
};

}  // namespace brawlix
