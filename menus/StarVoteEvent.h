#pragma once
// The rating prompt's row of five stars: a tap lights every star up to the tapped one.
#include "engine/core/Object.h"
#include "menus/EventHolder.h"

namespace brawlix {

class UIScreen;

class StarVoteEvent : public EventHolder {
 public:
  int32_t curVotedIndex = 4;
  engine::Ref<UIScreen> rateUs;

  void SetToFiveStars() { SetStarsByIndex(4); }
  // Indexes outside 0..4 (or beyond the row) are ignored.
  void SetStarsByIndex(int index);
  bool ClickAction(engine::PointerEventData* e, engine::GameObject* clicked) override;

 private:
  void SetFill(int star, bool on);
};

}  // namespace brawlix
