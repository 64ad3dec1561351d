// The graphics library on the headless backend: registration, detection,
// the state after InitGraph, text metrics and placement, and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/graphics_session.h"
#include "platform/builtin_images.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/stroke_font.h"
#include "tests/lib/headless_run.h"

namespace {

// The bounding box of the pixels of one colour.
struct Box {
	// Both pairs start outside the screen on the wrong side, so the first matching pixel replaces
	// all four through min and max. With no match the box stays at left 1048576 and right -1.
	int left = 1 << 20;
	int top = 1 << 20;
	int right = -1;
	int bottom = -1;
};

// Leaves the box inside out (right below left) when no pixel has the colour.
Box BoxOf(const IndexedScreen& s, uint8_t index)
{
	Box b;
	// The whole screen is scanned and both edges are inclusive: a bar from 10 to 12 gives left 10
	// and right 12, a difference of 2 for three columns.
	for (int y = 0; y < s.height; ++y) {
		for (int x = 0; x < s.width; ++x) {
			if (PixelAt(s, x, y) == index) {
				b.left = std::min(b.left, x);
				b.right = std::max(b.right, x);
				b.top = std::min(b.top, y);
				b.bottom = std::max(b.bottom, y);
			}
		}
	}
	return b;
}

// The adapter is the input of a case; the other fields are what the recorded InitGraph call must
// report for it.
struct DetectCase {
	Adapter adapter;
	int driver;
	int mode;
	int maxx;
	int maxy;
	int maxcolor;
};

class DetectionTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectionTest, PicksTheAdaptersHighestMode)
{
	const DetectCase c = GetParam();
	RunSetup setup;
	setup.adapter = c.adapter;
	const HeadlessRun run = RunEntry([] { StartUp(); }, setup);
	ASSERT_EQ(run.exit_code, 0);
	const auto init = run.Ops("InitGraph");
	// An assertion that stops the test, since the checks below index the first record. It also
	// holds StartUp to a single InitGraph.
	ASSERT_EQ(init.size(), 1u);
	EXPECT_EQ(init[0]["driver"], c.driver);
	EXPECT_EQ(init[0]["mode"], c.mode);
	EXPECT_EQ(init[0]["result"], 0);
	EXPECT_EQ(init[0]["maxx"], c.maxx);
	EXPECT_EQ(init[0]["maxy"], c.maxy);
	EXPECT_EQ(init[0]["maxcolor"], c.maxcolor);
}

// The values follow the order of the fields. The largest coordinates are one less than the size,
// so 639 and 479 stand for 640 x 480.
INSTANTIATE_TEST_SUITE_P(
        Adapters, DetectionTest,
        ::testing::Values(DetectCase{Adapter::Vga, 9, 2, 639, 479, 15}, DetectCase{Adapter::Ega, 3, 1, 639, 349, 15},
                          DetectCase{Adapter::Cga, 1, 4, 639, 199, 1}, DetectCase{Adapter::Herc, 7, 0, 719, 347, 1},
                          DetectCase{Adapter::Att400, 8, 5, 639, 399, 1}, DetectCase{Adapter::Pc3270, 10, 0, 719, 349, 1}));

TEST(InitGraph, GivesBlankScreenLeftTopTextAndSolidFillInMaxColour)
{
	IndexedScreen after;
	int16_t maxcolor = 0;
	const HeadlessRun run = RunEntry([&] {
		StartUp();
		// Fill colour and justification are moved away from the expected state first, so that the
		// checks after PageReset can tell a restored setting from one that was left alone.
		SetFillStyle(SolidFill, 0);
		SetTextJustify(CenterText, BottomText);
		Bar(0, 0, 50, 50);
		PageReset();
		// Read while graphics mode is on: the same call after CloseGraph ends the run.
		maxcolor = static_cast<int16_t>(GetMaxColor());
		Bar(10, 10, 12, 12);
		SetTextStyle(TriplexFont, HorizDir, 4);
		// A colour other than the bar's, so that BoxOf can measure the text and the bar separately
		// on one screen.
		SetColor(3);
		OutTextXY(100, 100, "M");
		after = GraphScreen();
	});
	ASSERT_EQ(run.exit_code, 0);
	// If the fill colour were still 0, no pixel would have the maximum colour and the box would
	// come back inside out, failing both checks.
	const Box bar = BoxOf(after, static_cast<uint8_t>(maxcolor));
	EXPECT_EQ(bar.left, 10);
	EXPECT_EQ(bar.bottom, 12);
	const Box text = BoxOf(after, 3);
	EXPECT_GE(text.left, 100);  // left justified (the M's side bearing aside)
	EXPECT_LE(text.left, 106);
	EXPECT_EQ(text.top, 100);  // top justified: the M's top at y
	// With this height of 24, text still justified to the bottom would have its top at 76 instead
	// of 100.
	EXPECT_EQ(text.bottom - text.top, 24);
}

