// e2e-look: reads a screenshot of a game page as a child reads the screen,
// for the real-window tests that type through a whole lesson.
//
//   e2e-look problem PROGRAM SHOT.png [--page BASE.png OUT.png NUMBER]
//       When SHOT shows a problem waiting for its answer (the problem on
//       its line, nothing typed, no message), prints the keys that answer
//       it and the keys of a near miss, as xdotool key names:
//           right 7            right 1 0
//           wrong 8            wrong 1 1
//       and, for an answer typed digit by digit, a right first key with a
//       wrong second one:   second-wrong 4 6
//       Exit status 0; 1 when no problem of PROGRAM is waiting in SHOT.
//       With --page, also writes OUT.png: the picture the whole window must
//       show for problem NUMBER (1 to 5). Above the problem line it is BASE,
//       the headless backend's picture of the game page, except that from
//       the second problem on the band under the heading is black (the game
//       clears it after each right answer); from the problem line down it
//       is the problem as the program draws it.
//   e2e-look feedback PROGRAM SHOT.png
//       Prints which message the feedback line of SHOT shows: none, wrong
//       ("Sorry...try again"), right ("Great Job!!!") or other.
//
// The problems are not worked out from the picture by a separate model:
// the program's own ProblemKind draws them on the headless backend, one
// random problem after another (generate, then drawProblem), until one
// draws exactly what SHOT shows below the problem line. SHOT must be the
// VGA screen at its own size (640x480), as a window of that size shows it.
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/game_loop.h"
#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png.h"
#include "platform/run_program.h"

