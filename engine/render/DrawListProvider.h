#pragma once
// A hook for whatever draws its own geometry into the frame, such as the UI's canvases. The
// render system calls every registered provider once per frame in sorting order: overlay
// providers after all world drawables, by sorting layer, then order, then registration.
#include <vector>

#include "engine/render/DrawContext.h"

namespace engine {

class DrawListProvider {
 public:
  virtual ~DrawListProvider();
  virtual int sortingLayerValue() const = 0;  // SortingLayers::Value(name)
  virtual int sortingOrder() const { return 0; }
  // False: sorted among the world drawables instead (a canvas placed in the world).
  virtual bool drawsOverWorld() const { return true; }
  virtual void Draw(DrawContext& ctx) = 0;

  // Providers register themselves (typically from OnEnable / OnDisable); a provider is
  // unregistered when it is destroyed.
  void RegisterProvider();
  void UnregisterProvider();
  bool isRegistered() const { return serial_ != 0; }
  unsigned long long registrationSerial() const { return serial_; }
  static const std::vector<DrawListProvider*>& Registered();

 private:
  unsigned long long serial_ = 0;
};

}  // namespace engine