TEST(TextStyle, TextHeightIsThatOfCapitalMWhateverTheText)
{
	uint16_t heights[4] = {};
	RunEntry([&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		heights[0] = TextHeight("M");
		heights[1] = TextHeight("gy");
		// Even the empty string has the full height, since only the font and its size count.
		heights[2] = TextHeight("");
		SetTextStyle(GothicFont, HorizDir, 1);
		heights[3] = TextHeight("x");
	});
	EXPECT_EQ(heights[0], heights[1]);
	EXPECT_EQ(heights[0], heights[2]);
	// A range for size 4, which also keeps the equalities above from passing on zeros left by a
	// run that ended early.
	EXPECT_GE(heights[0], 20);
	EXPECT_LE(heights[0], 27);
	EXPECT_GE(heights[3], 12);
}

TEST(TextStyle, WidthsAddUpCharacterByCharacter)
{
	uint16_t whole = 0;
	uint16_t parts = 0;
	RunEntry([&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		whole = TextWidth("3 + 5 = ");
		// The pieces split the string without loss, spaces included. The sum is computed in a
		// wider type and cast back to that of the whole.
		parts = static_cast<uint16_t>(TextWidth("3") + TextWidth(" + ") + TextWidth("5") + TextWidth(" = "));
	});
	// Without this check two widths of 0 would count as equal.
	EXPECT_GT(whole, 0);
	EXPECT_EQ(whole, parts);
}

TEST(OutText, DrawsAtCurrentPositionAndMovesItRightByTheWidth)
{
	const HeadlessRun run = RunEntry([] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		MoveTo(40, 60);
		OutText("12");
		OutText("3");
	});
	const auto texts = run.Ops("OutText");
	ASSERT_EQ(texts.size(), 2u);
	EXPECT_EQ(texts[0]["x"], 40);
	EXPECT_EQ(texts[0]["y"], 60);
	uint16_t width = 0;
	// The width comes from a second run with the same font, direction and size; any difference in
	// style would make it useless for the position check.
	RunEntry([&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		width = TextWidth("12");
	});
	EXPECT_EQ(texts[1]["x"], 40 + width);
}

// CenterText is used on both axes, while the left, right, top and bottom constants each belong to
// one.
struct JustifyCase {
	int16_t horiz;
	int16_t vert;
};

class JustifyTest : public ::testing::TestWithParam<JustifyCase> {};

TEST_P(JustifyTest, PlacesTheTextBoxPointAtXY)
{
	const JustifyCase c = GetParam();
	IndexedScreen screen;
	uint16_t w = 0;
	uint16_t h = 0;
	RunEntry([&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		SetTextJustify(c.horiz, c.vert);
		SetColor(2);
		OutTextXY(300, 200, "HIM");
		// Measured in the run that draws, while the font and size are still those of the text on
		// the screen.
		w = TextWidth("HIM");
		h = TextHeight("HIM");
		screen = GraphScreen();
	});
	const Box box = BoxOf(screen, 2);
	// The expected corner is worked back from the point (300, 200). For a height of 24 the top is
	// 200, 188 or 176 for top, centre and bottom; halves of odd sizes round down.
	const int left = c.horiz == LeftText ? 300 : c.horiz == CenterText ? 300 - w / 2 : 300 - w;
	const int top = c.vert == TopText ? 200 : c.vert == CenterText ? 200 - h / 2 : 200 - h;
	// Capitals fill the box from the cap line to the baseline; the glyphs'
	// side bearings keep the ink a few pixels inside the advance.
	EXPECT_EQ(box.top, top);
	// Cap line and baseline are both inked, so the text covers h + 1 rows.
	EXPECT_EQ(box.bottom, top + h);
	EXPECT_GE(box.left, left);
	EXPECT_LE(box.left, left + 6);
	EXPECT_LE(box.right, left + w);
	EXPECT_GE(box.right, left + w - 6);
}

INSTANTIATE_TEST_SUITE_P(AllNine, JustifyTest,
                         ::testing::Values(JustifyCase{LeftText, TopText}, JustifyCase{LeftText, CenterText},
                                           JustifyCase{LeftText, BottomText}, JustifyCase{CenterText, TopText},
                                           JustifyCase{CenterText, CenterText}, JustifyCase{CenterText, BottomText},
                                           JustifyCase{RightText, TopText}, JustifyCase{RightText, CenterText},
                                           JustifyCase{RightText, BottomText}));

