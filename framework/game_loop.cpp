#include "framework/game_loop.h"

#include <algorithm>
#include <string>

#include "framework/graphics_session.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace {

// k of the line step on the GameIntroPage and the game page.
constexpr int16_t GameLineGap = 11;
// How long a feedback line stays, in hundredths of a second.
constexpr uint16_t FeedbackPause_cs = 200;

// A problem on the game page while it is answered: the page, the keys
// that answer it, its AnswerBox, and the right end of the keys echoed
// since the last blanking (-1: none).
struct AnswerState {
	GamePage page;
	ExpectedAnswer expected;
	AnswerBox box;
	int16_t echo_right = -1;
};

// The GameIntroPage being drawn: the y of its first content line, where
// the program's intro content finds its lines.
struct IntroState {
	int16_t y1 = 0;
};

IntroState intro;

// Blanks the FeedbackLine band in the fill in force (solid black).
void BlankFeedbackLine(const GamePage& page)
{
	Bar(Margin, page.feedback_y, GetMaxX(), Int16(page.feedback_y + page.line_step));
}

// Blanks a slot of the problem line from `left`, `width` x `height`, in the
// fill in force. After a wrong try the blanking also covers everything the
// try echoed: a wide key, or two, can reach past the slot's right edge, a
// tall one ("(", "|") above the problem line, into the empty gap between it
// and the line above, and a key's glyph stays within its own line.
void BlankSlot(AnswerState& state, int16_t left, int16_t width, int16_t height)
{
	const GamePage& page = state.page;
	int16_t top = page.problem_y;
	int16_t right = Int16(left + width);
	int16_t bottom = Int16(page.problem_y + height);
	if (state.echo_right >= 0) {
		top = Int16(page.problem_y - (page.line_step - page.glyph_height));
		right = std::max(right, state.echo_right);
		bottom = std::max(bottom, Int16(page.problem_y + page.line_step));
	}
	Bar(left, top, right, bottom);
	state.echo_right = -1;
}

// Blanks the AnswerBox and the FeedbackLine band in black.
void BlankAnswerAndFeedback(AnswerState& state)
{
	SetFillStyle(SolidFill, 0);
	BlankSlot(state, state.box.left, state.box.width, state.box.height);
	BlankFeedbackLine(state.page);
}

// Reads one key and echoes it with its top-left corner at (x, problem line).
char ReadAndEcho(AnswerState& state, int16_t x)
{
	const char key = ReadKey();
	MoveTo(x, state.page.problem_y);
	const std::string text(1, key);
	OutText(text);
	state.echo_right = std::max(state.echo_right, Int16(x + TextWidth(text)));
	return key;
}

// The x right after the echo of a key typed at x.
int16_t AfterEcho(int16_t x, char key)
{
	return Int16(x + TextWidth(std::string(1, key)));
}

// "Sorry...try again", the buzz, and the pause before the next try.
void ShowWrongAnswer(const GamePage& page)
{
	OutTextXY(Margin, page.feedback_y, WrongAnswerText);
	WrongAnswerSound();
	Pause(FeedbackPause_cs);
}

// One try of a WholeAnswer: every key is read and echoed, then judged.
bool TryWholeAnswer(AnswerState& state)
{
	BlankAnswerAndFeedback(state);
	const ExpectedAnswer& expected = state.expected;
	const char first = ReadAndEcho(state, state.box.left);
	bool right = first == expected.keys[0];
	if (expected.key_count == 2) {
		const char second = ReadAndEcho(state, AfterEcho(state.box.left, first));
		right = right && second == expected.keys[1];
	}
	return right;
}

// A DigitByDigit answer: a wrong first key starts the answer again; after a
// right one only the second slot is blanked and asked again until right.
void AnswerDigitByDigit(AnswerState& state)
{
	const ExpectedAnswer& expected = state.expected;
	const GamePage& page = state.page;
	char first = '\0';
	while (true) {
		BlankAnswerAndFeedback(state);
		first = ReadAndEcho(state, state.box.left);
		if (first == expected.keys[0]) {
			break;
		}
		ShowWrongAnswer(page);
	}
	const int16_t slot_left = AfterEcho(state.box.left, first);
	// The right first key stays: it is no wrong try to blank.
	state.echo_right = -1;
	while (true) {
		// The fill is still solid black from the blanking of the try.
		BlankSlot(state, slot_left, page.line_step, page.line_step);
		BlankFeedbackLine(page);
		if (ReadAndEcho(state, slot_left) == expected.keys[1]) {
			return;
		}
		ShowWrongAnswer(page);
	}
}

