// The sticks of `counting`, on its lesson pages and in its game.
#pragma once

#include <cstdint>

#include "framework/figures.h"
#include "framework/int16.h"

namespace counting {

// The style follows the glyph height: w = h div 7, never thinner than one
// pixel, and p = h.
constexpr StickStyle CountingSticks(int16_t h)
{
	const auto w = Int16(h / 7);
	return {w < 1 ? int16_t{1} : w, h};
}

}  // namespace counting
