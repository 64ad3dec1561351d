// The sticks of `counting10`, on its lesson pages and in its game.
#pragma once

#include "framework/figures.h"

namespace counting10 {

// Edge 3, pitch 10, whatever the glyph height.
constexpr StickStyle Counting10Sticks{3, 10};

}  // namespace counting10
