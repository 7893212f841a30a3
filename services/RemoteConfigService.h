#pragma once
// The remote configuration service: a fetch, the status of the last one, activation of the
// fetched values and their reading as text.
#include <functional>
#include <optional>
#include <string>

namespace brawlix {

// How the fetch task ended.
enum class FetchOutcome { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  // When a throttled fetch may run again, as "HH:MM:SS" of the local clock.
  std::string throttledEndTime;
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
  virtual FetchInfo Info() const = 0;
  // Makes the fetched values the ones GetValue reads.
  virtual void Activate() = 0;
  // The active value as text; empty when the key is not held.
  virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

}  // namespace brawlix
