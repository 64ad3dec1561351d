#include "tests/lib/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/addition/program.h"
#include "lessons/comparing/program.h"
#include "lessons/counting/program.h"
#include "lessons/counting10/program.h"
#include "lessons/subtraction/program.h"
#include "platform/graph.h"
#include "platform/run_program.h"
#include "platform/system.h"
#include "tests/lib/forwarding_backend.h"

namespace {

// Measures in the body style after a headless start-up.
template <typename Measure>
void MeasureAfterStartUp(Adapter adapter, Measure measure)
{
	RunSetup setup;
	setup.adapter = adapter;
	const HeadlessRun run = RunEntry(
	        [&] {
		        StartUp();
		        SetTextStyle(TriplexFont, HorizDir, 4);
		        measure();
	        },
	        setup);
	if (run.exit_code != 0) {
		throw std::runtime_error("measuring run failed");
	}
}

// A value's decimal digits.
std::string Digit(int value)
{
	return std::to_string(value);
}

// Adds the tokens of "text" items drawn one after the other from x.
int Items(std::vector<std::string>& out, int x, int y, const std::vector<std::string>& items)
{
	for (const std::string& item : items) {
		out.push_back(TextToken(x, y, item));
		x += Width(item);
	}
	return x;
}

// "a SIGN b = " from x = 15; the box right after it.
std::vector<std::string> OperationProblem(int a, const char* sign, int b, const Geometry& g, Box& box)
{
	std::vector<std::string> out;
	const int left = Items(out, 15, g.problem_y, {Digit(a), sign, Digit(b), " = "});
	box = {left, g.problem_y, g.s, g.s};
	return out;
}

// A worked problem and its answer after two pauses: the first line with the
// problem below it; the second line; the lines about the keys, the answer.
std::vector<std::string> WorkedProblemIntro(const Geometry& g, const std::vector<std::string>& lines, const std::string& problem,
                                            const std::string& answer)
{
	const int y1 = g.intro_y1;
	std::vector<std::string> out = {TextToken(5, y1, lines[0]), TextToken(15, y1 + 5 * g.s, problem), "pause",
	                                TextToken(5, y1 + g.s, lines[1]), "pause"};
	for (size_t i = 2; i < lines.size(); ++i) {
		out.push_back(TextToken(5, y1 + static_cast<int>(i) * g.s, lines[i]));
	}
	out.push_back(TextToken(15 + Width(problem), y1 + 5 * g.s, answer));
	return out;
}

// --- addition: a = Random(10), b = Random(3)

// The sum, one digit or two.
std::string AdditionAnswer(const std::vector<int>& v)
{
	return Digit(v[0] + v[1]);
}

// Random(10), then Random(3).
std::vector<int> AdditionArgs(const std::vector<int>&)
{
	return {10, 3};
}

// a and b as drawn.
Problem AdditionPosed(const std::vector<int>& v)
{
	return {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])};
}

// "a + b = " and its box.
std::vector<std::string> AdditionProblem(const std::vector<int>& v, const Geometry& g, Box& box)
{
	return OperationProblem(v[0], " + ", v[1], g, box);
}

// The worked problem 3 + 5 = 8.
std::vector<std::string> AdditionIntro(const Geometry& g)
{
	return WorkedProblemIntro(g,
	                          {"I will show you an addition problem.", "You figure out the answer,",
	                           "and press the correct number key", "or keys."},
	                          "3 + 5 = ", "8");
}

// --- subtraction: m = Random(9) + 1, s = Random(m)

// The difference; the minuend is one more than Random's result.
std::string SubtractionAnswer(const std::vector<int>& v)
{
	return Digit(v[0] + 1 - v[1]);
}

// Random(9), then Random of the minuend.
std::vector<int> SubtractionArgs(const std::vector<int>& v)
{
	return {9, v[0] + 1};
}

// The minuend one more than Random's result, the subtrahend as drawn.
Problem SubtractionPosed(const std::vector<int>& v)
{
	return {static_cast<int16_t>(v[0] + 1), static_cast<int16_t>(v[1])};
}

