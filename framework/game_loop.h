// The game: the GameIntroPage frame and the GameLoop of five problems.
//
// A program plugs its own problems in through a ProblemKind: the heading of
// the game page, how to draw the random numbers of one problem
// (`generate`), the answer they call for, and how to show the problem on
// the problem line (`drawProblem`). A problem is a value: `generate` gives
// it and the rest of the kind is handed it, so any problem can be drawn.
// Everything else, from the page set-up to the exit prompt, is the same in
// every program.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The characters drawn for the values 0 to 9; an entry is also the key the
// child must press for that value.
constexpr std::string_view DigitGlyphs = "0123456789";

// How the keys of an answer are judged.
enum class AnswerMode : uint8_t {
	WholeAnswer,   // every key is read, then all are judged together
	DigitByDigit,  // each key is judged as soon as it is typed
};

// The keys that answer a problem, in the order they must be typed.
struct ExpectedAnswer {
	std::array<char, 2> keys = {};
	int16_t key_count = 1;  // 1 or 2
	AnswerMode mode = AnswerMode::WholeAnswer;
};

// Where typed keys are echoed: blanked before every try, the first key
// drawn at its top-left corner.
struct AnswerBox {
	int16_t left = 0;
	int16_t top = 0;
	int16_t width = 0;
	int16_t height = 0;
};

// The values of the game page, fixed by its set-up for all five problems.
struct GamePage {
	int16_t colour = 0;        // the game colour
	int16_t line_step = 0;     // TextHeight(measuring word) + 11
	int16_t glyph_height = 0;  // line step - 11
	int16_t problem_y = 0;     // 5 + 4 line steps
	int16_t feedback_y = 0;    // two line steps below the problem line
};

// The numbers of one problem, in the order the problem line shows them:
// a and b of a + b, m and s of m - s, the tens and ones of a two-digit
// number, the two numbers to compare, or a count alone (b unused).
struct Problem {
	int16_t a = 0;
	int16_t b = 0;
};

// What a program's game poses.
struct ProblemKind {
	std::string_view heading;         // drawn once at (5, 5)
	std::string_view measuring_word;  // its first word, for the line step
	// Works out values that follow the glyph height (may be null); called
	// right after the line step, before Randomize.
	void (*setUp)(const GamePage& page) = nullptr;
	// Draws the problem's random numbers.
	Problem (*generate)() = nullptr;
	// The keys that answer the problem.
	ExpectedAnswer (*answer)(const Problem& problem) = nullptr;
	// Draws the problem on the problem line and returns its AnswerBox.
	AnswerBox (*drawProblem)(const GamePage& page, const Problem& problem) = nullptr;
};

constexpr std::string_view GameIntroHeading = "Let's play a game!";
constexpr std::string_view GameIntroMeasuringWord = "Let";
constexpr std::string_view WrongAnswerText = "Sorry...try again";
constexpr std::string_view RightAnswerText = "Great Job!!!";
constexpr int16_t ProblemsPerGame = 5;

// The entry of a glyph table for a value, as a one-character text.
std::string_view GlyphText(std::string_view glyphs, int16_t value);

// An answer of one key: glyphs[value].
ExpectedAnswer OneKeyAnswer(std::string_view glyphs, int16_t value);

// The colour of the game page: one below GetMaxColor, or GetMaxColor
// itself where one below would be the black background.
int16_t GameColour(uint16_t max_colour);

// Draws one item of a problem at (x, y) and returns the x after it.
int16_t DrawItem(int16_t x, int16_t y, std::string_view text);

// Draws "a op b = " item by item from the ProblemX on the problem line and
// returns the AnswerBox that starts right after it, one line step square.
AnswerBox DrawEquation(const GamePage& page, std::string_view a, std::string_view op, std::string_view b);

// The y of the GameIntroPage content's line k: k line steps below its
// first line (line 0).
int16_t IntroLine(int16_t k);

// Draws text at the Margin on the GameIntroPage content's line k.
void IntroText(int16_t k, std::string_view text);

// Draws text at x on the GameIntroPage content's line k.
void IntroTextAt(int16_t x, int16_t k, std::string_view text);

// The game page's values under its heading: the line step and glyph height
// from the kind's measuring word, the kind's own set-up, Randomize, and the
// problem and feedback lines; the page is drawn in `colour`.
GamePage MeasureGamePage(const ProblemKind& kind, int16_t colour);

// The "Let's play a game!" page: its reset, heading and line step, then the
// program's content (which finds its first line's y, the line step and the
// glyph height in Cursor()), then the prompt and the wait for Enter.
void GameIntroPage(void (*content)());

// The game page's set-up: its reset, the heading in the game colour, and
// its values (MeasureGamePage).
GamePage SetUpGamePage(const ProblemKind& kind);

// One problem on the game page: drawn, tried until the answer is right,
// praised, and cleared from below the heading.
void PlayProblem(const ProblemKind& kind, const GamePage& page, const Problem& problem);

// The game page: five problems of the kind, each tried until it is right,
// then the exit prompt and the end of the run.
[[noreturn]] void GameLoop(const ProblemKind& kind);