namespace {

// Random problems drawn before giving up: far more than it takes to meet
// every one of the 10000 pairs of the comparing game.
constexpr int MaxProblemsDrawn = 600000;
// A colour index that no pixel of the screen has.
constexpr uint8_t NotInPalette = 255;

// A picture as palette indexes of the VGA screen.
struct IndexPicture {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> index;
};

// What a look found.
struct Sight {
	bool problem_waiting = false;
	ExpectedAnswer answer;
	std::string feedback = "other";
	IndexPicture drawn;  // the matching problem as the program draws it
	GamePage page;
	int16_t cleared_top = 0;
	std::array<Rgb, 16> palette = {};
};

// Maps an RGB picture onto the palette; colours outside it stay apart.
IndexPicture ToIndexes(const RgbPicture& image, const std::array<Rgb, 16>& palette)
{
	IndexPicture out{image.width, image.height, std::vector<uint8_t>(static_cast<size_t>(image.width) * image.height)};
	for (size_t i = 0; i < out.index.size(); ++i) {
		const uint8_t* p = &image.rgb[i * 3];
		out.index[i] = NotInPalette;
		for (size_t c = 0; c < palette.size(); ++c) {
			if (palette[c].r == p[0] && palette[c].g == p[1] && palette[c].b == p[2]) {
				out.index[i] = static_cast<uint8_t>(c);
				break;
			}
		}
	}
	return out;
}

// True when rows y1 to y2 (both included) of the screen and the picture
// are the same.
bool RowsEqual(const IndexedScreen& screen, const IndexPicture& picture, int y1, int y2)
{
	const auto width = static_cast<size_t>(screen.width);
	for (int y = y1; y <= y2; ++y) {
		const size_t at = static_cast<size_t>(y) * width;
		if (std::memcmp(&screen.pixels[at], &picture.index[at], width) != 0) {
			return false;
		}
	}
	return true;
}

// The game page's values, set up as the game sets them up, with the
// heading left out: only what lies below it is compared.
GamePage SetUpPage(const ProblemKind& kind)
{
	PageReset();
	const int16_t colour = GameColour(GetMaxColor());
	PageStart(colour);
	return MeasureGamePage(kind, colour);
}

// Blanks everything below the heading, as the game does between problems.
void ClearBelowHeading(const Sight& sight)
{
	SetFillStyle(SolidFill, 0);
	Bar(Margin, sight.cleared_top, GetMaxX(), GetMaxY());
	SetColor(sight.page.colour);
}

// Which message the feedback line of the picture shows.
std::string FeedbackShown(const Sight& sight, const IndexPicture& shot)
{
	const GamePage& page = sight.page;
	const int y1 = page.feedback_y;
	const int y2 = page.feedback_y + page.line_step;
	const std::pair<const char*, std::string_view> messages[] = {
	        {"none", ""}, {"wrong", WrongAnswerText}, {"right", RightAnswerText}};
	for (const auto& [name, text] : messages) {
		ClearBelowHeading(sight);
		if (!text.empty()) {
			OutTextXY(Margin, page.feedback_y, text);
		}
		if (RowsEqual(GraphScreen(), shot, y1, y2)) {
			return name;
		}
	}
	return "other";
}

// Draws random problems until one looks exactly like the picture below the
// problem line, or gives up.
bool FindProblem(const ProblemKind& kind, Sight& sight, const IndexPicture& shot)
{
	const IndexedScreen& screen = GraphScreen();
	for (int drawn = 0; drawn < MaxProblemsDrawn; ++drawn) {
		ClearBelowHeading(sight);
		const Problem problem = kind.generate();
		kind.drawProblem(sight.page, problem);
		if (RowsEqual(screen, shot, sight.page.problem_y, screen.height - 1)) {
			sight.answer = kind.answer(problem);
			sight.drawn = {screen.width, screen.height, screen.pixels};
			return true;
		}
	}
	return false;
}

// Looks at the picture on the headless backend; nullopt when the run fails.
std::optional<Sight> Look(const LessonProgram& program, const RgbPicture& shot_rgb, bool find_problem)
{
	HeadlessOptions options;
	options.echo_console = false;
	HeadlessBackend backend(std::move(options));
	RunOptions run;
	run.seed = 1;
	Sight sight;
	bool looked = false;
	// Sets the page up as the game does, then reads the picture.
	const auto look = [&] {
		StartUp();
		sight.page = SetUpPage(*program.problem_kind);
		sight.cleared_top = static_cast<int16_t>(sight.page.glyph_height + 10);
		const IndexedScreen& screen = GraphScreen();
		sight.palette = screen.palette;
		if (screen.width != shot_rgb.width || screen.height != shot_rgb.height) {
			std::cerr << "e2e-look: the picture is " << shot_rgb.width << "x" << shot_rgb.height << ", the screen "
			          << screen.width << "x" << screen.height << "\n";
			return;
		}
		const IndexPicture shot = ToIndexes(shot_rgb, screen.palette);
		sight.feedback = FeedbackShown(sight, shot);
		// A problem waits for its answer only while the feedback line is blank.
		if (find_problem && sight.feedback == "none") {
			sight.problem_waiting = FindProblem(*program.problem_kind, sight, shot);
		}
		looked = true;
	};
	const int code = RunProgram(backend, look, run);
	if (code != 0 || !looked) {
		return std::nullopt;
	}
	return sight;
}

// The xdotool name of the key that types a character.
std::string KeyName(char key)
{
	switch (key) {
	case '<': return "less";
	case '>': return "greater";
	case '=': return "equal";
	default: return std::string(1, key);
	}
}

// A digit one away from the right one, as a child might miscount.
char NearDigit(char digit)
{
	return digit == '9' ? '8' : static_cast<char>(digit + 1);
}

// A wrong symbol for a comparison, or a near digit.
char NearMiss(char key)
{
	switch (key) {
	case '<': return '>';
	case '>': return '<';
	case '=': return '<';
	default: return NearDigit(key);
	}
}

// Prints a line: a label and key names.
void PrintKeys(const char* label, std::initializer_list<char> keys)
{
	std::cout << label;
	for (const char key : keys) {
		std::cout << ' ' << KeyName(key);
	}
	std::cout << '\n';
}

// Prints the right answer's keys and near misses.
void PrintAnswer(const ExpectedAnswer& answer)
{
	const char first = answer.keys[0];
	if (answer.key_count == 1) {
		PrintKeys("right", {first});
		PrintKeys("wrong", {NearMiss(first)});
		return;
	}
	const char second = answer.keys[1];
	PrintKeys("right", {first, second});
	if (answer.mode == AnswerMode::DigitByDigit) {
		// A wrong first key is judged at once, alone.
		PrintKeys("wrong", {NearMiss(first)});
		PrintKeys("second-wrong", {first, NearMiss(second)});
		return;
	}
	// Both keys typed, the second one off: 10 for 11, 11 for 10.
	PrintKeys("wrong", {first, second == '0' ? '1' : '0'});
}

// Writes the picture the window must show for problem `number`.
bool WritePage(const Sight& sight, const RgbPicture& base, const std::string& out_path, int number)
{
	const std::array<Rgb, 16>& palette = sight.palette;
	if (base.width != sight.drawn.width || base.height != sight.drawn.height) {
		std::cerr << "e2e-look: the base picture has another size\n";
		return false;
	}
	RgbPicture out = base;
	const auto width = static_cast<size_t>(out.width);
	for (int y = 0; y < out.height; ++y) {
		for (size_t x = 0; x < width; ++x) {
			const size_t at = static_cast<size_t>(y) * width + x;
			const bool below_problem_line = y >= sight.page.problem_y;
			const bool cleared = number > 1 && y >= sight.cleared_top && x >= static_cast<size_t>(Margin);
			if (!below_problem_line && !cleared) {
				continue;
			}
			const Rgb c = below_problem_line ? palette[sight.drawn.index[at] % palette.size()] : Rgb{};
			out.rgb[at * 3] = c.r;
			out.rgb[at * 3 + 1] = c.g;
			out.rgb[at * 3 + 2] = c.b;
		}
	}
	return WritePng(out, out_path);
}

// Prints how to call the tool and returns the usage error code.
int Usage()
{
	std::cerr << "usage: e2e-look problem PROGRAM SHOT.png [--page BASE.png OUT.png NUMBER]\n"
	          << "       e2e-look feedback PROGRAM SHOT.png\n";
	return 2;
}

}  // namespace

