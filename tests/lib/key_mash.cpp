#include "tests/lib/key_mash.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "framework/game_loop.h"
#include "framework/lesson_program.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_queue.h"
#include "platform/pc_clock.h"
#include "platform/run_end.h"
#include "platform/run_program.h"
#include "platform/system.h"
#include "tests/lib/forwarding_backend.h"
#include "tests/lib/memory_file.h"

namespace {

constexpr int MashTokenCount = 5;
// A game poses five problems: counted here on its own, not taken from the
// game's constant, so that a game that poses another number fails.
constexpr int GameProblems = 5;

// Clock readings a run may make before it counts as never ending: a
// generous allowance for start-up and the intro page's pauses, and for
// each key (a wrong answer's buzz and pause take about 50 readings).
constexpr uint64_t BaseClockReadings = 20000;
constexpr uint64_t ClockReadingsPerKey = 500;

constexpr Adapter AdapterByNumber[] = {Adapter::None, Adapter::Cga,    Adapter::Ega,   Adapter::Vga,
                                       Adapter::Herc, Adapter::Att400, Adapter::Pc3270};

// The kind of the program under test, and what its generate last said.
struct PosedProblems {
	const ProblemKind* original = nullptr;
	ExpectedAnswer answer;
	int posed = 0;
};

PosedProblems posed_problems;

// Calls the program's own generate and notes the answer its problem expects.
Problem NotingGenerate()
{
	const Problem problem = posed_problems.original->generate();
	posed_problems.answer = posed_problems.original->answer(problem);
	++posed_problems.posed;
	return problem;
}

// Reads a little-endian 32-bit number.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at)
{
	return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
	       static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Appends a little-endian 32-bit number.
void WriteU32(std::vector<uint8_t>& out, uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8) {
		out.push_back(static_cast<uint8_t>(value >> shift));
	}
}

// The headless backend, with keys fed from the mash as the program asks
// for them (and, with type-ahead on, at clock readings too).
class MashBackend final : public ForwardingBackend {
public:
	// Feeds `input` to the program through `inner`.
	MashBackend(const MashInput& input, HeadlessBackend& inner) : ForwardingBackend(inner), input_(input), inner_(inner)
	{
		uint64_t keys = input.items.size();
		for (const MashItem& item : input.items) {
			if (item.is_token && item.token == MashToken::EntersToGame) {
				keys += MaxEntersToGame;
			}
		}
		max_readings_ = BaseClockReadings + ClockReadingsPerKey * (keys + 1);
	}

	// Shows the screen; from now on the keyboard is there.
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override
	{
		entered_graphics_ = true;
		return inner_.EnterGraphics(screen);
	}

	// Delivers the next item of the mash that gives the program something.
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override
	{
		if (deadline_ms) {
			return WaitResult::Deadline;
		}
		while (next_ < input_.items.size()) {
			switch (DeliverNext()) {
			case Delivery::Something: return WaitResult::Input;
			case Delivery::Close: return WaitResult::Quit;
			case Delivery::Nothing: break;
			}
		}
		return WaitResult::Exhausted;
	}

	// The virtual clock's next tick; with type-ahead on, the next key too.
	TimeOfDay ReadClock() override
	{
		if (++readings_ > max_readings_) {
			std::fprintf(stderr, "key mash: %llu clock readings for %zu keys: the run would never end\n",
			             static_cast<unsigned long long>(readings_), input_.items.size());
			std::abort();
		}
		if (type_ahead_ && next_ < input_.items.size() && DeliverNext() == Delivery::Close) {
			EndRunByUser();
		}
		return inner_.ReadClock();
	}

	// The window backend's rule: no keyboard until a window has been shown.
	bool KeyboardInTextMode() override { return !input_.console_lines || entered_graphics_; }

	// A console line: the keys up to Enter; the end of input once they have
	// run out, which ends the wait for Enter like an Enter.
	WaitResult ConsoleReadLine() override
	{
		console_line_read_ = true;
		if (next_ >= input_.items.size()) {
			return WaitResult::Exhausted;
		}
		while (next_ < input_.items.size()) {
			const MashItem item = input_.items[next_++];
			if (!item.is_token && item.key == 13) {
				enter_delivered_ = true;
				break;
			}
		}
		return WaitResult::Input;
	}

