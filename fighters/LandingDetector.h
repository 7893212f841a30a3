#pragma once
// The landing zone of a lifted fighter: the first body in it switches the fighter to floating.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace brawlix {

class Puppeteer;

class LandingDetector : public engine::Component {
 public:
  engine::Ref<Puppeteer> puppeteer;

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace brawlix
