/*
 * Builds the fight's boost panel, gives its time text and bar to a controller, and leaves the
 * panel hidden. The controller sits under `services`, apart from the panel under `canvas`. The
 * lose screen's result line is joined later through the controller's static instance, so the
 * controller has to be built before that line is attached.
 */
#include "content/TrainingBoost.h"

#include <string>

#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/TrainingBoostController.h"

namespace content {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

// The boost panel's lines: bold and left-aligned, with a tight shadow.
engine::Text* Label(RectTransform* rt, const std::string& s, float size, Color c) {
  return AddLabel(rt, s, size, c, engine::TextAnchor::MiddleLeft, true,
                  engine::TextShadow{{0, -2}, Color(0, 0, 0, 0.5f)});
}

}  // namespace

brawlix::TrainingBoostController* BuildTrainingBoost(engine::Transform* services, engine::Transform* canvas) {
  auto* boost =
      engine::GameObject::Create("Training Boost", services)->AddComponent<brawlix::TrainingBoostController>();
  // Authored: the time as text and as a bar.
  boost->showType = brawlix::TrainingBoostController::ShowType::Both;
  RectTransform* panel = Node("Boost", canvas, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {380, 96});
  auto* bg = panel->gameObject()->AddComponent<engine::Image>();
  bg->SetColor(Color(0.08f, 0.09f, 0.14f, 0.7f));
  bg->SetRoundedRect(22);
  // Neither the panel nor its bar takes pointer hits, so input over them can reach what lies
  // behind.
  bg->SetRaycastTarget(false);
  Label(Node("Title", panel->transform(), {0, 1}, {0, 1}, {0, 1}, {20, -6}, {200, 44}), "BOOST", 30,
        Color::Hex(0xff9a4a));
  boost->timeText =
      Label(Node("Time", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -6}, {130, 44}), "", 32, Color::White());
  // The 340 wide track leaves 20 units at each side of the 380 wide panel.
  RectTransform* track = Node("Track", panel->transform(), {0, 0}, {0, 0}, {0, 0.5f}, {20, 27}, {340, 22});
  auto* trackImg = track->gameObject()->AddComponent<engine::Image>();
  trackImg->SetColor(Color(1, 1, 1, 0.15f));
  trackImg->SetRoundedRect(11);
  trackImg->SetRaycastTarget(false);
  // Scaled from its left edge as the time runs down.
  RectTransform* bar = Node("Bar", panel->transform(), {0, 0}, {0, 0}, {0, 0.5f}, {20, 27}, {340, 22});
  // The fill has the track's exact rectangle and is created after it; change both together or a
  // full bar won't cover its track.
  auto* barImg = bar->gameObject()->AddComponent<engine::Image>();
  barImg->SetColor(Color::Hex(0xff7a2e));
  barImg->SetRoundedRect(11);
  barImg->SetRaycastTarget(false);
  boost->healthBar = bar->gameObject();
  // The bar's parent is the whole display: it shows only while a boost is stored.
  panel->gameObject()->SetActive(false);
  return boost;
}

void AttachBoosterBonus(RectTransform* loseCard) {
  auto* boost = brawlix::TrainingBoostController::Instance();
  // With no controller or no card, nothing is created.
  if (!boost || !loseCard) return;
  auto* line = Label(
      Node("Booster Bonus", loseCard->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {1100, 70}), "",
      44, Color::Hex(0xff9a4a));
  // Label aligns left for the panel, while this line is centred on the card.
  line->SetAlignment(engine::TextAnchor::MiddleCenter);
  line->gameObject()->SetActive(false);
  boost->boosterBonusTxt = line;
}

}  // namespace content