// Looks at one screenshot and says what it shows.
int main(int argc, char** argv)
{
	if (argc < 4) {
		return Usage();
	}
	const std::string_view command = argv[1];
	const LessonProgram* program = FindProgram(argv[2]);
	const bool page_wanted = argc == 8 && std::string_view(argv[4]) == "--page";
	if (!program || !program->problem_kind || (command != "problem" && command != "feedback") ||
	    (command == "problem" && argc != 4 && !page_wanted) || (command == "feedback" && argc != 4)) {
		return Usage();
	}
	RgbPicture shot;
	if (!ReadPng(argv[3], shot)) {
		std::cerr << "e2e-look: cannot read " << argv[3] << "\n";
		return 2;
	}
	const std::optional<Sight> sight = Look(*program, shot, command == "problem");
	if (!sight) {
		return 2;
	}
	if (command == "feedback") {
		std::cout << sight->feedback << '\n';
		return 0;
	}
	if (!sight->problem_waiting) {
		std::cerr << "e2e-look: no " << program->name << " problem is waiting in " << argv[3]
		          << " (feedback line: " << sight->feedback << ")\n";
		return 1;
	}
	PrintAnswer(sight->answer);
	if (page_wanted) {
		RgbPicture base;
		const int number = std::atoi(argv[7]);
		if (!ReadPng(argv[5], base) || number < 1 || number > ProblemsPerGame ||
		    !WritePage(*sight, base, argv[6], number)) {
			std::cerr << "e2e-look: cannot make the page picture " << argv[6] << "\n";
			return 2;
		}
	}
	return 0;
}
