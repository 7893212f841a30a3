/*
 * Forwards the start of a collision to the linked Throwing, if one is set.
 */
#include "fighters/ThrowingContact.h"

#include "fighters/Throwing.h"

namespace brawlix {

void ThrowingContact::OnCollisionEnter2D(const engine::Collision2D&) {
  if (throwing) throwing->OnThrownContact();
}

}  // namespace brawlix
