// The SDL backend's rules that need no SDL: the 4:3 picture in a window,
// the first window size, PC clock ticks and the keys of typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/desktop_rules.h"

namespace {

struct FitCase {
	int window_w;
	int window_h;
	ViewRect expected;
};

TEST(FitFourByThree, FillsTheWindowAtFourByThreeWithCentredBars)
{
	const FitCase cases[] = {
	        {640, 480, {0, 0, 640, 480}},        // exactly 4:3
	        {1280, 960, {0, 0, 1280, 960}},
	        {800, 480, {80, 0, 640, 480}},       // wide: bars left and right
	        {1920, 1080, {240, 0, 1440, 1080}},
	        {640, 600, {0, 60, 640, 480}},       // tall: bars above and below
	        {500, 600, {0, 112, 500, 375}},
	        {641, 480, {0, 0, 640, 480}},        // a one-pixel bar goes left
	        {100, 100, {0, 12, 100, 75}},
	        {0, 480, {0, 0, 0, 0}},              // no window area
	};
	for (const FitCase& c : cases) {
		const ViewRect r = FitFourByThree(c.window_w, c.window_h);
		SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
		EXPECT_EQ(r.x, c.expected.x);
		EXPECT_EQ(r.y, c.expected.y);
		EXPECT_EQ(r.w, c.expected.w);
		EXPECT_EQ(r.h, c.expected.h);
	}
}

TEST(FitFourByThree, NeverLeavesTheWindowAndKeepsTheShape)
{
	for (int w = 1; w <= 300; w += 7) {
		for (int h = 1; h <= 300; h += 11) {
			const ViewRect r = FitFourByThree(w, h);
			ASSERT_GE(r.x, 0);
			ASSERT_GE(r.y, 0);
			ASSERT_LE(r.x + r.w, w);
			ASSERT_LE(r.y + r.h, h);
			// One side fills the window; the other is 4:3 of it to the pixel.
			ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
			ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << w << "x" << h;
		}
	}
}

struct IndexCase {
	int dest_i;
	int dest_n;
	int source_n;
	int expected;
};

TEST(SourceIndex, PicksTheSourcePixelUnderEachDestinationPixelCentre)
{
	const IndexCase cases[] = {
	        {0, 640, 640, 0},   {639, 640, 640, 639},  // one to one
	        {0, 480, 200, 0},   {1, 480, 200, 0},    {2, 480, 200, 1},  // 200 rows to 480
	        {479, 480, 200, 199},
	        {0, 480, 350, 0},   {3, 480, 350, 2},    {4, 480, 350, 3},  {479, 480, 350, 349},
	        {0, 1280, 640, 0},  {1, 1280, 640, 0},   {2, 1280, 640, 1},  // doubled
	        {3, 800, 640, 2},   {4, 800, 640, 3},    {7, 800, 640, 6},  // 640 columns to 800
	        {7, 600, 640, 8},   {8, 600, 640, 9},      // 640 columns to 600
	        {0, 320, 640, 1},   {319, 320, 640, 639},  // halved: the pixel at the centre
	        {5, 0, 640, 0},     // nothing to show
	};
	for (const IndexCase& c : cases) {
		EXPECT_EQ(SourceIndex(c.dest_i, c.dest_n, c.source_n), c.expected)
		        << c.dest_i << " of " << c.dest_n << " from " << c.source_n;
	}
}

TEST(SourceIndex, ShowsEverySourceRowWhenStretching)
{
	for (const int source_n : {200, 348, 350, 400, 480}) {
		std::vector<int> shown(static_cast<size_t>(source_n), 0);
		int previous = -1;
		for (int y = 0; y < 480; ++y) {
			const int s = SourceIndex(y, 480, source_n);
			ASSERT_GE(s, previous);
			ASSERT_LE(s - previous, 1);
			++shown[static_cast<size_t>(s)];
			previous = s;
		}
		for (int s = 0; s < source_n; ++s) {
			EXPECT_GE(shown[static_cast<size_t>(s)], 1) << "row " << s << " of " << source_n;
		}
	}
}

TEST(InitialWindowSize, TakesTheLargestWholeFactorWithinNinetyPercent)
{
	const FitCase cases[] = {
	        {640, 480, {0, 0, 640, 480}},      // too small for 1x within 90%: still 1x
	        {1024, 768, {0, 0, 640, 480}},
	        {1920, 1080, {0, 0, 1280, 960}},   // 972 usable rows: 2x
	        {1920, 1040, {0, 0, 640, 480}},    // 936 rows: 2x does not fit
	        {2560, 1440, {0, 0, 1280, 960}},
	        {3840, 2160, {0, 0, 2560, 1920}},
	        {3840, 1080, {0, 0, 1280, 960}},   // the height decides
	        {0, 0, {0, 0, 640, 480}},
	};
	for (const FitCase& c : cases) {
		const ViewRect r = InitialWindowSize(c.window_w, c.window_h);
		EXPECT_EQ(r.w, c.expected.w) << c.window_w << "x" << c.window_h;
		EXPECT_EQ(r.h, c.expected.h) << c.window_w << "x" << c.window_h;
	}
}

TEST(PcClock, TicksAreEighteenPointTwoASecond)
{
	struct Case {
		uint32_t ms;
		uint32_t tick;
	};
	const Case cases[] = {
	        {0, 0},          {54, 0},         {55, 1},           // a tick is 54.9 ms
	        {1000, 18},      {10000, 182},    {3600000, 65520},  // an hour
	        {MsPerDay - 1, 1572479}, {MsPerDay, 0},             // wraps at midnight
	};
	for (const Case& c : cases) {
		EXPECT_EQ(TickAtMs(c.ms), c.tick) << c.ms << " ms";
	}
}

TEST(PcClock, HundredthsAdvanceByFiveOrSixEachTick)
{
	uint32_t previous = TickToCs(0);
	EXPECT_EQ(previous, 0u);
	for (uint32_t tick = 1; tick <= 1572479; ++tick) {
		const uint32_t cs = TickToCs(tick);
		const uint32_t step = cs - previous;
		ASSERT_TRUE(step == 5 || step == 6) << "tick " << tick;
		previous = cs;
	}
	EXPECT_LT(previous, 8640000u);  // the last tick is before midnight
	EXPECT_EQ(TickToCs(182), 1000u);
}

TEST(PcClock, TheNextTickStartsAfterTheWaitedMilliseconds)
{
	for (const uint32_t start : {0u, 1u, 54u, 55u, 999u, 3600000u, 45000123u, MsPerDay - 20u}) {
		const uint32_t wait_ms = MsUntilNextTick(start);
		EXPECT_GE(wait_ms, 1u) << start;
		EXPECT_LE(wait_ms, 55u) << start;
		// After the wait the tick has changed; a millisecond earlier it had not.
		EXPECT_NE(TickAtMs(start + wait_ms), TickAtMs(start)) << start;
		EXPECT_EQ(TickAtMs(start + wait_ms - 1), TickAtMs(start)) << start;
	}
}

struct TextCase {
	std::string utf8;
	std::vector<uint8_t> keys;
};

TEST(KeysOfText, GivesPrintableAsciiAndLatin1CharactersOnly)
{
	const TextCase cases[] = {
	        {"a", {'a'}},
	        {"<>=", {'<', '>', '='}},
	        {" ~", {' ', '~'}},
	        {"\x7f", {}},                          // DEL is no character
	        {"\x01\x1b", {}},                      // control characters
	        {"\xc3\xa9", {0xE9}},                  // é
	        {"\xc2\xa3" "5", {0xA3, '5'}},         // £5
	        {"\xc3\xbf", {0xFF}},                  // ÿ
	        {"\xc2\x80", {0x80}},                  // the first Latin-1 code point
	        {"\xe2\x82\xac", {}},                  // € is beyond Latin-1
	        {"x\xf0\x9f\x98\x80y", {'x', 'y'}},    // an emoji is dropped
	        {"\xc1\xa1", {}},                      // overlong 'a'
	        {"\xe0\x81\xa1", {}},                  // overlong 'a', three bytes
	        {"\xc3", {}},                          // cut short
	        {"\xa9z", {'z'}},                      // a stray continuation byte
	};
	for (const TextCase& c : cases) {
		EXPECT_EQ(KeysOfText(c.utf8), c.keys) << "text of " << c.utf8.size() << " bytes";
	}
}

} // namespace
