// Runs a program (or any entry point) in-process on the headless backend
// and collects what a test looks at: the exit code, the trace, the screen
// at every wait, the console lines and the speaker's tones.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lesson_program.h"
#include "platform/headless/headless_backend.h"

// One trace line, its fields as text (strings unquoted) or numbers.
struct TraceEvent {
	std::string op;
	int64_t t = 0;
	std::map<std::string, std::string> text;
	std::map<std::string, int64_t> num;

	int64_t operator[](const std::string& field) const;
	std::string Text(const std::string& field) const;
};

struct RunSetup {
	std::string keys;  // in the replay tool's key syntax
	Adapter adapter = Adapter::Vga;
	std::optional<uint32_t> seed;
	std::string clock = "10:00:00.00";
	// Keys that arrive other than from the script: called when the program
	// starts to wait for a key or for Enter and at every reading of the
	// clock (in a pause or a sound, while the program is busy), with the
	// number of waits for input so far; what it pushes into the key queue
	// (PushKey) arrives then.
	std::function<void(int input_waits)> typing = nullptr;
	// What the display answers when graphics mode is entered, if not Shown.
	GraphicsEntry entering = GraphicsEntry::Shown;
};

struct HeadlessRun {
	int exit_code = -1;
	std::vector<TraceEvent> trace;
	std::vector<IndexedScreen> waits;  // the screen at each wait for input
	std::vector<std::string> console;
	std::vector<ToneChange> tones;
	int detect_calls = 0;
	int get_time_calls = 0;

	// The events of one operation, in order.
	std::vector<TraceEvent> Ops(std::string_view op) const;
	// The events from the n-th (0-based) wait for input to the next one.
	std::vector<TraceEvent> Page(int n) const;
};

// Runs an entry point.
HeadlessRun RunEntry(const std::function<void()>& entry, const RunSetup& setup = {});

// Runs a whole program's sequence.
HeadlessRun RunLesson(const LessonProgram& program, const RunSetup& setup = {});

// Parses one trace line.
TraceEvent ParseTraceLine(std::string_view line);