TEST(Registration, RejectsWrongImagesWithTheirCodes)
{
	const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
	int16_t driver_result = 0;
	int16_t driver_error = 0;
	int16_t font_result = 0;
	std::string font_message;
	RunEntry([&] {
		driver_result = RegisterBGIdriver(junk);
		// Read before the font is registered, so that the code can only come from the driver.
		// Reading also resets it, leaving the font's own code for the message below.
		driver_error = GraphResult();
		font_result = RegisterBGIfont(BuiltInImage(BuiltInItem::Cga));  // a driver is no font
		font_message = GraphErrorMsg(GraphResult());
	});
	EXPECT_EQ(driver_result, -4);
	EXPECT_EQ(driver_error, -4);
	EXPECT_EQ(font_result, -13);
	EXPECT_EQ(font_message, "Invalid font file ()");
}

TEST(Registration, AFlippedByteAnywhereInvalidatesTheImage)
{
	const auto genuine = BuiltInImage(BuiltInItem::Triplex);
	// One offset near the start, one in the middle and the last byte. Each pass takes a fresh
	// copy, so exactly one bit differs from the genuine image.
	for (const size_t at : {size_t{20}, genuine.size() / 2, genuine.size() - 1}) {
		std::vector<uint8_t> copy(genuine.begin(), genuine.end());
		copy[at] ^= 0x01;
		StrokeFont font;
		EXPECT_FALSE(ParseStrokeFont(copy, font)) << at;
	}
	StrokeFont font;
	// The unchanged image must parse, or the refusals above would prove nothing about the flipped
	// bit.
	EXPECT_TRUE(ParseStrokeFont(genuine, font));
}

TEST(GraphResult, ReadingItResetsIt)
{
	int16_t first = 0;
	int16_t second = 0;
	RunEntry([&] {
		int16_t driver = 42;
		int16_t mode = 0;
		InitGraph(driver, mode, "");
		first = GraphResult();
		second = GraphResult();
	});
	EXPECT_NE(first, 0);
	EXPECT_EQ(second, 0);
}

TEST(InitGraph, UnregisteredDriverIsNotLookedForInAFile)
{
	std::string message;
	int16_t result = 0;
	RunEntry([&] {
		int16_t driver = 9;  // VGA, never registered here
		int16_t mode = 2;
		InitGraph(driver, mode, "");
		// The code is kept in a variable because a second GraphResult would return 0, and the
		// message would then be "No error".
		result = GraphResult();
		message = GraphErrorMsg(result);
	});
	EXPECT_EQ(result, -3);
	EXPECT_EQ(message, "Device driver file not found (EGAVGA.BGI)");
}

struct MessageCase {
	int16_t code;
	const char* message;
};

class ErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageTest, MatchesTheLibrarysWording)
{
	std::string message;
	// Neither StartUp nor InitGraph is called: the wording is looked up from the code alone.
	RunEntry([&] { message = GraphErrorMsg(GetParam().code); });
	EXPECT_EQ(message, GetParam().message);
}

// Codes without a wording of their own, here -15 and 7, give "Graphics error" with the number in
// parentheses. The texts of -3 and -13, which have a place for a file name, are checked in the
// tests above.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorMessageTest,
                         ::testing::Values(MessageCase{0, "No error"}, MessageCase{-1, "(BGI) graphics not installed"},
                                           MessageCase{-2, "Graphics hardware not detected"},
                                           MessageCase{-5, "Not enough memory to load driver"},
                                           MessageCase{-6, "Out of memory in scan fill"},
                                           MessageCase{-7, "Out of memory in flood fill"},
                                           MessageCase{-9, "Not enough memory to load font"},
                                           MessageCase{-10, "Invalid graphics mode for selected driver"},
                                           MessageCase{-11, "Graphics error"}, MessageCase{-12, "Graphics I/O error"},
                                           MessageCase{-14, "Invalid font number"}, MessageCase{-18, "Invalid version"},
                                           MessageCase{-15, "Graphics error (-15)"}, MessageCase{7, "Graphics error (7)"}));

TEST(Graphics, DrawingOutsideGraphicsModeEndsTheRunWithOne)
{
	const HeadlessRun run = RunEntry([] {
		StartUp();
		CloseGraph();
		// Draws nothing, yet needs graphics mode like a drawing call, and ends the run here.
		GetMaxColor();
		WriteLn("not reached");
	});
	EXPECT_EQ(run.exit_code, 1);
	// Exactly one line on the console also shows that the WriteLn was not reached.
	ASSERT_EQ(run.console.size(), 1u);
	EXPECT_EQ(run.console[0], "BGI Error: Graphics not initialized (use InitGraph)");
}

}  // namespace
