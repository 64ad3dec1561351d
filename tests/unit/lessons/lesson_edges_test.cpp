// The edge cases of the lesson pages that the page-by-page drawing lists do
// not show on their own: the pause and the colours around the CrossOut, the
// measured labels of the counting tables, the " = 80" row, the rounding on
// addition's last page, and the counting sticks, which follow the glyph
// height, at small glyph heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/column_form.h"
#include "framework/figures.h"
#include "framework/graphics_session.h"
#include "framework/lesson_page.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "lessons/counting/sticks.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "tests/unit/lessons/lesson_expect.h"

namespace {

// The index of the first event on the page with that op and text.
size_t IndexOfText(const std::vector<TraceEvent>& page, const std::string& text)
{
	for (size_t i = 0; i < page.size(); ++i) {
		if (page[i].op == "OutTextXY" && page[i].Text("text") == text) {
			return i;
		}
	}
	ADD_FAILURE() << "no text \"" << text << "\" on the page";
	return page.size();
}

TEST(SubtractionCrossingOut, SticksStandAloneForTwoSecondsBeforeAnythingElse)
{
	const HeadlessRun run = RunLessonAlone("subtraction");
	const std::vector<TraceEvent> page = run.Page(1);
	const size_t then = IndexOfText(page, "Then cross out 2 of them,");
	ASSERT_LT(then, page.size());
	ASSERT_GE(then, 3u);
	// The three sticks are the last thing drawn before the pause...
	for (size_t i = then - 3; i < then; ++i) {
		EXPECT_EQ(page[i].op, "Bar");
	}
	// ...and more than two seconds pass before the next line appears.
	EXPECT_GT(page[then].t - page[then - 1].t, 200);
	// Everything else of the page follows at once.
	for (size_t i = then; i < page.size(); ++i) {
		EXPECT_EQ(page[i].t, page[then].t) << page[i].op;
	}
	// No other page of the lesson waits on the clock.
	for (const int other : {0, 2, 3}) {
		const std::vector<TraceEvent> p = run.Page(other);
		EXPECT_EQ(p.front().t, p.back().t) << "page " << other + 1;
	}
}

class CrossOutColourTest : public ::testing::TestWithParam<Adapter> {};

// The one CrossOut of the lessons: its lines two colours below the page
// colour, every text in GetMaxColor again. In a two-colour mode the lines
// pass -1 to SetColor, and every pixel of their strokes shows in colour 1.
TEST_P(CrossOutColourTest, LinesTwoColoursLowerThenEveryTextInMaxColorAgain)
{
	const Body m = MeasureBody(GetParam());
	const HeadlessRun run = RunLessonAlone("subtraction", GetParam());
	const std::vector<TraceEvent> page = run.Page(1);
	ASSERT_GE(run.waits.size(), 2u);
	const IndexedScreen& screen = run.waits[1];
	int64_t colour = -100;
	int lines = 0;
	for (const TraceEvent& e : page) {
		if (e.op == "SetColor") {
			colour = e["color"];
		} else if (e.op == "Line") {
			++lines;
			EXPECT_EQ(colour, m.maxcolor - 2);
			if (m.maxcolor != 1) {
				continue;
			}
			// Every pixel of the stroke, drawn alone on a blank screen, shows as
			// 1 on the page.
			IndexedScreen stroke;
			ResizeScreen(stroke, screen.width, screen.height, 2);
			DrawLine(stroke, static_cast<int32_t>(e["x1"]), static_cast<int32_t>(e["y1"]),
			         static_cast<int32_t>(e["x2"]), static_cast<int32_t>(e["y2"]), 1);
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
		} else if (e.op == "OutTextXY") {
			EXPECT_EQ(colour, m.maxcolor) << e.Text("text");
		}
	}
	EXPECT_EQ(lines, 2);
	EXPECT_EQ(colour, m.maxcolor);
}

INSTANTIATE_TEST_SUITE_P(SixteenAndTwoColours, CrossOutColourTest, ::testing::Values(Adapter::Vga, Adapter::Cga, Adapter::Herc));

TEST(SubtractionCrossingOut, TheXCoversTheSecondAndThirdSticksAndLeavesTheFirst)
{
	const Body m = MeasureBody(Adapter::Vga);
	const HeadlessRun run = RunLessonAlone("subtraction");
	ASSERT_GE(run.waits.size(), 2u);
	const IndexedScreen& screen = run.waits[1];
	const int s = m.th + 12;
	const int h = m.th;
	const int r = 5 + 4 * s;
	const int cross = m.maxcolor - 2;
	// The first stick, x 15 to 19, is solid in the page colour from top to bottom.
	for (int y = r; y <= r + h; ++y) {
		for (int x = 15; x <= 19; ++x) {
			ASSERT_EQ(PixelAt(screen, x, y), m.maxcolor) << x << "," << y;
		}
	}
	// The ends of the X lie on the top and bottom rows of the sticks.
	EXPECT_EQ(PixelAt(screen, 25, r), cross);
	EXPECT_EQ(PixelAt(screen, 25, r + h), cross);
	EXPECT_EQ(PixelAt(screen, 45, r), cross);
	EXPECT_EQ(PixelAt(screen, 45, r + h), cross);
	// Nothing of it above or below the sticks.
	for (int x = 20; x <= 50; ++x) {
		EXPECT_NE(PixelAt(screen, x, r - 1), cross) << x;
		EXPECT_NE(PixelAt(screen, x, r + h + 1), cross) << x;
	}
}

class CountingLabelTest : public ::testing::TestWithParam<int> {};

TEST_P(CountingLabelTest, FirstStickStandsOneSpaceRightOfTheLabel_WordNPitchesOn)
{
	const int lesson_page = GetParam();  // 1 for the Examples table, 2 for the equals table
	const std::string middle = lesson_page == 1 ? " means" : " =";
	const Body m = MeasureBody(Adapter::Vga);
	const int h = m.th;
	const HeadlessRun run = RunLessonAlone("counting");
	const std::vector<DrawingCall> drawn = DrawingCalls(run.Page(lesson_page));
	for (int n = 1; n <= 9; ++n) {
		const std::string label = std::to_string(n) + middle;
		const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const DrawingCall& d) { return d.text == label; });
		ASSERT_NE(at, drawn.end()) << label;
		ASSERT_EQ(at[1].op, "Bar") << label;
		const int label_end = static_cast<int>(at->x1) + m.W(label);
		const int space = m.W(label + " ") - m.W(label);
		ASSERT_GT(space, 0);
		EXPECT_EQ(at[1].x1, label_end + space) << label;
		EXPECT_EQ(at[n + 1].op, "OutTextXY") << label;
		EXPECT_EQ(at[n + 1].x1, at[1].x1 + n * h) << label;
	}
	// Row 0 is text alone: the next thing drawn is row 1's label.
	const std::string zero = lesson_page == 1 ? "0 means none (zero)" : "0 = none (zero)";
	const auto row0 = std::find_if(drawn.begin(), drawn.end(), [&](const DrawingCall& d) { return d.text == zero; });
	ASSERT_NE(row0, drawn.end());
	EXPECT_EQ(row0[1].text, "1" + middle);
}