	// True once a Ctrl-Break was given.
	bool BreakDelivered() const { return break_delivered_; }
	// True once the window was closed.
	bool WindowClosed() const { return window_closed_; }
	// True when every item was given.
	bool AllItemsUsed() const { return next_ >= input_.items.size(); }
	// The clock readings so far.
	uint64_t Readings() const { return readings_; }
	// True once an Enter, or a console line, was given.
	bool EnterDelivered() const { return enter_delivered_ || console_line_read_; }

private:
	enum class Delivery : uint8_t { Nothing, Something, Close };

	// Puts one key into the queue.
	void Key(uint8_t key)
	{
		// A key typed ahead while the queue is full is dropped: it was
		// never delivered.
		if (PushKey(key) && key == 13) {
			enter_delivered_ = true;
		}
	}

	// Delivers the next item of the mash.
	Delivery DeliverNext()
	{
		const MashItem item = input_.items[next_];
		if (!item.is_token) {
			++next_;
			Key(item.key);
			return Delivery::Something;
		}
		switch (item.token) {
		case MashToken::Break:
			++next_;
			PushBreak();
			break_delivered_ = true;
			return Delivery::Something;
		case MashToken::RightAnswer: {
			++next_;
			if (posed_problems.posed == 0) {
				return Delivery::Nothing;
			}
			const ExpectedAnswer& answer = posed_problems.answer;
			for (int16_t i = 0; i < answer.key_count && i < static_cast<int16_t>(answer.keys.size()); ++i) {
				Key(static_cast<uint8_t>(answer.keys[static_cast<size_t>(i)]));
			}
			return Delivery::Something;
		}
		case MashToken::EntersToGame:
			if (posed_problems.posed > 0 || enters_to_game_ >= MaxEntersToGame) {
				++next_;
				enters_to_game_ = 0;
				return Delivery::Nothing;
			}
			++enters_to_game_;
			Key(13);
			return Delivery::Something;
		case MashToken::CloseWindow:
			++next_;
			window_closed_ = true;
			return Delivery::Close;
		case MashToken::TypeAhead:
			++next_;
			type_ahead_ = !type_ahead_;
			return Delivery::Nothing;
		}
		++next_;
		return Delivery::Nothing;
	}

	const MashInput& input_;
	HeadlessBackend& inner_;
	size_t next_ = 0;
	int enters_to_game_ = 0;
	bool type_ahead_ = false;
	bool entered_graphics_ = false;
	bool break_delivered_ = false;
	bool window_closed_ = false;
	bool enter_delivered_ = false;
	bool console_line_read_ = false;
	uint64_t readings_ = 0;
	uint64_t max_readings_ = 0;
};

// The value of "op" in a trace line.
std::string_view OpOf(std::string_view line)
{
	constexpr std::string_view key = "\"op\":\"";
	const size_t at = line.find(key);
	if (at == std::string_view::npos) {
		return {};
	}
	const size_t start = at + key.size();
	return line.substr(start, line.find('"', start) - start);
}

// True when a trace line draws exactly this text (texts without escapes).
bool DrawsText(std::string_view line, std::string_view text)
{
	const std::string field = "\"text\":\"" + std::string(text) + "\"";
	return OpOf(line) == "OutTextXY" && line.find(field) != std::string_view::npos;
}

// The lines of a trace text.
std::vector<std::string> SplitLines(std::string_view all)
{
	std::vector<std::string> lines;
	while (!all.empty()) {
		const size_t end = all.find('\n');
		lines.emplace_back(all.substr(0, end));
		all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
	}
	return lines;
}

// How many times the run drew exactly this text.
int CountDrawn(const std::vector<std::string>& trace, std::string_view text)
{
	int count = 0;
	for (const std::string& line : trace) {
		count += DrawsText(line, text) ? 1 : 0;
	}
	return count;
}

}  // namespace

// The names the replay tool's --adapter takes, so that a failing run can be replayed from its message.
std::string_view AdapterLabel(Adapter adapter)
{
	switch (adapter) {
	case Adapter::None: return "none";
	case Adapter::Cga: return "cga";
	case Adapter::Ega: return "ega";
	case Adapter::Vga: return "vga";
	case Adapter::Herc: return "herc";
	case Adapter::Att400: return "att";
	case Adapter::Pc3270: return "pc3270";
	}
	return "?";
}

