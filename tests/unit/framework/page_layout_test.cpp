// The ColourCycle, the FooterPrompt's colour rules and the TitleScreen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"
#include "tests/lib/golden.h"
#include "tests/lib/headless_run.h"

namespace {

// The colour is signed and the maximum unsigned, so the rows can hold both negative colours and
// maxima above 32767.
struct AdvanceCase {
	int16_t colour;
	uint16_t max_colour;
	int16_t advanced;
};

class ColourCycleTest : public ::testing::TestWithParam<AdvanceCase> {};

// The step comes first and the test after it: 14 with a maximum of 15 gives 15, while 15 steps to
// 16, which is past the maximum and becomes 1, not 0.
TEST_P(ColourCycleTest, AddsOneAndWrapsToOnePastMaxColour)
{
	const AdvanceCase c = GetParam();
	EXPECT_EQ(AdvancedColour(c.colour, c.max_colour), c.advanced);
}

// Maxima of 15, 3 and 1 belong to modes of sixteen, four and two colours. With a maximum of 1 the
// cycle stays at 1, since 1 + 1 = 2 is already past it.
INSTANTIATE_TEST_SUITE_P(Modes, ColourCycleTest,
                         ::testing::Values(AdvanceCase{1, 15, 2}, AdvanceCase{14, 15, 15}, AdvanceCase{15, 15, 1},
                                           AdvanceCase{3, 3, 1}, AdvanceCase{2, 3, 3}, AdvanceCase{1, 1, 1}, AdvanceCase{0, 1, 1},
                                           // signed against unsigned, compared exactly: no wrap either way
                                           AdvanceCase{-3, 1, -2}, AdvanceCase{-1, 15, 0}, AdvanceCase{15, 65535, 16},
                                           AdvanceCase{32766, 65535, 32767},
                                           // The add is 16-bit signed: 32767 + 1 is -32768, which is below
                                           // every maximum and so does not wrap to 1.
                                           AdvanceCase{32767, 15, -32768}, AdvanceCase{32767, 65535, -32768},
                                           // 32768 as a signed number would be -32768, and 32767 would wrap
                                           AdvanceCase{32766, 32768, 32767}, AdvanceCase{32766, 32766, 1},
                                           AdvanceCase{-32768, 0, -32767}));

// Nothing is added before the test here: 15 with a maximum of 15 stays 15, where the same pair in
// an AdvanceCase gives 1.
struct WrapCase {
	int16_t colour;
	uint16_t max_colour;
	int16_t wrapped;
};

class ColourWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The wrap test alone compares the signed colour with the unsigned maximum
// exactly: negative colours stay, and so do colours up to a maximum above
// the signed range.
TEST_P(ColourWrapTest, OneOnlyPastTheMaximum)
{
	const WrapCase c = GetParam();
	EXPECT_EQ(WrappedColour(c.colour, c.max_colour), c.wrapped);
}

// With a maximum of 0 the colour 1 is past it and comes back as 1, so a wrapped colour can still
// lie above the maximum.
INSTANTIATE_TEST_SUITE_P(Colours, ColourWrapTest,
                         ::testing::Values(WrapCase{-1, 1, -1},  // unsigned compare would give 1
                                           WrapCase{16, 15, 1}, WrapCase{15, 15, 15}, WrapCase{-32768, 65535, -32768},
                                           WrapCase{32767, 32768, 32767}, WrapCase{32767, 32766, 1}, WrapCase{0, 0, 0},
                                           WrapCase{1, 0, 1}));

// The colours of the TitleScreen's SetColor calls, in order.
std::vector<int64_t> TitleColours(const HeadlessRun& run)
{
	std::vector<int64_t> colours;
	// Only the title's page is read, so colours set on later pages cannot lengthen the list.
	for (const TraceEvent& e : run.Page(0)) {
		if (e.op == "SetColor") {
			colours.push_back(e["color"]);
		}
	}
	return colours;
}

// The same title is drawn with three maxima. With 15 the four colours run 1 to 4; with 1 each step
// to 2 wraps back to 1; with 3 the fourth step reaches 4 and wraps to 1.
TEST(TitleScreen, ColoursFollowTheCycleForSixteenFourAndTwoColours)
{
	const LessonProgram& addition = *FindProgram("addition");
	EXPECT_EQ(TitleColours(RunLesson(addition, {.adapter = Adapter::Vga})), (std::vector<int64_t>{1, 2, 3, 4}));
	EXPECT_EQ(TitleColours(RunLesson(addition, {.adapter = Adapter::Herc})), (std::vector<int64_t>{1, 1, 1, 1}));
	// No adapter's best mode has four colours; CGA's 320x200 mode does.
	const auto entry = [&] {
		StartUp();
		int16_t driver = 1;
		int16_t mode = 0;
		// StartUp has already opened the adapter's best mode, so that is closed before the CGA
		// mode is asked for by number.
		CloseGraph();
		InitGraph(driver, mode, "");
		TitleScreen(addition.title);
	};
	const HeadlessRun four = RunEntry(entry, {.keys = "\\r"});
	std::vector<int64_t> colours;
	// The whole run is read, not one page, so the match also shows that StartUp and the second
	// InitGraph set no colour of their own.
	for (const TraceEvent& e : four.Ops("SetColor")) {
		colours.push_back(e["color"]);
	}
	EXPECT_EQ(colours, (std::vector<int64_t>{1, 2, 3, 1}));
}

// Pixel measures from which the expected positions are worked out, so the layout test needs no
// fixed coordinates for each adapter.
struct Metrics {
	int16_t maxx = 0;
	int16_t maxy = 0;
	uint16_t title_h = 0;
	uint16_t gothic_h = 0;
};

// The title's two styles, Triplex 4 and Gothic 1, measured after StartUp on the adapter.
Metrics MeasureTitleStyles(Adapter adapter)
{
	Metrics m;
	const auto entry = [&] {
		// The screen size and the text heights depend on the graphics mode, so StartUp has to come
		// before any measuring.
		StartUp();
		m.maxx = GetMaxX();
		m.maxy = GetMaxY();
		// TextHeight measures in the style set last, so each style is set directly before its own
		// measurement.
		SetTextStyle(TriplexFont, HorizDir, 4);
		m.title_h = TextHeight("M");
		SetTextStyle(GothicFont, HorizDir, 1);
		m.gothic_h = TextHeight("M");
	};
	RunEntry(entry, {.adapter = adapter});
	return m;
}

// Follows y down the page as the title is laid out: from a third of maxy (479 gives 159), one step
// of title_h + 5 for each title line, then the subtitle, then the credit. A program with one more
// title line therefore has its subtitle and credit one step lower.
TEST(TitleScreen, LinesAreCentredOnTheirPoints_ComparingOneTitleStepLower)
{
	for (const LessonProgram* program : AllPrograms()) {
		for (const Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
			const Metrics m = MeasureTitleStyles(adapter);
			const HeadlessRun run = RunLesson(*program, {.adapter = adapter});
			std::vector<TraceEvent> texts;
			for (const TraceEvent& e : run.Page(0)) {
				if (e.op == "OutTextXY") {
					texts.push_back(e);
				}
			}
			const size_t title_lines = program->title.size();
			// Three texts follow the title lines: subtitle, credit and prompt. The assertion also
			// keeps the indexing below, up to title_lines + 2, inside the vector.
			ASSERT_EQ(texts.size(), title_lines + 3) << program->name;
			int y = m.maxy / 3;
			for (size_t i = 0; i < title_lines; ++i) {
				EXPECT_EQ(texts[i].Text("text"), program->title[i]);
				EXPECT_EQ(texts[i]["x"], m.maxx / 2);
				EXPECT_EQ(texts[i]["y"], y);
				y += m.title_h + 5;
			}
			EXPECT_EQ(texts[title_lines].Text("text"), TitleSubtitle);
			EXPECT_EQ(texts[title_lines]["y"], y);
			EXPECT_EQ(texts[title_lines + 1].Text("text"), TitleCredit);
			EXPECT_EQ(texts[title_lines + 1]["x"], m.maxx / 2);
			EXPECT_EQ(texts[title_lines + 1]["y"], y + m.gothic_h + 8);
			EXPECT_EQ(texts[title_lines + 2].Text("text"), ContinuePrompt);
			// The prompt is justified left and bottom, so this point is the lower left corner of
			// its text, 5 pixels in from the edges.
			EXPECT_EQ(texts[title_lines + 2]["x"], 5);
			EXPECT_EQ(texts[title_lines + 2]["y"], m.maxy - 5);
		}
	}
}

TEST(TitleScreen, SubtitleAndCreditFitTheNarrowestScreen)
{
	uint16_t subtitle = 0;
	uint16_t credit = 0;
	int16_t maxx = 0;
	RunEntry([&] {
		StartUp();
		maxx = GetMaxX();
		SetTextStyle(GothicFont, HorizDir, 1);
		subtitle = TextWidth(TitleSubtitle);
		SetTextStyle(SansSerifFont, HorizDir, 3);
		credit = TextWidth(TitleCredit);
	});
	// A centred line narrower than maxx - 10 keeps about 5 pixels free on either side: with maxx
	// 639 the widest that passes is 628.
	EXPECT_LT(subtitle, maxx - 10);
	EXPECT_LT(credit, maxx - 10);
}

// The name becomes the test's suffix. An empty set_colours means that the prompt must make no
// SetColor call at all.
struct PromptCase {
	const char* name;
	PromptColour rule;
	int16_t cycle_before;
	std::vector<int64_t> set_colours;  // SetColor calls the prompt makes
	int16_t cycle_after;
};

class FooterPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(FooterPromptTest, AppliesItsColourRule)
{
	const PromptCase c = GetParam();
	int16_t after = 0;
	const auto entry = [&] {
		StartUp();
		// Writes to the shared cycle that FooterPrompt reads, so each case starts from its own
		// colour whatever StartUp left there.
		Colours().colour = c.cycle_before;
		FooterPrompt(ContinuePrompt, c.rule);
		after = Colours().colour;
	};
	// The x ahead of Enter must not end the prompt or start another: the whole script is taken by
	// a single ReadLn.
	const HeadlessRun run = RunEntry(entry, {.keys = "x\\r"});
	std::vector<int64_t> colours;
	for (const TraceEvent& e : run.Ops("SetColor")) {
		colours.push_back(e["color"]);
	}
	EXPECT_EQ(colours, c.set_colours);
	EXPECT_EQ(after, c.cycle_after);
	const auto style = run.Ops("SetTextStyle");
	// One call in the whole run means the style found is the prompt's own; the assertion also
	// guards the index 0 below.
	ASSERT_EQ(style.size(), 1u);
	EXPECT_EQ(style[0]["font"], SmallFont);
	EXPECT_EQ(style[0]["size"], 4);
	const auto justify = run.Ops("SetTextJustify");
	ASSERT_EQ(justify.size(), 1u);
	EXPECT_EQ(justify[0]["horiz"], LeftText);
	EXPECT_EQ(justify[0]["vert"], BottomText);
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u);
}