INSTANTIATE_TEST_SUITE_P(BothTables, CountingLabelTest, ::testing::Values(1, 2));

TEST(Counting10Examples, EightyRowHasEightBlocksAndNoSticks_LabelRightAfterTheLastAdvance)
{
	const Body m = MeasureBody(Adapter::Vga);
	const int h = m.th;
	const HeadlessRun run = RunLessonAlone("counting10");
	const std::vector<DrawingCall> drawn = DrawingCalls(run.Page(2));
	const auto label = std::find_if(drawn.begin(), drawn.end(), [](const DrawingCall& d) { return d.text == " = 80"; });
	ASSERT_NE(label, drawn.end());
	ASSERT_GE(label - drawn.begin(), 9);
	EXPECT_EQ(label[-9].text, " = 71");  // the row before ends with its label
	for (int i = 1; i <= 8; ++i) {
		const DrawingCall& block = label[-i];
		EXPECT_EQ(block.op, "Bar");
		EXPECT_EQ(block.x2 - block.x1, h) << "a square, not a stick";
		EXPECT_EQ(block.y1, label->y1);
	}
	EXPECT_EQ(label->x1, label[-1].x1 + h + 5);
}

TEST(AdditionOrder, SumsLineDropsTheHalfPixelOfThreeLineStepsOverTwo)
{
	const Body m = MeasureBody(Adapter::Vga);
	const int s = m.th + 11;
	const HeadlessRun run = RunLessonAlone("addition");
	const std::vector<DrawingCall> drawn = DrawingCalls(run.Page(4));
	const auto before = std::find_if(drawn.begin(), drawn.end(),
	                                 [](const DrawingCall& d) { return d.text == "of addition.  Therefore"; });
	ASSERT_NE(before, drawn.end());
	const DrawingCall& sums = before[1];
	ASSERT_EQ(sums.text, "2 + 3 = 5");
	// 3s is odd with this font, so the rounding shows: the gap is the lower half.
	ASSERT_EQ((3 * s) % 2, 1);
	EXPECT_EQ((sums.y1 - before->y1) * 2, 3 * s - 1);
}

struct OffsetCase {
	uint16_t width;
	uint16_t c;
};

class ColumnOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ColumnOffsetTest, ThreeHalvesOfTheWidthRoundedDownIn16BitUnsigned)
{
	EXPECT_EQ(ColumnOffset(GetParam().width), GetParam().c);
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnOffsetTest,
                         ::testing::Values(OffsetCase{154, 231}, OffsetCase{155, 232},  // 465 / 2 drops the half
                                           OffsetCase{1, 1}, OffsetCase{0, 0}, OffsetCase{21845, 32767},  // 65535 / 2
                                           OffsetCase{21846, 1},                                          // 65538 wraps to 2
                                           OffsetCase{30001, 12233}));                                    // 90003 wraps to 24467

TEST(AdditionOrder, SecondColumnAtTwiceTheOffsetOfAnd)
{
	const Body m = MeasureBody(Adapter::Vga);
	const HeadlessRun run = RunLessonAlone("addition");
	const std::vector<DrawingCall> drawn = DrawingCalls(run.Page(4));
	const int c = ColumnOffset(static_cast<uint16_t>(m.W("2 + 3 = 5")));
	std::vector<int64_t> and_x;
	int64_t second_sum_x = -1;
	for (const DrawingCall& d : drawn) {
		if (d.text == "and" && d.x1 != 5) {
			and_x.push_back(d.x1);
		}
		if (d.text == "3 + 2 = 5") {
			second_sum_x = d.x1;
		}
	}
	EXPECT_EQ(and_x, (std::vector<int64_t>{c, c}));
	EXPECT_EQ(second_sum_x, 2 * c);
}

struct CountingStickCase {
	int16_t h;
	int16_t w;
};

class CountingSticksTest : public ::testing::TestWithParam<CountingStickCase> {};

TEST_P(CountingSticksTest, EdgeIsGlyphHeightDivSevenAtLeastOneAndPitchIsTheHeight)
{
	const StickStyle style = counting::CountingSticks(GetParam().h);
	EXPECT_EQ(style.w, GetParam().w);
	EXPECT_EQ(style.p, GetParam().h);
}

INSTANTIATE_TEST_SUITE_P(GlyphHeights, CountingSticksTest,
                         ::testing::Values(CountingStickCase{6, 1}, CountingStickCase{13, 1}, CountingStickCase{14, 2},
                                           CountingStickCase{21, 3}, CountingStickCase{24, 3}));

// The counting page's row: label, sticks in the counting style for the
// glyph height, number word; at a text size with a smaller glyph height.
struct SmallGlyphCase {
	int16_t font;
	int16_t size;
};

class CountingSmallGlyphTest : public ::testing::TestWithParam<SmallGlyphCase> {};

TEST_P(CountingSmallGlyphTest, SticksAtLeastOnePixelWideAndOneGlyphHeightApart)
{
	const SmallGlyphCase c = GetParam();
	int h = 0;
	int label_width = 0;
	const HeadlessRun run = RunEntry([&] {
		StartUp();
		PageStart(static_cast<int16_t>(GetMaxColor()));
		SetTextStyle(c.font, HorizDir, c.size);
		MeasureLineStep("Examples", 12);
		h = GlyphHeight();
		label_width = TextWidth("3 means ");
		RowStart(90);
		RowLabel("3 means");
		RowSticks(3, counting::CountingSticks(GlyphHeight()));
		RowText(" (three)");
	});
	ASSERT_GT(h, 0);
	const int w = std::max(1, h / 7);
	Expected e;
	e.Text(90, 5, "3 means");
	const int x = e.Sticks(3, 90 + label_width, 5, h, w, h);
	e.Text(x, 5, " (three)");
	EXPECT_EQ(DrawingCalls(run.trace), e.items) << "h = " << h;
}

INSTANTIATE_TEST_SUITE_P(GlyphHeights, CountingSmallGlyphTest,
                         ::testing::Values(SmallGlyphCase{SmallFont, 1}, SmallGlyphCase{TriplexFont, 1},
                                           SmallGlyphCase{TriplexFont, 2}, SmallGlyphCase{TriplexFont, 3},
                                           SmallGlyphCase{TriplexFont, 4}));

TEST(LessonSequence, EveryProgramShowsItsLessonRightAfterTheTitle)
{
	for (const LessonProgram* program : AllPrograms()) {
		const int pages = LessonPageCount(program->name);
		std::string keys;
		for (int i = 0; i <= pages; ++i) {
			keys += "\\r";
		}
		const HeadlessRun whole = RunLesson(*program, {.keys = keys});
		const HeadlessRun alone = RunLessonAlone(program->name);
		for (int p = 0; p < pages; ++p) {
			const std::vector<DrawingCall> in_sequence = DrawingCalls(whole.Page(p + 1));
			EXPECT_EQ(in_sequence, DrawingCalls(alone.Page(p))) << program->name << " page " << p + 1;
			ASSERT_FALSE(in_sequence.empty());
			EXPECT_EQ(in_sequence.back().text, ContinuePrompt);
		}
	}
}

}  // namespace