// "m - s = " and its box, the minuend one more than Random's result.
std::vector<std::string> SubtractionProblem(const std::vector<int>& v, const Geometry& g, Box& box)
{
	return OperationProblem(v[0] + 1, " - ", v[1], g, box);
}

// The worked problem 9 - 5 = 4.
std::vector<std::string> SubtractionIntro(const Geometry& g)
{
	return WorkedProblemIntro(
	        g, {"I will show you a subtraction problem.", "You figure out the answer,", "and press the correct number key."},
	        "9 - 5 = ", "4");
}

// --- counting: n = Random(9) + 1 sticks

// A stick's width: a seventh of the glyph height, never under one pixel.
int CountingStickEdge(int h)
{
	return std::max(1, h / 7);
}

// The number of sticks.
std::string CountingAnswer(const std::vector<int>& v)
{
	return Digit(v[0] + 1);
}

// Random(9) alone.
std::vector<int> CountingArgs(const std::vector<int>&)
{
	return {9};
}

// The number of sticks alone.
Problem CountingPosed(const std::vector<int>& v)
{
	return {static_cast<int16_t>(v[0] + 1), 0};
}

// n sticks of pitch h from GetMaxX div 7, each after a fill in the game
// colour, then " ="; the box one TextWidth(" = ") further.
std::vector<std::string> CountingProblem(const std::vector<int>& v, const Geometry& g, Box& box)
{
	std::vector<std::string> out;
	const int w = CountingStickEdge(g.h);
	int x = g.maxx / 7;
	for (int i = 0; i < v[0] + 1; ++i) {
		out.push_back("fill 1 " + std::to_string(g.colour));
		out.push_back(BarToken(x, g.problem_y, x + w, g.problem_y + g.h));
		x += g.h;
	}
	out.push_back(TextToken(x, g.problem_y, " ="));
	box = {x + Width(" = "), g.problem_y, g.s, g.s};
	return out;
}

// Three sticks and " =", then the answer " 3" after two pauses.
std::vector<std::string> CountingIntro(const Geometry& g)
{
	const int y1 = g.intro_y1;
	const int row_y = y1 + 4 * g.s;
	const int xs = g.maxx / 7;
	const int w = CountingStickEdge(g.h);
	std::vector<std::string> out = {TextToken(5, y1, "I will show you some sticks.")};
	for (int i = 0; i < 3; ++i) {
		out.push_back(BarToken(xs + i * g.h, row_y, xs + i * g.h + w, row_y + g.h));
	}
	const int row_end = xs + 3 * g.h;
	for (const std::string& t :
	     {TextToken(row_end, row_y, " ="), std::string("pause"), TextToken(5, y1 + g.s, "You count the sticks,"),
	      std::string("pause"), TextToken(5, y1 + 2 * g.s, "and press the correct number key."),
	      TextToken(row_end + Width(" ="), row_y, " 3")}) {
		out.push_back(t);
	}
	return out;
}

// --- counting10: tens = Random(9) + 1, ones = Random(10)

// The tens digit, then the ones digit.
std::string Counting10Answer(const std::vector<int>& v)
{
	return Digit(v[0] + 1) + Digit(v[1]);
}

// Blocks (each after a fill in `fill_colour`, or none when negative), then
// sticks of edge 3 and pitch 10; returns the x after them.
int BlocksAndSticks(std::vector<std::string>& out, int tens, int ones, int y, int h, int fill_colour)
{
	int x = 15;
	for (int i = 0; i < tens; ++i) {
		if (fill_colour >= 0) {
			out.push_back("fill 1 " + std::to_string(fill_colour));
		}
		out.push_back(BarToken(x, y, x + h, y + h));
		x += h + 5;
	}
	for (int i = 0; i < ones; ++i) {
		out.push_back(BarToken(x, y, x + 3, y + h));
		x += 10;
	}
	return x;
}

