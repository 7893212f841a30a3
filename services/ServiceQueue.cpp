/*
 * Holds the services' answers as functions until they are drained. Post gives an item a due time,
 * PostAfterSceneChange ties it to the current count of scene loads, and Drain runs the items whose
 * condition is met. Deliver turns a scripted step into these calls or runs the answer at once. The
 * shared state has no lock, so all calls belong on one thread.
 */
#include "services/ServiceQueue.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunEnd.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace brawlix {
namespace {

struct Item {
  ServiceQueue::Token token = 0;
  double due = 0;
  long long afterLoad = -1;  // >= 0: waits for a scene load after this count
  std::function<void()> fn;
};

// Clear empties only the items. Tokens keep counting up, so a token kept from an earlier run
// cannot match a newer item.
struct State {
  std::vector<Item> items;
  ServiceQueue::Token next = 1;
  long long loads = 0;
  bool subscribed = false;
};

State& S() {
  static State s;
  return s;
}
// A dead run's answers must not reach the next one. The scene-load subscription stays: the
// scene manager's event outlives runtimes too.
const engine::ResetAtRunEnd resetItems{&ServiceQueue::Clear};

void OnSceneLoaded(engine::Scene*) { ++S().loads; }

// The flag keeps the handler attached once; a second subscription would count each load twice.
void Subscribe() {
  if (S().subscribed) return;
  S().subscribed = true;
  engine::SceneManager::sceneLoaded() += engine::Delegate<void(engine::Scene*)>(&OnSceneLoaded);
}

double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

ServiceQueue::Token ServiceQueue::Post(double delaySeconds, std::function<void()> fn) {
  Subscribe();
  Item it;
  it.token = S().next++;
  it.due = Now() + std::max(0.0, delaySeconds);
  it.fn = std::move(fn);
  S().items.push_back(std::move(it));
  return S().items.back().token;
}

ServiceQueue::Token ServiceQueue::PostAfterSceneChange(std::function<void()> fn) {
  Subscribe();
  Item it;
  it.token = S().next++;
  it.due = Now();
  // Posted at a count of 3, the item is ready once the count reaches 4. Its due time then serves
  // only to order it within a drain.
  it.afterLoad = S().loads;
  it.fn = std::move(fn);
  S().items.push_back(std::move(it));
  return S().items.back().token;
}

void ServiceQueue::Cancel(Token token) {
  auto& v = S().items;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Item& i) { return i.token == token; }), v.end());
}

void ServiceQueue::Drain() {
  Subscribe();
  const double now = Now();
  // Take the due items out first: an answer may post or cancel others.
  std::vector<Item> due;
  auto& v = S().items;
  for (auto it = v.begin(); it != v.end();) {
    // The small tolerance lets an item run now when rounding puts its due time a hair past the
    // clock.
    bool ready = it->afterLoad >= 0 ? S().loads > it->afterLoad : it->due <= now + 1e-9;
    if (ready) {
      due.push_back(std::move(*it));
      it = v.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.token < b.token; });
  for (auto& item : due) {
    // The whole batch has already left the queue, so an exception escaping here would lose the
    // answers behind it.
    try {
      item.fn();
    } catch (const std::exception& e) {
      engine::Log::Error("A service answer failed: {}", e.what());
    }
  }
}

void ServiceQueue::Deliver(const ServiceStep& step, double defaultDelay, const std::weak_ptr<bool>& alive,
                           std::function<void()> fn) {
  // The check is made when the answer runs, not when it is posted, and the weak pointer does not
  // keep the service alive.
  auto guarded = [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
  // Zero counts as a given delay; only a negative one takes the default. With a default of 0.8 and
  // after at -1, Twice runs at 0.8 and 0.9 seconds.
  const double delay = step.after >= 0 ? step.after : defaultDelay;
  switch (step.reply) {
    case ServiceReply::Never:
      return;
    case ServiceReply::Inside:
      guarded();
      return;
    case ServiceReply::Late:
      PostAfterSceneChange(guarded);
      return;
    case ServiceReply::Twice:
      Post(delay, guarded);
      Post(delay + 0.1, guarded);
      return;
    default:
      Post(delay, guarded);
      return;
  }
}

void ServiceQueue::Clear() { S().items.clear(); }
std::size_t ServiceQueue::Pending() { return S().items.size(); }
long long ServiceQueue::SceneLoads() { return S().loads; }

}  // namespace brawlix
