#pragma once

namespace brawlix {

// The screen corner of the cross-promotion picture.
enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

}  // namespace brawlix
