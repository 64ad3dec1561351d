// What the game tests share: measuring text as the programs do, the
// programs' games described from the tester's side (how many Random calls a
// problem makes, the problem they give, which keys answer it, where its
// items go), runs of the game alone or of one chosen problem, a driver that
// answers every problem right by reading the trace, and readable renderings
// of trace stretches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/game_loop.h"
#include "framework/lesson_program.h"
#include "platform/screen.h"
#include "tests/lib/drawing_call.h"
#include "tests/lib/headless_run.h"

// TextWidth of a text in the body style (Triplex 4), measured after start-up.
int Width(std::string_view text, Adapter adapter = Adapter::Vga);

// TextHeight in the body style, measured after start-up.
int BodyHeight(Adapter adapter = Adapter::Vga);

// A key as a one-character text.
std::string KeyText(char key);

// The screen and game-page values a test expects, worked out from the
// screen size and the measured text height.
struct Geometry {
	int maxx = 0;
	int maxy = 0;
	int maxcolor = 0;
	int colour = 0;  // the game colour
	int s = 0;       // line step
	int h = 0;       // glyph height
	int problem_y = 0;
	int feedback_y = 0;
	int intro_y1 = 0;  // first body line of the GameIntroPage
};

Geometry ExpectedGeometry(Adapter adapter = Adapter::Vga);

// The AnswerBox as the tests expect it.
struct Box {
	int left = 0;
	int top = 0;
	int width = 0;
	int height = 0;
};

// One program's game, as a test sees it.
struct GameCase {
	std::string name;
	const LessonProgram& (*program)();
	std::string heading;
	int random_calls = 0;
	// Random's arguments for a problem with these results.
	std::vector<int> (*random_args)(const std::vector<int>& values);
	// The problem that generate gives for these Random values.
	Problem (*posed)(const std::vector<int>& values);
	// The keys (in key-script syntax) that answer a problem drawn from
	// these Random values.
	std::string (*answer)(const std::vector<int>& values);
	// The drawing of the problem (tokens, see Token) and its AnswerBox.
	std::vector<std::string> (*problem)(const std::vector<int>& values, const Geometry& g, Box& box);
	// The drawing of the GameIntroPage content, with "pause" for each
	// Pause(200).
	std::vector<std::string> (*intro)(const Geometry& g);
};

// The five games, in the catalogue's order.
const std::vector<GameCase>& GameCases();
const GameCase& GameCaseNamed(std::string_view name);

// A trace event as a short token: a drawing call as its DrawingCall token
// (tests/lib/drawing_call.h), and "fill PATTERN COLOUR", "colour C",
// "moveto X Y", "outtext X Y TEXT", "key K", "sound HZ", "nosound", or the
// op's name.
std::string Token(const TraceEvent& e);
// The tokens of TextCall and BarCall.
std::string TextToken(int x, int y, std::string_view text);
std::string BarToken(int x1, int y1, int x2, int y2);

// One problem as the trace shows it: its Random calls and where its
// drawing and its answer tries start in the trace.
struct PosedProblem {
	std::vector<int> ns;       // Random's arguments
	std::vector<int> values;   // Random's results
	size_t drawing_begin = 0;  // index of the first event after the calls
	size_t answer_begin = 0;   // index of the first blanking SetFillStyle(1, 0)
};

// The problems posed in a run (consecutive Random calls make one problem).
std::vector<PosedProblem> PosedProblems(const HeadlessRun& run);

// The drawing tokens of a problem, from its Random calls to its first try.
std::vector<std::string> ProblemDrawing(const HeadlessRun& run, const PosedProblem& problem);

// The answer tries of a problem, from its first blanking to the clearing
// after the right answer (or to the end of the trace), as tokens relative to
// the AnswerBox: "blank box", "blank slot +DX", "blank feedback", "key K at
// +DX", "sorry", "great", "buzz", "beep", "clear"; anything else as Token.
std::vector<std::string> AnswerTimeline(const HeadlessRun& run, const PosedProblem& problem, const Box& box, const Geometry& g);

// Runs the game page alone: start-up, then the GameLoop of the kind.
HeadlessRun RunGame(const ProblemKind& kind, const RunSetup& setup = {});

// Runs with keys, reading the trace after each run and adding the right
// answer of the problem waiting (or Enter at a prompt), until the run ends.
// `run_with` runs the program with the keys given; the keys used are left
// in `keys`.
HeadlessRun DriveRightAnswers(const GameCase& game, const std::function<HeadlessRun(const std::string&)>& run_with,
                              std::string& keys);

// The timeline (as AnswerTimeline gives it) of keys typed at a WholeAnswer
// problem answered by `answer`: every key_count keys make one try, judged
// after its last key. When the keys run out the game is still waiting: the
// timeline ends with "end" (keys exhausted).
std::vector<std::string> ExpectedWholeAnswer(const std::string& keys, const std::string& answer);

// The same for a DigitByDigit answer of two keys: a wrong first key is
// judged at once; after a right one only the second slot is asked again.
std::vector<std::string> ExpectedDigitByDigit(const std::string& keys, const std::string& answer);

// Parses a key script into its characters.
std::string ScriptKeys(const std::string& script);

// Runs a game of one chosen problem: start-up and the game page's set-up,
// then the problem drawn and tried until right, then the exit prompt and
// the end of the run.
HeadlessRun RunProblem(const ProblemKind& kind, const Problem& problem, const RunSetup& setup = {});

// The problem of a RunProblem run as PosedProblems reads a game's: where
// its drawing and its answer tries start (it makes no Random calls).
PosedProblem ChosenProblem(const HeadlessRun& run);

// The numbers of a problem, to compare and print.
std::vector<int> Numbers(const Problem& problem);

// A problem as a kind's generate gave it, with the Random calls it made.
struct GeneratedProblem {
	std::vector<int> ns;      // Random's arguments
	std::vector<int> values;  // Random's results
	Problem problem;
};

// `count` problems from the game's generate, one after the other after
// Randomize with the seed, in one run.
std::vector<GeneratedProblem> GenerateProblems(const GameCase& game, int count, uint32_t seed);

// The screens at each start of a tone (the feedback in view), for an entry.
std::vector<IndexedScreen> ScreensAtTones(const std::function<void()>& entry, const RunSetup& setup);

// The count of pixels of one colour in a rectangle (both corners included).
int CountPixels(const IndexedScreen& screen, int x1, int y1, int x2, int y2, int colour);

// The count of pixels other than black in a rectangle.
int CountInk(const IndexedScreen& screen, int x1, int y1, int x2, int y2);
