// The stick and block figures: their bars and lines, the x a row returns,
// the `counting` stick style and the CrossOut's colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/figures.h"
#include "framework/graphics_session.h"
#include "tests/games/game_harness.h"

namespace {

// The drawing tokens of an entry run after start-up.
std::vector<std::string> DrawingAfterStartUp(const std::function<void()>& draw)
{
	const HeadlessRun run = RunEntry([&] {
		StartUp();
		draw();
	});
	EXPECT_EQ(run.exit_code, 0);
	std::vector<std::string> out;
	bool started = false;
	for (const TraceEvent& e : run.trace) {
		if (started) {
			out.push_back(Token(e));
		}
		// Set after the push, so InitGraph itself stays out and the list begins with the event
		// that follows it.
		started = started || e.op == "InitGraph";
	}
	return out;
}

TEST(StickRow, DrawsEachStickAtItsPitchAndReturnsTheEnd)
{
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] { end = StickRow(3, 15, 100, 24, SubtractionSticks); });
	// The end is a whole pitch past the last stick's left edge, 39 + 12 = 51, and not that stick's
	// right edge at 43.
	EXPECT_EQ(end, 15 + 3 * 12);
	EXPECT_EQ(drawn, (std::vector<std::string>{BarToken(15, 100, 19, 124), BarToken(27, 100, 31, 124),
	                                            BarToken(39, 100, 43, 124)}));
}

TEST(StickRow, NoSticks_DrawsNothingAndReturnsTheSameX)
{
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] { end = StickRow(0, 77, 100, 24, Counting10Sticks); });
	// An empty row must leave x alone, because the next item on the line is placed at the returned
	// value.
	EXPECT_EQ(end, 77);
	EXPECT_TRUE(drawn.empty());
}

TEST(BlockRow, AdvancesByGlyphHeightPlusFiveThenSticksFollowAtOnce)
{
	int16_t sticks_x = 0;
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] {
		sticks_x = BlockRow(2, 15, 50, 24);
		end = StickRow(1, sticks_x, 50, 24, Counting10Sticks);
	});
	// Each block moves x on by 24 + 5 = 29, from 15 to 44 to 73. The stick starts exactly at 73,
	// with no extra gap between the two kinds.
	EXPECT_EQ(sticks_x, 15 + 2 * 29);
	EXPECT_EQ(end, sticks_x + 10);
	EXPECT_EQ(drawn, (std::vector<std::string>{BarToken(15, 50, 39, 74), BarToken(44, 50, 68, 74),
	                                            BarToken(73, 50, 76, 74)}));
}

struct CountingStickCase {
	int16_t h;
	int16_t w;
};

class CountingSticksTest : public ::testing::TestWithParam<CountingStickCase> {};

TEST_P(CountingSticksTest, EdgeIsGlyphHeightDivSevenAtLeastOneAndPitchIsTheHeight)
{
	const StickStyle style = CountingSticks(GetParam().h);
	EXPECT_EQ(style.w, GetParam().w);
	EXPECT_EQ(style.p, GetParam().h);
}

// 6 div 7 is 0 and is raised to 1, so the stick never loses its width. 13 and 14 lie on either
// side of the step from 1 to 2, and 24 gives 3 with the remainder dropped.
INSTANTIATE_TEST_SUITE_P(GlyphHeights, CountingSticksTest,
                         ::testing::Values(CountingStickCase{6, 1}, CountingStickCase{13, 1}, CountingStickCase{14, 2},
                                           CountingStickCase{21, 3}, CountingStickCase{24, 3}));

TEST(CrossOut, DrawsTheXTwoColoursBelowAndRestoresTheColour)
{
	const auto drawn = DrawingAfterStartUp([] { CrossOut(25, 45, 100, 24, 15); });
	// The strokes use 15 - 2 = 13. The rising stroke comes first, and the order counts, as the
	// lists are compared element by element.
	EXPECT_EQ(drawn, (std::vector<std::string>{"colour 13", "line 25 124 45 100", "line 25 100 45 124", "colour 15"}));
}

TEST(UnderlineBar, IsThreePixelsHighAndReturnsTheLineBelow)
{
	int16_t below = 0;
	const auto drawn = DrawingAfterStartUp([&] { below = UnderlineBar(15, 200, 40); });
	// A bar includes both its end rows, so 200 to 202 is three pixels, and the returned 202 is the
	// last of them.
	EXPECT_EQ(below, 202);
	EXPECT_EQ(drawn, (std::vector<std::string>{BarToken(15, 200, 55, 202)}));
}

} // namespace
