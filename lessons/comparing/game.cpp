// The game of `comparing`: which symbol goes between two numbers?
#include "lessons/comparing/program.h"

#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace comparing {
namespace {

// The digits, then the three answers: 10 ">", 11 "<", 12 "=".
constexpr std::string_view ComparingGlyphs = "0123456789><=";
static_assert(ComparingGlyphs.starts_with(DigitGlyphs));
constexpr int16_t GreaterGlyph = 10;
constexpr int16_t LessGlyph = 11;
constexpr int16_t EqualGlyph = 12;

// A number of 0 to 99 split into its digits.
struct SplitNumber {
	int16_t tens = 0;  // 0 for numbers below 10, which show one digit
	int16_t ones = 0;
};

// The tens and ones of a number.
SplitNumber Split(int16_t value)
{
	SplitNumber number{0, value};
	if (value > 9) {
		number.tens = Int16(value / 10);
		number.ones = Int16(value - 10 * number.tens);
	}
	return number;
}

// The pair p and q as a and b: p = Random(100), q = Random(100), then
// Random(4) makes q equal to p when it gives 3.
Problem GeneratePair()
{
	const auto p = Int16(Random(100));
	auto q = Int16(Random(100));
	const auto r = Int16(Random(4));
	if (r == 3) {
		q = p;
	}
	return {p, q};
}

// The symbol that fits between p and q.
ExpectedAnswer AnswerPair(const Problem& problem)
{
	if (problem.a > problem.b) {
		return OneKeyAnswer(ComparingGlyphs, GreaterGlyph);
	}
	if (problem.a < problem.b) {
		return OneKeyAnswer(ComparingGlyphs, LessGlyph);
	}
	return OneKeyAnswer(ComparingGlyphs, EqualGlyph);
}

// Draws a number's digits from x, the tens only when above 0; returns the
// x where its last digit starts.
int16_t DrawNumber(int16_t x, int16_t y, const SplitNumber& number)
{
	if (number.tens > 0) {
		x = DrawItem(x, y, GlyphText(ComparingGlyphs, number.tens));
	}
	OutTextXY(x, y, GlyphText(ComparingGlyphs, number.ones));
	return x;
}

// The first number from the ProblemX, the AnswerBox one blank after it
// and as wide as "= ", then the second number.
AnswerBox DrawPair(const GamePage& page, const Problem& problem)
{
	const int16_t y = page.problem_y;
	const SplitNumber p = Split(problem.a);
	const int16_t last_digit_x = DrawNumber(ProblemX, y, p);
	const int16_t left = Int16(last_digit_x + TextWidth(GlyphText(ComparingGlyphs, p.ones)) + TextWidth(" "));
	const auto width = Int16(TextWidth("= "));
	DrawNumber(Int16(left + width), y, Split(problem.b));
	return {left, y, width, page.line_step};
}

constexpr ProblemKind ComparingKind{"What is correct (<, >, =)?", "What", nullptr, GeneratePair, AnswerPair, DrawPair};

}  // namespace

// 27 < 33, with the symbol shown last.
void Intro()
{
	const int16_t gap_x = Int16(ProblemX + TextWidth("27"));
	IntroText(0, "I will show you two numbers.");
	IntroTextAt(ProblemX, 6, "27");
	IntroTextAt(Int16(gap_x + TextWidth(" < ")), 6, "33");
	Pause(200);
	IntroText(1, "You decide if the first number is");
	IntroText(2, "greater than, less than or equal to");
	IntroText(3, "the second,");
	Pause(200);
	IntroText(4, "and press the correct symbol.");
	IntroTextAt(gap_x, 6, " < ");
}

// The pairs to compare.
const ProblemKind& Kind()
{
	return ComparingKind;
}

}  // namespace comparing
