/*
 * Plays the part of an ad network on the local machine for interstitial, rewarded and banner ads.
 * Both full-screen formats share Load and Show, which reach the right events through the member
 * pointers in the slot's format. A load marks its unit ready, a show uses that up, and the outcome
 * comes from the service script or, in a window, from the player closing a placeholder. Answers
 * travel through ServiceQueue with a liveness token, so they are dropped once the service is
 * destroyed. The banner has its own small state, loaded and visible, and the strip is on screen
 * while both hold.
 */
#include "services/LocalAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "services/AdPlaceholder.h"
#include "services/BannerStrip.h"
#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"

namespace brawlix {

// Takes the bare int that the failure events carry; a number outside the listed cases reads as
// "Unspecified".
const char* AdErrorCodeName(int code) {
  switch (static_cast<AdErrorCode>(code)) {
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::Timeout:
      return "NetworkTimeout";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::DisplayFailed:
      return "DisplayFailed";
    default:
      return "Unspecified";
  }
}

LocalAdService::LocalAdService(ServiceScript& script, bool windowed) : script_(script), windowed_(windowed) {}

LocalAdService::~LocalAdService() {
  *alive_ = false;
  if (!engine::Runtime::Exists()) return;  // at exit the objects went with the runtime
  if (placeholder_) engine::Destroy(placeholder_->gameObject());
  if (strip_) engine::Destroy(strip_->gameObject());
}

void LocalAdService::Log(const std::string& name, const std::string& unit) {
  calls_.push_back({name, unit, engine::Time::realtimeSinceStartup(), engine::Time::time()});
  // Bounded: a session that fails every load for hours keeps only its recent history.
  if (calls_.size() > 4096) calls_.erase(calls_.begin(), calls_.begin() + 2048);
}

std::vector<LocalAdService::Call> LocalAdService::CallsNamed(const std::string& name) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

void LocalAdService::Initialize(const std::string& sdkKey) {
  // Only the fact that a key was given is logged, not the key itself.
  Log("init", sdkKey.empty() ? std::string() : "key");
  ServiceStep step = script_.Next("ads.init");
  // A scripted failure ends here with a warning, and the initialized event is not raised.
  if (step.reply == ServiceReply::Fail) {
    engine::Log::Warning("Local ad service: initialisation failed (scripted)");
    return;
  }
  ServiceQueue::Deliver(step, kInitDelay, alive_, [this] { initialized.Invoke(); });
}

// The format's kind builds both the logged name and the script key: "interstitial" gives
// "load_interstitial" and "ads.load_interstitial". The queued answers hold the slot by reference,
// which works because the slots are members and the answers are tied to alive_.
void LocalAdService::Load(AdSlot& slot, const std::string& unit) {
  const std::string call = std::string("load_") + slot.format.kind;
  Log(call, unit);
  ServiceStep step = script_.Next("ads." + call);
  if (step.reply == ServiceReply::Fail)
    ServiceQueue::Deliver(step, kLoadDelay, alive_, [this, &slot, unit] {
      slot.ready[unit] = false;
      (this->*slot.format.loadFailed).Invoke(unit, static_cast<int>(AdErrorCode::NoFill));
    });
  else
    ServiceQueue::Deliver(step, kLoadDelay, alive_, [this, &slot, unit] {
      // Set before the event, so a handler that asks at once whether the ad is ready, or shows it,
      // gets the new state.
      slot.ready[unit] = true;
      (this->*slot.format.loaded).Invoke(unit);
    });
}

// Looks up with find, so asking about a unit that was never loaded gives false and adds no entry.
bool LocalAdService::IsReady(const AdSlot& slot, const std::string& unit) {
  auto it = slot.ready.find(unit);
  return it != slot.ready.end() && it->second;
}

void LocalAdService::LoadInterstitial(const std::string& unit) { Load(inter_, unit); }
bool LocalAdService::IsInterstitialReady(const std::string& unit) const { return IsReady(inter_, unit); }
void LocalAdService::ShowInterstitial(const std::string& unit) { Show(inter_, unit); }
void LocalAdService::LoadRewardedAd(const std::string& unit) { Load(reward_, unit); }
bool LocalAdService::IsRewardedAdReady(const std::string& unit) const { return IsReady(reward_, unit); }
void LocalAdService::ShowRewardedAd(const std::string& unit) { Show(reward_, unit); }

// Ends in one of three ways: refused, played by the player in a placeholder, or played as the
// script says. The event references taken here are members of this service, so each queued use of
// them needs the liveness check.
void LocalAdService::Show(AdSlot& slot, const std::string& unit) {
  const std::string call = std::string("show_") + slot.format.kind;
  Log(call, unit);
  const bool rewarded = slot.format.rewarded;
  auto& displayFailed = this->*slot.format.displayFailed;
  auto& displayed = this->*slot.format.displayed;
  auto& hidden = this->*slot.format.hidden;
  // There is one placeholder for both formats, so an open interstitial also blocks a rewarded ad.
  // Being busy takes precedence over not being loaded when the code is chosen.
  if (!slot.ready[unit] || placeholder_) {
    // Nothing loaded, or a full-screen ad is already up: the service says so, as real ones do.
    const int code = placeholder_ ? static_cast<int>(AdErrorCode::FullscreenAdAlreadyShowing)
                                  : static_cast<int>(AdErrorCode::DisplayFailed);
    // Sent through the queue rather than raised here, as the other failures are.
    ServiceQueue::Post(0, [unit, code, &displayFailed, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) displayFailed.Invoke(unit, code);
    });
    return;
  }
  // Cleared whatever comes next, so a show that the script makes fail also needs a fresh load.
  slot.ready[unit] = false;  // an ad plays once

