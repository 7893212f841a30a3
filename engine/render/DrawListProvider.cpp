/*
 * Keeps a process-wide list of providers in registration order, where a nonzero serial marks a
 * provider as being in the list.
 */
#include "engine/render/DrawListProvider.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<DrawListProvider*>& List() {
  static std::vector<DrawListProvider*> list;
  return list;
}
unsigned long long g_serial = 0;
}  // namespace

DrawListProvider::~DrawListProvider() { UnregisterProvider(); }

const std::vector<DrawListProvider*>& DrawListProvider::Registered() { return List(); }

void DrawListProvider::RegisterProvider() {
  if (serial_) return;
  // Serials start at 1 because 0 means unregistered; registering again after removal gives a new,
  // higher serial.
  serial_ = ++g_serial;
  List().push_back(this);
}

void DrawListProvider::UnregisterProvider() {
  if (!serial_) return;
  serial_ = 0;
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace engine