// Any bytes past the header decode to something, so the fuzzer spends no inputs on rejections.
bool DecodeMash(std::span<const uint8_t> bytes, MashInput& input)
{
	input = MashInput{};
	if (bytes.size() < KeyMashHeaderBytes) {
		return false;
	}
	input.program = bytes[0] % AllPrograms().size();
	input.adapter = AdapterByNumber[(bytes[1] & 0x7F) % std::size(AdapterByNumber)];
	input.console_lines = (bytes[1] & 0x80) != 0;
	input.seed = ReadU32(bytes, 2);
	input.clock_cs = ReadU32(bytes, 6) % CsPerDay;
	for (size_t i = KeyMashHeaderBytes; i < bytes.size(); ++i) {
		if (bytes[i] != KeyMashEscape) {
			input.items.push_back({false, bytes[i], MashToken::Break});
			continue;
		}
		if (i + 1 >= bytes.size()) {
			input.items.push_back({true, 0, MashToken::Break});
			break;
		}
		const uint8_t next = bytes[++i];
		if (next == KeyMashEscape) {
			input.items.push_back({false, KeyMashEscape, MashToken::Break});
		} else {
			input.items.push_back({true, 0, static_cast<MashToken>(next % MashTokenCount)});
		}
	}
	return true;
}

// DecodeMash backwards: the key 255 doubled, each token after the escape byte.
std::vector<uint8_t> EncodeMash(const MashInput& input)
{
	std::vector<uint8_t> out;
	out.push_back(static_cast<uint8_t>(input.program));
	size_t adapter_number = 0;
	for (size_t i = 0; i < std::size(AdapterByNumber); ++i) {
		if (AdapterByNumber[i] == input.adapter) {
			adapter_number = i;
		}
	}
	out.push_back(static_cast<uint8_t>(adapter_number | (input.console_lines ? 0x80u : 0u)));
	WriteU32(out, input.seed);
	WriteU32(out, input.clock_cs);
	for (const MashItem& item : input.items) {
		if (item.is_token) {
			out.push_back(KeyMashEscape);
			out.push_back(static_cast<uint8_t>(item.token));
		} else if (item.key == KeyMashEscape) {
			out.push_back(KeyMashEscape);
			out.push_back(KeyMashEscape);
		} else {
			out.push_back(item.key);
		}
	}
	return out;
}

// Runs a copy of the program with its generate wrapped, so that the mash can answer right and problems are counted.
MashOutcome RunMash(const MashInput& input)
{
	const LessonProgram& original = *AllPrograms()[input.program % AllPrograms().size()];
	LessonProgram program = original;
	ProblemKind noting_kind;
	posed_problems = PosedProblems{};
	if (original.problem_kind) {
		posed_problems.original = original.problem_kind;
		noting_kind = *original.problem_kind;
		noting_kind.generate = NotingGenerate;
		program.problem_kind = &noting_kind;
	}

	HeadlessOptions options;
	options.adapter = input.adapter;
	options.clock_start_cs = input.clock_cs;
	options.echo_console = false;
	HeadlessBackend inner(std::move(options));
	MashBackend backend(input, inner);

	MemoryFile trace;
	RunOptions run;
	run.trace = trace.File();
	run.seed = input.seed;

	MashOutcome outcome;
	const auto lesson = [&] { RunLessonSequence(program); };
	outcome.exit_code = RunProgram(backend, lesson, run);
	outcome.trace = SplitLines(trace.Take());
	outcome.console = inner.ConsoleLines();
	outcome.problems_posed = posed_problems.posed;
	outcome.break_delivered = backend.BreakDelivered();
	outcome.window_closed = backend.WindowClosed();
	outcome.all_items_used = backend.AllItemsUsed();
	outcome.speaker_silent = inner.Tones().empty() || inner.Tones().back().freq_hz == 0;
	outcome.clock_readings = backend.Readings();
	outcome.enter_delivered = backend.EnterDelivered();
	posed_problems = PosedProblems{};
	return outcome;
}

