#include "programs/comparing/game.h"

#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace comparing {
namespace {

// The digits, then the three answers: 10 ">", 11 "<", 12 "=".
constexpr std::string_view DigitGlyphs = "0123456789><=";
static_assert(DigitGlyphs.starts_with(::DigitGlyphs));
constexpr int16_t GreaterGlyph = 10;
constexpr int16_t LessGlyph = 11;
constexpr int16_t EqualGlyph = 12;

// A number of 0 to 99 split into its digits.
struct SplitNumber {
	int16_t value = 0;
	int16_t tens = 0;  // 0 for numbers below 10, which show one digit
	int16_t ones = 0;
};

// The pair on screen.
struct ComparingProblem {
	SplitNumber p;
	SplitNumber q;
};

ComparingProblem problem;

// The tens and ones of a number.
SplitNumber Split(int16_t value)
{
	SplitNumber number{value, 0, value};
	if (value > 9) {
		number.tens = static_cast<int16_t>(value / 10);
		number.ones = static_cast<int16_t>(value - 10 * number.tens);
	}
	return number;
}

// p = Random(100), q = Random(100), then Random(4) makes q equal to p when
// it gives 3; the answer is the symbol that fits between them.
ExpectedAnswer GeneratePair()
{
	problem.p = Split(static_cast<int16_t>(Random(100)));
	auto q = static_cast<int16_t>(Random(100));
	const auto r = static_cast<int16_t>(Random(4));
	if (r == 3) {
		q = problem.p.value;
	}
	problem.q = Split(q);
	if (problem.p.value > problem.q.value) {
		return OneKeyAnswer(DigitGlyphs, GreaterGlyph);
	}
	if (problem.p.value < problem.q.value) {
		return OneKeyAnswer(DigitGlyphs, LessGlyph);
	}
	return OneKeyAnswer(DigitGlyphs, EqualGlyph);
}

// Draws a number's digits from x, the tens only when above 0; returns the
// x where its last digit starts.
int16_t DrawNumber(int16_t x, int16_t y, const SplitNumber& number)
{
	if (number.tens > 0) {
		x = DrawItem(x, y, GlyphText(DigitGlyphs, number.tens));
	}
	OutTextXY(x, y, GlyphText(DigitGlyphs, number.ones));
	return x;
}

// The first number from x = 15, the AnswerBox one blank after it and as
// wide as "= ", then the second number.
AnswerBox DrawPair(const GamePage& page)
{
	const int16_t y = page.problem_y;
	const int16_t last_digit_x = DrawNumber(15, y, problem.p);
	const auto left = static_cast<int16_t>(last_digit_x + TextWidth(GlyphText(DigitGlyphs, problem.p.ones)) +
	                                       TextWidth(" "));
	const auto width = static_cast<int16_t>(TextWidth("= "));
	DrawNumber(static_cast<int16_t>(left + width), y, problem.q);
	return {left, y, width, page.line_step};
}

constexpr ProblemKind ComparingKind{"What is correct (<, >, =)?", "What", nullptr, GeneratePair, DrawPair};

} // namespace
} // namespace comparing

void ComparingIntro()
{
	const auto gap_x = static_cast<int16_t>(15 + TextWidth("27"));
	OutTextXY(Margin, IntroLine(0), "I will show you two numbers.");
	OutTextXY(15, IntroLine(6), "27");
	OutTextXY(static_cast<int16_t>(gap_x + TextWidth(" < ")), IntroLine(6), "33");
	Pause(200);
	OutTextXY(Margin, IntroLine(1), "You decide if the first number is");
	OutTextXY(Margin, IntroLine(2), "greater than, less than or equal to");
	OutTextXY(Margin, IntroLine(3), "the second,");
	Pause(200);
	OutTextXY(Margin, IntroLine(4), "and press the correct symbol.");
	OutTextXY(gap_x, IntroLine(6), " < ");
}

const ProblemKind* ComparingProblems()
{
	return &comparing::ComparingKind;
}
