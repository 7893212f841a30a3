/*
 * Turns a tap on the row into a star index and switches only the fills between the last vote and
 * the new one, so curVotedIndex has to match what the row shows.
 */
#include "menus/StarVoteEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brawlix {

void StarVoteEvent::SetFill(int star, bool on) {
  engine::Transform* row = transform();
  if (star < 0 || star >= row->childCount()) return;
  engine::Transform* s = row->GetChild(star);
  if (s->childCount() > 0) s->GetChild(0)->gameObject()->SetActive(on);
}

void StarVoteEvent::SetStarsByIndex(int index) {
  if (index < 0 || index > 4 || index >= transform()->childCount()) {
    engine::Log::Warning("Something wrong! No star {}", index);
    return;
  }
  // With the vote at 4, index 1 turns fills 2, 3 and 4 off; from 1, index 3 turns 2 and 3 on.
  if (index < curVotedIndex)
    for (int k = index + 1; k <= curVotedIndex; ++k) SetFill(k, false);
  else
    for (int k = curVotedIndex + 1; k <= index; ++k) SetFill(k, true);
  curVotedIndex = index;
}

bool StarVoteEvent::ClickAction(engine::PointerEventData*, engine::GameObject* clicked) {
  if (!clicked) return true;
  // The tap may land on a star's fill: the star is the row's child at or above it.
  engine::Transform* t = clicked->transform();
  while (t && t->parent() != transform()) t = t->parent();
  if (t) SetStarsByIndex(t->GetSiblingIndex());
  return true;
}

}  // namespace brawlix