// AdvanceCycle steps and then wraps, so 15 becomes 16 and then 1. WrapTestOnly leaves 15 alone and
// turns 16 into 1, and sets the colour either way. KeepDrawingColour touches neither the cycle nor
// the drawing colour. GoogleTest needs the names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, FooterPromptTest,
                         ::testing::Values(PromptCase{"TitleAdvances", PromptColour::AdvanceCycle, 3, {4}, 4},
                                           PromptCase{"TitleWraps", PromptColour::AdvanceCycle, 15, {1}, 1},
                                           PromptCase{"LessonKeeps", PromptColour::WrapTestOnly, 15, {15}, 15},
                                           PromptCase{"LessonWrapTest", PromptColour::WrapTestOnly, 16, {1}, 1},
                                           PromptCase{"DrawingColourSetsNone", PromptColour::KeepDrawingColour, 14, {}, 14}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(TitleScreen, GoldenPictures)
{
	struct Shot {
		const char* program;
		Adapter adapter;
		const char* name;
	};
	for (const Shot& shot :
	     {Shot{"counting", Adapter::Vga, "title-counting-vga"}, Shot{"counting10", Adapter::Vga, "title-counting10-vga"},
	      Shot{"addition", Adapter::Vga, "title-addition-vga"}, Shot{"subtraction", Adapter::Vga, "title-subtraction-vga"},
	      Shot{"comparing", Adapter::Vga, "title-comparing-vga"}, Shot{"comparing", Adapter::Herc, "title-comparing-herc"},
	      Shot{"addition", Adapter::Ega, "title-addition-ega"}}) {
		const HeadlessRun run = RunLesson(*FindProgram(shot.program), {.adapter = shot.adapter});
		// The first wait is the title's prompt, when the page is fully drawn. Without a wait there
		// is no picture to compare, and the assertion ends the test, while a picture that differs
		// lets the other shots go on.
		ASSERT_FALSE(run.waits.empty());
		EXPECT_TRUE(MatchesGolden(run.waits[0], shot.name));
	}
}

}  // namespace