// First what every ending shares (status, last trace line, silence, graphics errors, praise), then each exit code.
std::string CheckMash(const MashInput& input, const MashOutcome& outcome)
{
	const LessonProgram& program = *AllPrograms()[input.program % AllPrograms().size()];
	const std::vector<std::string>& trace = outcome.trace;
	const int code = outcome.exit_code;
	if (code != 0 && code != 1 && code != KeysExhaustedExitCode && code != 255) {
		return "exit code " + std::to_string(code);
	}
	if (trace.empty()) {
		return "no trace";
	}
	const std::string& last = trace.back();
	if (code == KeysExhaustedExitCode) {
		if (OpOf(last) != "end" || last.find("keys exhausted") == std::string::npos) {
			return "status 3 without the keys-exhausted line: " + last;
		}
		if (!outcome.all_items_used) {
			return "status 3 with keys left";
		}
	} else if (OpOf(last) != "Halt" || last.find("\"code\":" + std::to_string(code) + "}") == std::string::npos) {
		return "the last trace line is not Halt(" + std::to_string(code) + "): " + last;
	}
	if (!outcome.speaker_silent) {
		return "the speaker still sounds at the end";
	}
	for (const std::string& line : outcome.console) {
		if (line.starts_with("BGI Error")) {
			return "a graphics operation outside graphics mode: " + line;
		}
	}
	const int praised = CountDrawn(trace, RightAnswerText);
	if (outcome.problems_posed > GameProblems || praised > GameProblems) {
		return std::to_string(outcome.problems_posed) + " problems posed, " + std::to_string(praised) + " praised";
	}
	// Every problem after the first follows a right answer, and every right
	// answer was to a posed problem.
	if (praised > outcome.problems_posed || praised < outcome.problems_posed - 1) {
		return std::to_string(outcome.problems_posed) + " problems posed but " + std::to_string(praised) + " praised";
	}

	switch (code) {
	case 0: {
		if (input.adapter == Adapter::None) {
			return "exit 0 without graphics hardware";
		}
		if (program.problem_kind && (praised != GameProblems || outcome.problems_posed != GameProblems)) {
			return "exit 0 after " + std::to_string(praised) + " right answers";
		}
		std::string_view last_text;
		std::string_view last_wait;
		for (const std::string& line : trace) {
			const std::string_view op = OpOf(line);
			if (op == "OutTextXY") {
				last_text = line;
			} else if (op == "ReadKey" || op == "ReadLn") {
				last_wait = op;
			}
		}
		const std::string_view final_prompt = program.problem_kind ? ExitPrompt : ContinuePrompt;
		if (!DrawsText(last_text, final_prompt) || last_wait != "ReadLn") {
			return "exit 0 not at the final prompt's Enter";
		}
		if (trace.size() < 2 || OpOf(trace[trace.size() - 2]) != "CloseGraph") {
			return "exit 0 without CloseGraph right before it";
		}
		break;
	}
	case 1: {
		if (input.adapter != Adapter::None) {
			return "exit 1 with the " + std::string(AdapterLabel(input.adapter)) + " adapter";
		}
		const std::vector<std::string> expected = {"Graphics error: Graphics hardware not detected",
		                                           "Program aborted..."};
		if (outcome.console != expected) {
			return "exit 1 without the two lines of a graphics failure";
		}
		if (!outcome.enter_delivered) {
			return "exit 1 before Enter";
		}
		for (const std::string& line : trace) {
			if (OpOf(line) == "OutTextXY") {
				return "drawing without graphics hardware";
			}
		}
		break;
	}
	case 255: {
		const bool caret_c = !outcome.console.empty() && outcome.console.back() == "^C";
		if (caret_c && !outcome.break_delivered) {
			return "^C without a break";
		}
		if (!caret_c && !outcome.window_closed) {
			return "exit 255 without ^C and without closing the window";
		}
		if (caret_c && (trace.size() < 2 || trace[trace.size() - 2].find("\"text\":\"^C\"") == std::string::npos)) {
			return "^C is not written right before the end";
		}
		break;
	}
	default: break;
	}
	return {};
}

// The keys are read back from the trace's ReadKey and ReadLn lines, so that replaying them gives the same run.
CompleteRun RunToTheEnd(size_t program, uint32_t seed)
{
	MashInput input;
	input.program = program;
	input.adapter = Adapter::Vga;
	input.seed = seed;
	input.clock_cs = 10u * 360000u;
	input.items.push_back({true, 0, MashToken::EntersToGame});
	for (int i = 0; i < GameProblems; ++i) {
		input.items.push_back({true, 0, MashToken::RightAnswer});
	}
	input.items.push_back({false, 13, MashToken::Break});
	const MashOutcome outcome = RunMash(input);
	CompleteRun run;
	run.exit_code = outcome.exit_code;
	bool in_game = false;
	for (const std::string& line : outcome.trace) {
		const std::string_view op = OpOf(line);
		if (op == "Random") {
			in_game = true;
		} else if (op == "ReadLn") {
			run.keys += "\\r";
			run.enters_to_game += in_game ? 0 : 1;
		} else if (op == "ReadKey") {
			constexpr std::string_view key_field = "\"key\":";
			const size_t at = line.find(key_field);
			char hex[8] = {};
			std::snprintf(hex, sizeof(hex), "\\x%02x", std::atoi(line.c_str() + at + key_field.size()));
			run.keys += hex;
		}
	}
	return run;
}