// Tries until the answer is right.
void AnswerProblem(AnswerState& state)
{
	if (state.expected.mode == AnswerMode::DigitByDigit) {
		AnswerDigitByDigit(state);
		return;
	}
	while (!TryWholeAnswer(state)) {
		ShowWrongAnswer(state.page);
	}
}

// "Great Job!!!", the double beep and the pause, then everything below the
// heading is cleared.
void ShowRightAnswerAndClear(const GamePage& page)
{
	OutTextXY(Margin, page.feedback_y, RightAnswerText);
	RightAnswerSound();
	Pause(FeedbackPause_cs);
	SetFillStyle(SolidFill, 0);
	Bar(Margin, Int16(page.glyph_height + 10), GetMaxX(), GetMaxY());
	SetColor(page.colour);
}

}  // namespace

// A view of the one entry, so it is drawn like any text.
std::string_view GlyphText(std::string_view glyphs, int16_t value)
{
	return glyphs.substr(static_cast<size_t>(value), 1);
}

// The glyph is also the key to press.
ExpectedAnswer OneKeyAnswer(std::string_view glyphs, int16_t value)
{
	return {{glyphs[static_cast<size_t>(value)], '\0'}, 1, AnswerMode::WholeAnswer};
}

// Keeps the game off the black background on two-colour adapters.
int16_t GameColour(uint16_t max_colour)
{
	const auto below = Int16(max_colour - 1);
	return below == 0 ? Int16(max_colour) : below;
}

// The items of a problem stand side by side, each right after the last.
int16_t DrawItem(int16_t x, int16_t y, std::string_view text)
{
	OutTextXY(x, y, text);
	return Int16(x + TextWidth(text));
}

// Everything the five problems' drawing depends on, fixed once.
GamePage MeasureGamePage(const ProblemKind& kind, int16_t colour)
{
	GamePage page;
	page.colour = colour;
	MeasureLineStep(kind.measuring_word, GameLineGap);
	page.line_step = Cursor().s;
	page.glyph_height = Cursor().h;
	if (kind.setUp) {
		kind.setUp(page);
	}
	Randomize();
	page.problem_y = Int16(Margin + 4 * page.line_step);
	page.feedback_y = Int16(page.problem_y + 2 * page.line_step);
	return page;
}

// The equation shape of addition and subtraction.
AnswerBox DrawEquation(const GamePage& page, std::string_view a, std::string_view op, std::string_view b)
{
	const int16_t y = page.problem_y;
	int16_t x = ProblemX;
	x = DrawItem(x, y, a);
	x = DrawItem(x, y, op);
	x = DrawItem(x, y, b);
	x = DrawItem(x, y, " = ");
	return {x, y, page.line_step, page.line_step};
}

// Lines below the heading follow the intro's line step.
int16_t IntroLine(int16_t k)
{
	return Int16(intro.y1 + k * Cursor().s);
}

// One line of the intro's explanation.
void IntroText(int16_t k, std::string_view text)
{
	OutTextXY(Margin, IntroLine(k), text);
}

// A part of the intro's worked problem.
void IntroTextAt(int16_t x, int16_t k, std::string_view text)
{
	OutTextXY(x, IntroLine(k), text);
}

// The page that shows the child how the game is played.
void GameIntroPage(void (*content)())
{
	PageReset();
	PageStart(Int16(GetMaxColor()));
	OutTextXY(Margin, Margin, GameIntroHeading);
	MeasureLineStep(GameIntroMeasuringWord, GameLineGap);
	Cursor().y = Int16(Margin + Cursor().h + 5);
	intro.y1 = Cursor().y;
	if (content) {
		content();
	}
	FooterPrompt(ContinuePrompt, PromptColour::KeepDrawingColour);
}

// Page reset, heading, line step, the kind's own set-up, Randomize, and the
// problem and feedback lines.
GamePage SetUpGamePage(const ProblemKind& kind)
{
	PageReset();
	const int16_t colour = GameColour(GetMaxColor());
	PageStart(colour);
	OutTextXY(Margin, Margin, kind.heading);
	return MeasureGamePage(kind, colour);
}

// The answer is worked out before the problem is drawn; nothing of one
// problem is kept for the next.
void PlayProblem(const ProblemKind& kind, const GamePage& page, const Problem& problem)
{
	AnswerState state{page, kind.answer(problem), kind.drawProblem(page, problem)};
	AnswerProblem(state);
	ShowRightAnswerAndClear(page);
}

// Five problems, then the exit prompt; never returns.
void GameLoop(const ProblemKind& kind)
{
	const GamePage page = SetUpGamePage(kind);
	for (int16_t problem_number = 1; problem_number <= ProblemsPerGame; ++problem_number) {
		PlayProblem(kind, page, kind.generate());
	}
	FooterPrompt(ExitPrompt, PromptColour::KeepDrawingColour);
	EndOfRun();
}
