#pragma once
#include <cstdint>

namespace brawlix {

// Posted with a paged grid's page events.
struct PageChangedMessage {
  int32_t currentPageIndex = 0;
  int32_t lastPageIndex = 0;
};

}  // namespace brawlix