// Random(9), then Random(10).
std::vector<int> Counting10Args(const std::vector<int>&)
{
	return {9, 10};
}

// The tens one more than Random's result, the ones as drawn.
Problem Counting10Posed(const std::vector<int>& v)
{
	return {static_cast<int16_t>(v[0] + 1), static_cast<int16_t>(v[1])};
}

// Blocks and sticks from x = 15, then " ="; the box TextWidth(" =") + 12
// further.
std::vector<std::string> Counting10Problem(const std::vector<int>& v, const Geometry& g, Box& box)
{
	std::vector<std::string> out;
	const int x = BlocksAndSticks(out, v[0] + 1, v[1], g.problem_y, g.h, g.colour);
	out.push_back(TextToken(x, g.problem_y, " ="));
	box = {x + Width(" =") + 12, g.problem_y, g.s, g.s};
	return out;
}

// Four blocks and five sticks, read as 4 and then 5 over four pauses.
std::vector<std::string> Counting10Intro(const Geometry& g)
{
	const int y1 = g.intro_y1;
	const int row_y = y1 + 6 * g.s;
	std::vector<std::string> out = {TextToken(5, y1, "I will show you some blocks and sticks.")};
	const int xe = BlocksAndSticks(out, 4, 5, row_y, g.h, -1);
	EXPECT_EQ(xe, 15 + 4 * (g.h + 5) + 5 * 10);
	for (const std::string& t :
	     {TextToken(xe, row_y, " = "), std::string("pause"), TextToken(5, y1 + g.s, "You count the blocks,"),
	      std::string("pause"), TextToken(5, y1 + 2 * g.s, "and press the correct number key."),
	      TextToken(xe + Width(" ="), row_y, " 4"), std::string("pause"),
	      TextToken(5, y1 + 3 * g.s, "Then you count the sticks,"), std::string("pause"),
	      TextToken(5, y1 + 4 * g.s, "and press the correct number key."),
	      TextToken(xe + Width(" =") + Width(" 4"), row_y, " 5")}) {
		out.push_back(t);
	}
	return out;
}

// --- comparing: p = Random(100), q = Random(100), r = Random(4) (q = p when 3)

// q: the first number again when Random(4) gave 3, the game's way of posing equal pairs.
int SecondNumber(const std::vector<int>& v)
{
	return v[2] == 3 ? v[0] : v[1];
}

// The symbol that fits between p and q.
std::string ComparingAnswer(const std::vector<int>& v)
{
	const int p = v[0];
	const int q = SecondNumber(v);
	return p > q ? ">" : p < q ? "<" : "=";
}

// The digits of a number from x, as the text items of the problem line;
// returns the x after the number.
int NumberItems(std::vector<std::string>& out, int x, int y, int number)
{
	const std::string digits = std::to_string(number);
	for (const char d : digits) {
		out.push_back(TextToken(x, y, std::string(1, d)));
		x += Width(std::string(1, d));
	}
	return x;
}

// Random(100) twice, then Random(4).
std::vector<int> ComparingArgs(const std::vector<int>&)
{
	return {100, 100, 4};
}

// p and q, the second as SecondNumber makes it.
Problem ComparingPosed(const std::vector<int>& v)
{
	return {static_cast<int16_t>(v[0]), static_cast<int16_t>(SecondNumber(v))};
}

// p from x = 15, the box one blank after it and TextWidth("= ") wide, then q.
std::vector<std::string> ComparingProblem(const std::vector<int>& v, const Geometry& g, Box& box)
{
	std::vector<std::string> out;
	const int after_p = NumberItems(out, 15, g.problem_y, v[0]);
	box = {after_p + Width(" "), g.problem_y, Width("= "), g.s};
	NumberItems(out, box.left + box.width, g.problem_y, SecondNumber(v));
	return out;
}

