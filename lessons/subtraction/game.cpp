// The game of `subtraction`: one-digit differences.
#include "lessons/subtraction/program.h"

#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace subtraction {
namespace {

// m - s as a - b: the minuend m = Random(9) + 1 (1 to 9), then the
// subtrahend s = Random(m) (0 to m - 1).
Problem GenerateDifference()
{
	const auto m = Int16(Random(9) + 1);
	const auto s = Int16(Random(static_cast<uint16_t>(m)));
	return {m, s};
}

// The difference, 1 to m: one key.
ExpectedAnswer AnswerDifference(const Problem& problem)
{
	return OneKeyAnswer(DigitGlyphs, Int16(problem.a - problem.b));
}

// "m - s = " from the ProblemX; the AnswerBox starts right after it.
AnswerBox DrawDifference(const GamePage& page, const Problem& problem)
{
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.a), " - ", GlyphText(DigitGlyphs, problem.b));
}

constexpr ProblemKind SubtractionKind{"What is the answer?", "What",           nullptr,
                                      GenerateDifference,    AnswerDifference, DrawDifference};

}  // namespace

// 9 - 5 and its answer, explained line by line.
void Intro()
{
	IntroText(0, "I will show you a subtraction problem.");
	IntroTextAt(ProblemX, 5, "9 - 5 = ");
	Pause(200);
	IntroText(1, "You figure out the answer,");
	Pause(200);
	IntroText(2, "and press the correct number key.");
	IntroTextAt(Int16(ProblemX + TextWidth("9 - 5 = ")), 5, "4");
}

// The differences to work out.
const ProblemKind& Kind()
{
	return SubtractionKind;
}

}  // namespace subtraction
