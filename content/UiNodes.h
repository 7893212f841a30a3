#pragma once
// The screen builders' rectangles and labels (engine/ui/UiBuild.h), under content's names.
#include "engine/ui/UiBuild.h"

namespace content {

using engine::AddLabel;
using engine::Node;

}  // namespace content