// The pair 27 and 33 with a gap, filled with " < " after two pauses.
std::vector<std::string> ComparingIntro(const Geometry& g)
{
	const int y1 = g.intro_y1;
	const int row_y = y1 + 6 * g.s;
	return {TextToken(5, y1, "I will show you two numbers."),
	        TextToken(15, row_y, "27"),
	        TextToken(15 + Width("27") + Width(" < "), row_y, "33"),
	        "pause",
	        TextToken(5, y1 + g.s, "You decide if the first number is"),
	        TextToken(5, y1 + 2 * g.s, "greater than, less than or equal to"),
	        TextToken(5, y1 + 3 * g.s, "the second,"),
	        "pause",
	        TextToken(5, y1 + 4 * g.s, "and press the correct symbol."),
	        TextToken(15 + Width("27"), row_y, " < ")};
}

// A backend that hands everything to the headless one and keeps a copy of
// the screen each time a tone starts.
class ToneShotBackend final : public ForwardingBackend {
public:
	explicit ToneShotBackend(HeadlessOptions options) : ForwardingBackend(inner_), inner_(std::move(options)) {}

	// Keeps a copy of the screen when a tone starts in graphics mode.
	void SetTone(uint16_t freq_hz) override
	{
		if (freq_hz != 0 && inner_.InGraphics()) {
			shots.push_back(GraphScreen());
		}
		inner_.SetTone(freq_hz);
	}

	std::vector<IndexedScreen> shots;

private:
	HeadlessBackend inner_;
};

}  // namespace

// Each text is measured once per adapter: every measurement costs a run of its own.
int Width(std::string_view text, Adapter adapter)
{
	static std::map<std::pair<Adapter, std::string>, int> cache;
	const auto key = std::make_pair(adapter, std::string(text));
	const auto it = cache.find(key);
	if (it != cache.end()) {
		return it->second;
	}
	int width = 0;
	MeasureAfterStartUp(adapter, [&] { width = TextWidth(text); });
	cache[key] = width;
	return width;
}

// Measured on "M"; the body font's height is the same for every text.
int BodyHeight(Adapter adapter)
{
	int height = 0;
	MeasureAfterStartUp(adapter, [&] { height = TextHeight("M"); });
	return height;
}

// What the game echoes for a key, for measuring its width.
std::string KeyText(char key)
{
	return std::string(1, key);
}

// From the screen and the height of "What"; on a two-colour screen the game colour is the maximum, not black.
Geometry ExpectedGeometry(Adapter adapter)
{
	Geometry g;
	MeasureAfterStartUp(adapter, [&] {
		g.maxx = GetMaxX();
		g.maxy = GetMaxY();
		g.maxcolor = GetMaxColor();
		g.h = TextHeight("What");
	});
	g.colour = g.maxcolor - 1 == 0 ? g.maxcolor : g.maxcolor - 1;
	g.s = g.h + 11;
	g.problem_y = 5 + 4 * g.s;
	g.feedback_y = g.problem_y + 2 * g.s;
	g.intro_y1 = 5 + g.h + 5;
	return g;
}

// Each program's heading and Random calls a problem, with the helpers that describe its game.
const std::vector<GameCase>& GameCases()
{
	static const std::vector<GameCase> cases = {
	        {"counting", counting::Program, "How many sticks are there?", 1, CountingArgs, CountingPosed, CountingAnswer,
	         CountingProblem, CountingIntro},
	        {"counting10", counting10::Program, "What number is this?", 2, Counting10Args, Counting10Posed, Counting10Answer,
	         Counting10Problem, Counting10Intro},
	        {"addition", addition::Program, "What is the answer?", 2, AdditionArgs, AdditionPosed, AdditionAnswer,
	         AdditionProblem, AdditionIntro},
	        {"subtraction", subtraction::Program, "What is the answer?", 2, SubtractionArgs, SubtractionPosed,
	         SubtractionAnswer, SubtractionProblem, SubtractionIntro},
	        {"comparing", comparing::Program, "What is correct (<, >, =)?", 3, ComparingArgs, ComparingPosed, ComparingAnswer,
	         ComparingProblem, ComparingIntro},
	};
	return cases;
}

