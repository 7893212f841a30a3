#pragma once
// Holds a fighter before the fight: a pulsing lift until it reaches its landing zone, then it
// hangs on spring strings and bobs up and down until the strings are cut.
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "fighters/PuppetConfig.h"

namespace engine {
class Rigidbody2D;
class SpringJoint2D;
class Transform;
}  // namespace engine

namespace brawlix {

class Puppeteer : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> head;
  engine::Ref<engine::Transform> body;
  std::vector<engine::Ref<engine::SpringJoint2D>> puppetString;
  std::shared_ptr<PuppetConfig> config;
  float time = 0;
  float upValue = 4;
  float downValue = 3;
  float upDur = 0.8f;
  float downDur = 0.8f;
  float delay = 0.1f;
  float springValue = 2;
  engine::AnimationCurve upEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve downEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void MakeFloating();
  // One rise, then (after delay) one fall, then again; the first rise goes higher and slower.
  void Test(bool firstTime);
  void Stop();
  void Use();

 protected:
  void FixedUpdate() override;
};

}  // namespace brawlix
