#pragma once
// A paged grid: a quick swipe moves it by whole pages with a speed-dependent animation, a slow
// drag snaps back to the nearest page, arrows move it by pagePerScreen pages, and every page
// change is posted on the event bus.
#include <memory>

#include "engine/core/Object.h"
#include "foundation/EventID.h"
#include "menus/GridItemEvent.h"
#include "menus/ScrollEvent.h"
#include "profile/HorizontalDirection.h"

namespace engine {
class ScrollRect;
struct Template;
}  // namespace engine

namespace brawlix {

class WipeListGridItemEvent : public GridItemEvent, public engine::IDragHandler {
 public:
  enum class Constrain : int32_t { Unconstrained = 0, FixedPageWipe = 1 };

  const engine::Template* subGridTemplate = nullptr;
  float minValueToSwipe = 12;
  float maxValueToSwipe = 60;
  int pagePerScreen = 1;
  engine::Ref<engine::ScrollRect> scroll;
  std::shared_ptr<ScrollEvent> scrollEvent = std::make_shared<ScrollEvent>();
  Constrain wipingType = Constrain::FixedPageWipe;
  float initPos = 0;
  float timeDelta = 0;
  float pageWidth = 0;
  EventID postEventID = EventID::None;

  int currentPage() const { return currentPage_; }
  // Posts the page change (also when unchanged), then records it.
  void SetCurrentPage(int v);
  const ScrollEvent& GetScrollEvent() const { return *scrollEvent; }

  void OnDrag(engine::PointerEventData& e) override;
  virtual int GetPageNumber() = 0;
  void DragStartAction(engine::PointerEventData& e) override;
  void DragEndAction(engine::PointerEventData& e) override;

  void ChangePage(HorizontalDirection direction);
  void InstantToFirstPage();
  // Page width from the grid layout's cell, spacing and margins.
  virtual void ComputePageWidth();

 protected:
  void Awake() override { ComputePageWidth(); }

 private:
  int currentPage_ = -1;
};

}  // namespace brawlix