// Throws for a name not in the list, so that a mistyped test fails loudly.
const GameCase& GameCaseNamed(std::string_view name)
{
	for (const GameCase& c : GameCases()) {
		if (c.name == name) {
			return c;
		}
	}
	throw std::invalid_argument("no game " + std::string(name));
}

// An OutTextXY's token, written as Token writes the traced one.
std::string TextToken(int x, int y, std::string_view text)
{
	return Token(TextCall(x, y, text));
}

// A Bar's token, written as Token writes the traced one.
std::string BarToken(int x1, int y1, int x2, int y2)
{
	return Token(BarCall(x1, y1, x2, y2));
}

// Drawing calls take DrawingCall's tokens, so that expected and traced drawings compare as text.
std::string Token(const TraceEvent& e)
{
	const auto n = [&](const char* field) { return std::to_string(e[field]); };
	if (IsDrawingCall(e)) return Token(DrawingCallOf(e));
	if (e.op == "SetFillStyle") return "fill " + n("pattern") + " " + n("color");
	if (e.op == "SetColor") return "colour " + n("color");
	if (e.op == "SetTextStyle") return "style " + n("font") + " " + n("direction") + " " + n("size");
	if (e.op == "SetTextJustify") return "justify " + n("horiz") + " " + n("vert");
	if (e.op == "MoveTo") return "moveto " + n("x") + " " + n("y");
	if (e.op == "OutText") return "outtext " + n("x") + " " + n("y") + " " + e.Text("text");
	if (e.op == "ReadKey") return "key " + n("key");
	if (e.op == "Sound") return "sound " + n("hz");
	if (e.op == "NoSound") return "nosound";
	return e.op;
}

// Random calls before Randomize pose no problem; a problem's answer starts at its first black fill.
std::vector<PosedProblem> PosedProblems(const HeadlessRun& run)
{
	std::vector<PosedProblem> problems;
	const auto randomize =
	        std::find_if(run.trace.begin(), run.trace.end(), [](const TraceEvent& e) { return e.op == "Randomize"; });
	if (randomize == run.trace.end()) {
		return problems;
	}
	bool in_calls = false;
	for (size_t i = static_cast<size_t>(randomize - run.trace.begin()); i < run.trace.size(); ++i) {
		const TraceEvent& e = run.trace[i];
		if (e.op == "Random") {
			if (!in_calls) {
				problems.emplace_back();
				in_calls = true;
			}
			problems.back().ns.push_back(static_cast<int>(e["n"]));
			problems.back().values.push_back(static_cast<int>(e["value"]));
			problems.back().drawing_begin = i + 1;
			problems.back().answer_begin = run.trace.size();
			continue;
		}
		if (in_calls && e.op == "SetFillStyle" && e["pattern"] == 1 && e["color"] == 0 &&
		    problems.back().answer_begin == run.trace.size()) {
			problems.back().answer_begin = i;
			in_calls = false;
		}
	}
	return problems;
}

// The tokens between the problem's last Random call and its first blanking.
std::vector<std::string> ProblemDrawing(const HeadlessRun& run, const PosedProblem& problem)
{
	std::vector<std::string> out;
	for (size_t i = problem.drawing_begin; i < problem.answer_begin; ++i) {
		out.push_back(Token(run.trace[i]));
	}
	return out;
}

