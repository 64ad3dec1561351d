// The stick and block figures: their bars and lines, the x a row returns,
// and the CrossOut's colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/figures.h"
#include "framework/graphics_session.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "tests/lib/game_harness.h"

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
		started = started || e.op == "InitGraph";
	}
	return out;
}

// Two stick styles of the tests' own (each lesson has its own).
constexpr StickStyle EdgeFourPitchTwelve{4, 12};
constexpr StickStyle EdgeThreePitchTen{3, 10};

TEST(StickRow, DrawsEachStickAtItsPitchAndReturnsTheEnd)
{
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] { end = StickRow(3, 15, 100, 24, EdgeFourPitchTwelve); });
	EXPECT_EQ(end, 15 + 3 * 12);
	EXPECT_EQ(drawn,
	          (std::vector<std::string>{BarToken(15, 100, 19, 124), BarToken(27, 100, 31, 124), BarToken(39, 100, 43, 124)}));
}

TEST(StickRow, NoSticks_DrawsNothingAndReturnsTheSameX)
{
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] { end = StickRow(0, 77, 100, 24, EdgeThreePitchTen); });
	EXPECT_EQ(end, 77);
	EXPECT_TRUE(drawn.empty());
}

TEST(BlockRow, AdvancesByGlyphHeightPlusFiveThenSticksFollowAtOnce)
{
	int16_t sticks_x = 0;
	int16_t end = 0;
	const auto drawn = DrawingAfterStartUp([&] {
		sticks_x = BlockRow(2, 15, 50, 24);
		end = StickRow(1, sticks_x, 50, 24, EdgeThreePitchTen);
	});
	EXPECT_EQ(sticks_x, 15 + 2 * 29);
	EXPECT_EQ(end, sticks_x + 10);
	EXPECT_EQ(drawn,
	          (std::vector<std::string>{BarToken(15, 50, 39, 74), BarToken(44, 50, 68, 74), BarToken(73, 50, 76, 74)}));
}

struct CrossOutCase {
	const char* name;
	Adapter adapter;
	bool four_colour_mode;  // CGA's 320x200 mode instead of the best one
	int16_t colour;         // the ColourCycle value passed
	int64_t set_colour;     // what SetColor receives
	uint8_t shown;          // the palette index the X is drawn in
	uint8_t restored;       // the index drawn after it, in `colour`
};

class CrossOutTest : public ::testing::TestWithParam<CrossOutCase> {};

// The X is drawn two colour numbers below the colour given, which is set
// again afterwards; below 0 that colour shows modulo the palette.
TEST_P(CrossOutTest, DrawsTheXTwoColoursBelowAndRestoresTheColour)
{
	const CrossOutCase c = GetParam();
	IndexedScreen after_cross;
	IndexedScreen after_line;
	const auto entry = [&] {
		StartUp();
		if (c.four_colour_mode) {
			int16_t driver = 1;  // CGA
			int16_t mode = 0;    // 320x200, four colours
			CloseGraph();
			InitGraph(driver, mode, "");
		}
		SetColor(c.colour);
		CrossOut(25, 45, 100, 24, c.colour);
		after_cross = GraphScreen();
		Line(0, 0, 10, 0);
		after_line = GraphScreen();
	};
	const HeadlessRun run = RunEntry(entry, {.adapter = c.adapter});
	ASSERT_EQ(run.exit_code, 0);
	std::vector<std::string> drawn;
	for (const TraceEvent& e : run.trace) {
		if (e.op == "SetColor" || e.op == "Line") {
			drawn.push_back(Token(e));
		}
	}
	const std::string colour = "colour " + std::to_string(c.colour);
	EXPECT_EQ(drawn, (std::vector<std::string>{colour, "colour " + std::to_string(c.set_colour), "line 25 124 45 100",
	                                           "line 25 100 45 124", colour, "line 0 0 10 0"}));
	// Both ends of both strokes, and where they cross.
	for (const auto& [x, y] : std::vector<std::pair<int, int>>{{25, 124}, {45, 100}, {25, 100}, {45, 124}, {35, 112}}) {
		EXPECT_EQ(PixelAt(after_cross, x, y), c.shown) << x << "," << y;
	}
	// Off the strokes nothing is drawn.
	EXPECT_EQ(PixelAt(after_cross, 35, 100), 0);
	EXPECT_EQ(PixelAt(after_cross, 24, 112), 0);
	// The drawing colour is the ColourCycle's again.
	EXPECT_EQ(PixelAt(after_line, 5, 0), c.restored);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrossOutTest,
                         ::testing::Values(
                                 // Two colours: -1 shows as colour 1, -2 as the background.
                                 CrossOutCase{"HercOneShowsAsOne", Adapter::Herc, false, 1, -1, 1, 1},
                                 CrossOutCase{"CgaHighOneShowsAsOne", Adapter::Cga, false, 1, -1, 1, 1},
                                 CrossOutCase{"AttOneShowsAsOne", Adapter::Att400, false, 1, -1, 1, 1},
                                 CrossOutCase{"Pc3270OneShowsAsOne", Adapter::Pc3270, false, 1, -1, 1, 1},
                                 CrossOutCase{"HercZeroIsBackground", Adapter::Herc, false, 0, -2, 0, 0},
                                 // Four colours.
                                 CrossOutCase{"CgaFourThreeShowsAsOne", Adapter::Cga, true, 3, 1, 1, 3},
                                 CrossOutCase{"CgaFourOneShowsAsThree", Adapter::Cga, true, 1, -1, 3, 1},
                                 // Sixteen colours.
                                 CrossOutCase{"VgaFifteenShowsAsThirteen", Adapter::Vga, false, 15, 13, 13, 15},
                                 CrossOutCase{"VgaOneShowsAsFifteen", Adapter::Vga, false, 1, -1, 15, 1},
                                 CrossOutCase{"EgaZeroShowsAsFourteen", Adapter::Ega, false, 0, -2, 14, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(UnderlineBar, IsThreePixelsHighAndReturnsTheLineBelow)
{
	int16_t below = 0;
	const auto drawn = DrawingAfterStartUp([&] { below = UnderlineBar(15, 200, 40); });
	EXPECT_EQ(below, 202);
	EXPECT_EQ(drawn, (std::vector<std::string>{BarToken(15, 200, 55, 202)}));
}

}  // namespace