  if (windowed_ && !script_.Scripted("ads." + call)) {
    // The player decides: close after the countdown earns the reward, the early close does not.
    placeholder_ = AdPlaceholder::Open(
        rewarded, [this, rewarded, unit, &hidden, alive = std::weak_ptr<bool>(alive_)](bool watched) {
          if (alive.expired()) return;
          // Emptied before the events, so a handler that shows another ad straight away is not
          // refused with FullscreenAdAlreadyShowing.
          placeholder_ = {};
          // The reward is raised before the close, so code that settles up in the hidden handler
          // already knows of it.
          if (rewarded && watched) rewardReceived.Invoke(unit);
          hidden.Invoke(unit);
        });
    displayed.Invoke(unit);
    return;
  }

  ServiceStep step = script_.Next("ads." + call);
  std::weak_ptr<bool> alive = alive_;
  auto displayedNow = [&] { displayed.Invoke(unit); };
  switch (step.reply) {
    case ServiceReply::Fail:
      ServiceQueue::Deliver(step, 0.1, alive, [unit, &displayFailed] {
        displayFailed.Invoke(unit, static_cast<int>(AdErrorCode::DisplayFailed));
      });
      return;
    // The ad appears and no close or reward follows, which tests how the game copes with a silent
    // network.
    case ServiceReply::Never:
      displayedNow();
      return;
    case ServiceReply::Early:
      displayedNow();
      // Closed at half the normal time, 0.5 s by default, with no reward.
      ServiceQueue::Deliver(step, kShowDelay * 0.5, alive, [unit, &hidden] { hidden.Invoke(unit); });
      return;
    case ServiceReply::RewardAfterClose:
      displayedNow();
      ServiceQueue::Deliver(step, kShowDelay, alive, [unit, &hidden] { hidden.Invoke(unit); });
      // The reward must land half a second after the close. With after below 0 the time is 1.0 +
      // 0.5 = 1.5 s; a scripted 3 gives 3.5 s. The time is already in the step, hence the default
      // delay of 0.
      ServiceQueue::Deliver({ServiceReply::Answer, (step.after >= 0 ? step.after : kShowDelay) + 0.5}, 0, alive,
                            [this, unit] { rewardReceived.Invoke(unit); });
      return;
    default:
      // Watched to the end (twice: the service repeats both events).
      displayedNow();
      ServiceQueue::Deliver(step, kShowDelay, alive, [this, rewarded, unit, &hidden] {
        if (rewarded) rewardReceived.Invoke(unit);
        hidden.Invoke(unit);
      });
      return;
  }
}

void LocalAdService::CreateBanner(const std::string& unit) {
  Log("create_banner", unit);
  ++bannersCreated_;
  // One banner is kept: creating another replaces the unit that later loads and events name.
  bannerUnit_ = unit;
  LoadBanner();
}

void LocalAdService::LoadBanner() {
  Log("load_banner", bannerUnit_);
  ServiceStep step = script_.Next("ads.load_banner");
  if (step.reply == ServiceReply::Fail) {
    // A failed load also takes down a strip that was showing. By default the next answer comes
    // about 30.5 s later: the 30 s retry wait and then the 0.5 s load delay.
    ServiceQueue::Deliver(step, kLoadDelay, alive_, [this] {
      bannerLoaded_ = false;
      UpdateStrip();
      bannerLoadFailed.Invoke(bannerUnit_, static_cast<int>(AdErrorCode::NoFill));
      // Banners keep trying by themselves, as real ones refresh.
      ServiceQueue::Post(kBannerRetry, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) LoadBanner();
      });
    });
    return;
  }
  ServiceQueue::Deliver(step, kLoadDelay, alive_, [this] {
    bannerLoaded_ = true;
    UpdateStrip();
    bannerLoaded.Invoke(bannerUnit_);
  });
}

void LocalAdService::SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
  bannerParameters_[key] = value;
}

void LocalAdService::SetBannerBackgroundColor(const std::string&, engine::Color) {}

void LocalAdService::ShowBanner(const std::string& unit) {
  Log("show_banner", unit);
  // May be set before the banner has loaded. The strip then appears when the load succeeds,
  // because BannerVisible needs both flags.
  bannerVisible_ = true;
  UpdateStrip();
}

void LocalAdService::HideBanner(const std::string& unit) {
  Log("hide_banner", unit);
  bannerVisible_ = false;
  UpdateStrip();
}

void LocalAdService::UpdateStrip() {
  if (!windowed_) return;
  // Created on first need and then reused; the second check covers a Create that returned nothing.
  if (!strip_) strip_ = BannerStrip::Create();
  if (strip_) strip_->SetShown(BannerVisible());
}

}  // namespace brawlix