// Moves, echoes and silences are left out: each key's token carries where it was echoed.
std::vector<std::string> AnswerTimeline(const HeadlessRun& run, const PosedProblem& problem, const Box& box, const Geometry& g)
{
	std::vector<std::string> out;
	const auto rel = [&](int64_t x) { return "+" + std::to_string(x - box.left); };
	// The right end of the keys echoed since the last blanking of the box or
	// a slot, and whether a wrong try came since: the next blanking must
	// then cover the try's echo and the gap above the problem line too.
	int64_t echo_right = -1;
	bool after_wrong = false;
	// The blanking of a slot from x1, w x h, after a wrong try.
	const auto widened = [&](int64_t x1, int64_t w, int64_t h) {
		return BarToken(static_cast<int>(x1), box.top - (g.s - g.h), static_cast<int>(std::max(x1 + w, echo_right)),
		                box.top + static_cast<int>(std::max<int64_t>(h, g.s)));
	};
	for (size_t i = problem.answer_begin; i < run.trace.size(); ++i) {
		const TraceEvent& e = run.trace[i];
		if (e.op == "ReadKey") {
			std::string token = "key " + std::to_string(e["key"]);
			if (i + 1 < run.trace.size() && run.trace[i + 1].op == "MoveTo") {
				const TraceEvent& m = run.trace[i + 1];
				token += m["y"] == box.top ? " at " + rel(m["x"]) : " at y " + std::to_string(m["y"]);
				echo_right = std::max(echo_right, m["x"] + Width(KeyText(static_cast<char>(e["key"]))));
			}
			out.push_back(token);
		} else if (e.op == "OutTextXY" && e.Text("text") == WrongAnswerText && e["x"] == 5 && e["y"] == g.feedback_y) {
			after_wrong = true;
			out.push_back("sorry");
		} else if (e.op == "OutTextXY" && e.Text("text") == RightAnswerText && e["x"] == 5 && e["y"] == g.feedback_y) {
			out.push_back("great");
		} else if (e.op == "Sound") {
			out.push_back(e["hz"] == 120 ? "buzz" : e["hz"] == 820 ? "beep" : Token(e));
		} else if (e.op == "Bar") {
			const std::string t = Token(e);
			const bool slot = e["x1"] > box.left && e["x1"] < box.left + box.width;
			if (!after_wrong && t == BarToken(box.left, box.top, box.left + box.width, box.top + box.height)) {
				out.push_back("blank box");
				echo_right = -1;
			} else if (after_wrong && t == widened(box.left, box.width, box.height)) {
				out.push_back("blank box and echo");
				echo_right = -1;
				after_wrong = false;
			} else if (t == BarToken(5, g.feedback_y, g.maxx, g.feedback_y + g.s)) {
				out.push_back("blank feedback");
			} else if (slot && !after_wrong && e["y1"] == box.top && e["x2"] == e["x1"] + g.s &&
			           e["y2"] == box.top + g.s) {
				out.push_back("blank slot " + rel(e["x1"]));
				echo_right = -1;
			} else if (slot && after_wrong && t == widened(e["x1"], g.s, g.s)) {
				out.push_back("blank slot " + rel(e["x1"]) + " and echo");
				echo_right = -1;
				after_wrong = false;
			} else if (t == BarToken(5, g.h + 10, g.maxx, g.maxy)) {
				out.push_back("clear");
				break;
			} else {
				out.push_back(t);
			}
		} else if (e.op == "MoveTo" || e.op == "OutText" || e.op == "NoSound" ||
		           (e.op == "SetFillStyle" && e["pattern"] == 1 && e["color"] == 0)) {
			// The echo's position is on its key; the silence ends each tone;
			// every blanking is in black (checked where it matters).
		} else {
			out.push_back(Token(e));
		}
	}
	return out;
}

// StartUp first, since the game page needs graphics; the lesson pages are skipped.
HeadlessRun RunGame(const ProblemKind& kind, const RunSetup& setup)
{
	return RunEntry(
	        [&] {
		        StartUp();
		        GameLoop(kind);
	        },
	        setup);
}

// Reruns from the start with one more answer (or Enter) each time; 80 rounds are far more than a lesson needs.
HeadlessRun DriveRightAnswers(const GameCase& game, const std::function<HeadlessRun(const std::string&)>& run_with,
                              std::string& keys)
{
	keys.clear();
	for (int round = 0; round < 80; ++round) {
		HeadlessRun run = run_with(keys);
		if (run.exit_code != KeysExhaustedExitCode) {
			return run;
		}
		const std::vector<PosedProblem> problems = PosedProblems(run);
		const auto answered =
		        static_cast<size_t>(std::count_if(run.trace.begin(), run.trace.end(), [](const TraceEvent& e) {
			        return e.op == "OutTextXY" && e.Text("text") == RightAnswerText;
		        }));
		keys += problems.size() > answered ? game.answer(problems.back().values) : std::string("\\r");
	}
	ADD_FAILURE() << game.name << ": the run did not end with right answers; keys " << keys;
	return {};
}

