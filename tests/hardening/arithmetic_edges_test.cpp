// 16-bit arithmetic at its edges: long pauses at the turn of the hour and
// across the wrap of the clock value, the ColourCycle's add at the top of
// the signed range, and the CrossOut's colour below 0 as it shows on the
// screen in two-, four- and sixteen-colour modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/figures.h"
#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/pc_clock.h"
#include "platform/screen.h"
#include "programs/catalogue.h"
#include "tests/support/headless_run.h"

namespace {

constexpr uint32_t CsPerHour = 60u * 60u * 100u;
// What the clock value falls back by at the turn of an hour, modulo 65536:
// 6 * 65536 - 360000.
constexpr uint32_t HourTurnShift = 33216;

// Hundredths since midnight of a reading.
uint32_t ReadNow()
{
	uint16_t h = 0;
	uint16_t m = 0;
	uint16_t s = 0;
	uint16_t c = 0;
	GetTime(h, m, s, c);
	return ((h * 60u + m) * 60u + s) * 100u + c;
}

// The readings a run of `count` clock readings from `clock` sees, replayed
// on the same virtual clock.
std::vector<uint32_t> Readings(const std::string& clock, int count)
{
	std::vector<uint32_t> readings;
	RunEntry([&] {
		for (int i = 0; i < count; ++i) {
			readings.push_back(ReadNow());
		}
	}, {.clock = clock});
	return readings;
}

struct LongPauseCase {
	const char* name;
	const char* clock;
	uint16_t n;
	uint32_t min_cs;  // the pause lasts from min_cs to max_cs hundredths
	uint32_t max_cs;
};

class LongPauseTest : public ::testing::TestWithParam<LongPauseCase> {};

// elapsed as the clock rule gives it, from the real time alone: the time
// passed since the first reading, plus 33216 once the hour has turned,
// modulo 65536.
TEST_P(LongPauseTest, EndsAtTheFirstReadingWhoseElapsedPassesN)
{
	const LongPauseCase c = GetParam();
	PauseState state;
	const HeadlessRun run = RunEntry([&] {
		Pause(c.n);
		state = LastPause();
	}, {.clock = c.clock});
	ASSERT_EQ(run.exit_code, 0);
	const std::vector<uint32_t> readings = Readings(c.clock, run.get_time_calls);
	ASSERT_GE(readings.size(), 2u);
	const uint32_t start = readings.front();
	const auto rule_elapsed = [&](uint32_t reading) {
		const uint32_t real = (reading + CsPerDay - start) % CsPerDay;
		const bool turned = reading / CsPerHour != start / CsPerHour;
		return (real + (turned ? HourTurnShift : 0u)) % 65536u;
	};
	for (size_t i = 1; i + 1 < readings.size(); ++i) {
		ASSERT_LE(rule_elapsed(readings[i]), c.n) << "ended late: reading " << i << " already passed n";
	}
	EXPECT_GT(rule_elapsed(readings.back()), c.n);
	EXPECT_EQ(state.elapsed, rule_elapsed(readings.back()));
	EXPECT_EQ(state.finished, 1);
	const uint32_t lasted = (readings.back() + CsPerDay - start) % CsPerDay;
	EXPECT_GE(lasted, c.min_cs);
	EXPECT_LE(lasted, c.max_cs);
}

INSTANTIATE_TEST_SUITE_P(
        SixteenBitEdges, LongPauseTest,
        ::testing::Values(
                // The first reading in the new hour has elapsed 33216 + about 50.
                LongPauseCase{"JustBelowTheShiftEndsAtTheTurn", "10:59:59.50", 33215, 50, 56},
                LongPauseCase{"AtTheShiftEndsAtTheTurnToo", "10:59:59.50", 33216, 50, 56},
                // Above it, the pause runs on into the new hour: 33300 - 33216 = 84.
                LongPauseCase{"AboveTheShiftRunsOnInTheNewHour", "10:59:59.50", 33300, 85, 91},
                LongPauseCase{"FarAboveTheShiftEndsShortOfN", "10:59:59.50", 40000, 6785, 6791},
                // A zero pause a tick before midnight ends at the first reading of the new day.
                LongPauseCase{"ZeroAtMidnight", "23:59:59.97", 0, 1, 6},
                // Within one hour a long pause lasts its length, across the wrap of the clock value.
                LongPauseCase{"LongAcrossTheWrap", "10:05:00.00", 40000, 40001, 40006},
                LongPauseCase{"StartingAtValue65535", "10:10:55.35", 30000, 30001, 30006},
                LongPauseCase{"LongestThatFitsInAnHour", "11:00:00.00", 65000, 65001, 65006}),
        [](const auto& tp) { return std::string(tp.param.name); });

TEST(ClockValue, FirstReadingAfterTheWrapIsSmall)
{
	// 10:10:55.35 is 65535; one hundredth later the value starts again at 0.
	EXPECT_EQ(ClockValue(10, 55, 35), 65535);
	EXPECT_EQ(ClockValue(10, 55, 36), 0);
	EXPECT_EQ(static_cast<uint16_t>(ClockValue(10, 55, 41) - ClockValue(10, 55, 35)), 6);
}

struct ColourEdge {
	int16_t colour;
	uint16_t max_colour;
	int16_t advanced;
};

class ColourCycleEdgeTest : public ::testing::TestWithParam<ColourEdge> {};

// The add is 16-bit signed: 32767 + 1 is -32768, which is below every
// maximum and so does not wrap to 1.
TEST_P(ColourCycleEdgeTest, AdvanceAtTheTopOfTheSignedRange)
{
	const ColourEdge c = GetParam();
	EXPECT_EQ(AdvancedColour(c.colour, c.max_colour), c.advanced);
}

INSTANTIATE_TEST_SUITE_P(Edges, ColourCycleEdgeTest,
                         ::testing::Values(ColourEdge{32767, 15, -32768}, ColourEdge{32767, 65535, -32768},
                                           // 32768 as a signed number would be -32768, and 32767 would wrap
                                           ColourEdge{32766, 32768, 32767}, ColourEdge{32766, 32766, 1},
                                           ColourEdge{-32768, 0, -32767}));

TEST(ColourCycle, WrapTestAgainstAMaximumAboveTheSignedRange)
{
	EXPECT_EQ(WrappedColour(32767, 32768), 32767);
	EXPECT_EQ(WrappedColour(32767, 32766), 1);
	EXPECT_EQ(WrappedColour(0, 0), 0);
	EXPECT_EQ(WrappedColour(1, 0), 1);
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

class CrossOutShownTest : public ::testing::TestWithParam<CrossOutCase> {};

TEST_P(CrossOutShownTest, NegativeColourShowsModuloThePalette)
{
	const CrossOutCase c = GetParam();
	IndexedScreen after_cross;
	IndexedScreen after_line;
	const HeadlessRun run = RunEntry([&] {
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
	}, {.adapter = c.adapter});
	ASSERT_EQ(run.exit_code, 0);
	std::vector<int64_t> colours;
	for (const TraceEvent& e : run.Ops("SetColor")) {
		colours.push_back(e["color"]);
	}
	EXPECT_EQ(colours, (std::vector<int64_t>{c.colour, c.set_colour, c.colour}));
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

INSTANTIATE_TEST_SUITE_P(
        Modes, CrossOutShownTest,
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

// The one CrossOut of the lessons, in a two-colour mode: the X passes
// -1 to SetColor, and every pixel of its strokes shows in colour 1.
TEST(SubtractionCrossOut, ShowsInColourOneInTwoColourModes)
{
	for (const Adapter adapter : {Adapter::Herc, Adapter::Cga}) {
		const HeadlessRun run = RunLesson(*FindProgram("subtraction"), {.keys = std::string(12, '\r'), .adapter = adapter});
		bool found = false;
		for (int page = 0; page < static_cast<int>(run.waits.size()) && !found; ++page) {
			const std::vector<TraceEvent> events = run.Page(page);
			int64_t colour = 0;
			for (const TraceEvent& e : events) {
				if (e.op == "SetColor") {
					colour = e["color"];
				}
				if (e.op != "Line") {
					continue;
				}
				found = true;
				EXPECT_EQ(colour, -1);
				// Every pixel of the stroke, drawn alone on a blank screen, shows
				// as 1 on the page.
				const IndexedScreen& screen = run.waits[static_cast<size_t>(page)];
				IndexedScreen stroke;
				ResizeScreen(stroke, screen.width, screen.height, 2);
				DrawLine(stroke, static_cast<int32_t>(e["x1"]), static_cast<int32_t>(e["y1"]), static_cast<int32_t>(e["x2"]),
				         static_cast<int32_t>(e["y2"]), 1);
				int pixels = 0;
				for (int32_t y = 0; y < screen.height; ++y) {
					for (int32_t x = 0; x < screen.width; ++x) {
						if (PixelAt(stroke, x, y) == 1) {
							++pixels;
							EXPECT_EQ(PixelAt(screen, x, y), 1) << x << "," << y;
						}
					}
				}
				EXPECT_GT(pixels, 10);
			}
		}
		EXPECT_TRUE(found) << "no CrossOut on any page of subtraction";
	}
}

} // namespace
