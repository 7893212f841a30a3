/*
 * Turns its own object off at the first contact, before calling the puppeteer, so later contacts
 * do nothing.
 */
#include "fighters/LandingDetector.h"

#include "engine/core/GameObject.h"
#include "fighters/Puppeteer.h"

namespace brawlix {

void LandingDetector::OnTriggerEnter2D(engine::Collider2D*) {
  if (!gameObject()->activeInHierarchy()) return;
  gameObject()->SetActive(false);
  if (puppeteer) puppeteer->MakeFloating();
}

}  // namespace brawlix