namespace {

// A key and where it was echoed, relative to the box's left edge.
std::string KeyToken(char key, int dx)
{
	return "key " + std::to_string(static_cast<unsigned char>(key)) + " at +" + std::to_string(dx);
}

// What follows a right answer.
void AddRight(std::vector<std::string>& out)
{
	for (const char* t : {"great", "beep", "beep", "clear"}) {
		out.emplace_back(t);
	}
}

// What follows a wrong answer.
void AddWrong(std::vector<std::string>& out)
{
	out.emplace_back("sorry");
	out.emplace_back("buzz");
}

}  // namespace

// A bad script is a fault in the test itself, so it throws.
std::string ScriptKeys(const std::string& script)
{
	std::vector<ScriptKey> parsed;
	std::string error;
	if (!ParseKeyScript(script, parsed, error)) {
		throw std::invalid_argument("bad keys: " + error);
	}
	std::string out;
	for (const ScriptKey& k : parsed) {
		out.push_back(static_cast<char>(k.key));
	}
	return out;
}

// Works the game's rules forward from the keys alone, apart from the trace it is compared with.
std::vector<std::string> ExpectedWholeAnswer(const std::string& keys, const std::string& answer)
{
	std::vector<std::string> out;
	const std::string typed = ScriptKeys(keys);
	const std::string expected = ScriptKeys(answer);
	size_t i = 0;
	bool retry = false;
	while (i < typed.size()) {
		out.emplace_back(retry ? "blank box and echo" : "blank box");
		out.emplace_back("blank feedback");
		retry = true;
		std::string attempt;
		int dx = 0;
		for (size_t k = 0; k < expected.size() && i < typed.size(); ++k, ++i) {
			out.push_back(KeyToken(typed[i], dx));
			dx += Width(KeyText(typed[i]));
			attempt.push_back(typed[i]);
		}
		if (attempt.size() < expected.size()) {
			out.emplace_back("end");
			return out;
		}
		if (attempt == expected) {
			AddRight(out);
			return out;
		}
		AddWrong(out);
	}
	out.emplace_back(retry ? "blank box and echo" : "blank box");
	out.emplace_back("blank feedback");
	out.emplace_back("end");
	return out;
}

// The second key is echoed one key's width right of the first, and only that slot is blanked again.
std::vector<std::string> ExpectedDigitByDigit(const std::string& keys, const std::string& answer)
{
	std::vector<std::string> out;
	const std::string typed = ScriptKeys(keys);
	size_t i = 0;
	bool first_right = false;
	bool retry = false;
	int slot = 0;
	while (true) {
		if (!first_right) {
			out.emplace_back(retry ? "blank box and echo" : "blank box");
			out.emplace_back("blank feedback");
		} else {
			out.push_back("blank slot +" + std::to_string(slot) + (retry ? " and echo" : ""));
			out.emplace_back("blank feedback");
		}
		retry = true;
		if (i >= typed.size()) {
			out.emplace_back("end");
			return out;
		}
		const char key = typed[i++];
		out.push_back(KeyToken(key, first_right ? slot : 0));
		if (!first_right && key == answer[0]) {
			first_right = true;
			retry = false;
			slot = Width(KeyText(key));
			continue;
		}
		if (first_right && key == answer[1]) {
			AddRight(out);
			return out;
		}
		AddWrong(out);
	}
}

