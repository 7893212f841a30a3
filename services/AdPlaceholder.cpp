/*
 * Builds a full-screen simulated ad in code and reports once whether it was watched. Open lays out
 * the canvas and sets the countdown, Update runs it down and reveals the close button, and both
 * buttons end in Finish, which destroys the canvas and calls the callback.
 */
#include "services/AdPlaceholder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ServiceUi.h"

namespace brawlix {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;
using namespace service_ui;

namespace {
constexpr Color kBackdrop = Color::Hex(0x10131c);
constexpr Color kCard = Color::Hex(0x1f2535);
constexpr Color kAccent = Color::Hex(0x3fa7ff);
constexpr Color kMuted = Color::Hex(0x8d97ad);
constexpr Color kGrey = Color::Hex(0x4a5266);
}  // namespace

AdPlaceholder* AdPlaceholder::Open(bool rewarded, std::function<void(bool watched)> closed) {
  engine::Canvas* canvas = Overlay("Ad Placeholder", 1000);
  engine::Transform* root = canvas->transform();
  auto* self = canvas->gameObject()->AddComponent<AdPlaceholder>();
  self->rewarded_ = rewarded;
  self->left_ = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  self->closed_ = std::move(closed);

  // The backdrop takes every tap, so nothing behind the ad reacts.
  Fill(Node("Backdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), kBackdrop);
  engine::RectTransform* card = Node("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1100, 560});
  Fill(card, kCard)->SetRoundedRect(36);
  AddLabel(Node("Title", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 90}),
           rewarded ? "Rewarded video" : "Advertisement", 72, Color::White(), TextAnchor::MiddleCenter, true);
  AddLabel(Node("Note", card->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {-80, 60}),
           rewarded ? "Watch to the end to earn your reward" : "A short break between fights", 34, kMuted);
  engine::RectTransform* count = Node("Countdown", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 120});
  self->countdown_ = AddLabel(count, "", 96, kAccent, TextAnchor::MiddleCenter, true);

  // The buttons hold a plain pointer to the component. They sit under the same canvas object that
  // Finish destroys, so they go together with it.
  self->close_ = MakeButton("Close", root, {1, 1}, {-110, -90}, {150, 110}, "X", kAccent, [self] { self->Close(); });
  self->close_->gameObject()->SetActive(false);
  MakeButton("Early Close", root, {0, 1}, {170, -90}, {260, 100}, rewarded ? "Skip" : "Close", kGrey,
             [self] { self->CloseEarly(); });
  // Called once by hand so that the countdown label has its text before the first regular update.
  self->Update();
  return self;
}

void AdPlaceholder::Update() {
  // Once the outcome is given, a late frame must not touch the labels or the button again.
  if (done_) return;
  left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime());
  if (left_ > 0) {
    // Rounded up, so 2.3 seconds left reads 3 and 0.2 reads 1; a 0 is never displayed because this
    // branch needs time left.
    countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left_))));
  } else {
    countdown_->SetText(rewarded_ ? "Reward earned" : "");
    if (!close_->gameObject()->activeSelf()) close_->gameObject()->SetActive(true);
  }
}

void AdPlaceholder::Close() {
  if (canClose()) Finish(true);
}

// The early button stays usable after the countdown and then counts as watched: with 1.5 seconds
// left it reports false, with 0 it reports true.
void AdPlaceholder::CloseEarly() { Finish(canClose()); }

void AdPlaceholder::Finish(bool watched) {
  if (done_) return;
  done_ = true;
  // The callback is moved to a local before the object is destroyed and runs last, so it does not
  // depend on this component any more and may safely open another ad.
  auto closed = std::move(closed_);
  engine::Destroy(gameObject());
  if (closed) closed(watched);
}

}  // namespace brawlix
