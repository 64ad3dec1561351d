#include "platform/realtime/view_fit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int BaseWidth = 640;
constexpr int BaseHeight = 480;

}  // namespace

// The largest centred 4:3 rectangle inside the window.
ViewRect FitFourByThree(int window_w, int window_h)
{
	if (window_w <= 0 || window_h <= 0) {
		return {};
	}
	ViewRect r;
	if (static_cast<int64_t>(window_w) * 3 >= static_cast<int64_t>(window_h) * 4) {
		r.h = window_h;
		r.w = std::min(window_w, static_cast<int>((static_cast<int64_t>(window_h) * 4 + 1) / 3));
	} else {
		r.w = window_w;
		r.h = std::min(window_h, static_cast<int>((static_cast<int64_t>(window_w) * 3 + 2) / 4));
	}
	r.x = (window_w - r.w) / 2;
	r.y = (window_h - r.h) / 2;
	return r;
}

// The source pixel under a destination pixel's centre.
int SourceIndex(int dest_i, int dest_n, int source_n)
{
	if (dest_n <= 0) {
		return 0;
	}
	const int64_t index = ((2 * static_cast<int64_t>(dest_i) + 1) * source_n) / (2 * static_cast<int64_t>(dest_n));
	return static_cast<int>(std::clamp<int64_t>(index, 0, std::max(source_n - 1, 0)));
}

// 640x480 times the largest whole factor within 90% of the desktop.
ViewRect InitialWindowSize(int usable_w, int usable_h)
{
	const int fit_w = usable_w * 9 / 10;
	const int fit_h = usable_h * 9 / 10;
	const int factor = std::max(1, std::min(fit_w / BaseWidth, fit_h / BaseHeight));
	return {0, 0, BaseWidth * factor, BaseHeight * factor};
}