// The game page as GameLoop sets it up, with one problem and the exit prompt after it.
HeadlessRun RunProblem(const ProblemKind& kind, const Problem& problem, const RunSetup& setup)
{
	return RunEntry(
	        [&] {
		        StartUp();
		        PlayProblem(kind, SetUpGamePage(kind), problem);
		        FooterPrompt(ExitPrompt, PromptColour::KeepDrawingColour);
		        EndOfRun();
	        },
	        setup);
}

// The drawing follows the game page's Randomize; the answer starts at the first black fill after it.
PosedProblem ChosenProblem(const HeadlessRun& run)
{
	PosedProblem problem;
	problem.drawing_begin = run.trace.size();
	problem.answer_begin = run.trace.size();
	for (size_t i = 0; i < run.trace.size(); ++i) {
		const TraceEvent& e = run.trace[i];
		if (e.op == "Randomize") {
			problem.drawing_begin = i + 1;
		} else if (problem.drawing_begin < run.trace.size() && e.op == "SetFillStyle" && e["pattern"] == 1 &&
		           e["color"] == 0) {
			problem.answer_begin = i;
			break;
		}
	}
	return problem;
}

// a and b, whatever the kind calls them.
std::vector<int> Numbers(const Problem& problem)
{
	return {problem.a, problem.b};
}

// Every problem makes the game's number of Random calls, so the calls are read back in runs of that many.
std::vector<GeneratedProblem> GenerateProblems(const GameCase& game, int count, uint32_t seed)
{
	const ProblemKind& kind = *game.program().problem_kind;
	std::vector<GeneratedProblem> problems(static_cast<size_t>(count));
	const HeadlessRun run = RunEntry(
	        [&] {
		        Randomize();
		        for (GeneratedProblem& p : problems) {
			        p.problem = kind.generate();
		        }
	        },
	        {.seed = seed});
	const std::vector<TraceEvent> calls = run.Ops("Random");
	if (run.exit_code != 0 || calls.size() != problems.size() * static_cast<size_t>(game.random_calls)) {
		throw std::runtime_error(game.name + ": generate made " + std::to_string(calls.size()) + " Random calls for " +
		                         std::to_string(count) + " problems");
	}
	for (size_t i = 0; i < calls.size(); ++i) {
		GeneratedProblem& p = problems[i / static_cast<size_t>(game.random_calls)];
		p.ns.push_back(static_cast<int>(calls[i]["n"]));
		p.values.push_back(static_cast<int>(calls[i]["value"]));
	}
	return problems;
}

// A backend of its own, since RunEntry keeps the screen only at waits for input.
std::vector<IndexedScreen> ScreensAtTones(const std::function<void()>& entry, const RunSetup& setup)
{
	HeadlessOptions options;
	options.adapter = setup.adapter;
	options.echo_console = false;
	std::string error;
	if (!ParseKeyScript(setup.keys, options.keys, error)) {
		throw std::invalid_argument("bad keys: " + error);
	}
	ToneShotBackend backend(std::move(options));
	RunOptions run;
	run.seed = setup.seed;
	RunProgram(backend, entry, run);
	return backend.shots;
}

// Clipped to the screen, so that a test may name a rectangle past its edges.
int CountPixels(const IndexedScreen& screen, int x1, int y1, int x2, int y2, int colour)
{
	int count = 0;
	for (int y = std::max(0, y1); y <= std::min<int>(y2, screen.height - 1); ++y) {
		for (int x = std::max(0, x1); x <= std::min<int>(x2, screen.width - 1); ++x) {
			count += PixelAt(screen, x, y) == colour ? 1 : 0;
		}
	}
	return count;
}

// Clipped to the screen like CountPixels; ink is every colour but black (index 0).
int CountInk(const IndexedScreen& screen, int x1, int y1, int x2, int y2)
{
	int count = 0;
	for (int y = std::max(0, y1); y <= std::min<int>(y2, screen.height - 1); ++y) {
		for (int x = std::max(0, x1); x <= std::min<int>(x2, screen.width - 1); ++x) {
			count += PixelAt(screen, x, y) != 0 ? 1 : 0;
		}
	}
	return count;
}
