#include "tests/lib/headless_run.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/run_program.h"
#include "tests/lib/forwarding_backend.h"
#include "tests/lib/memory_file.h"

// Throws for a missing field, so that a test reading the wrong name fails instead of reading 0.
int64_t TraceEvent::operator[](const std::string& field) const
{
	const auto it = num.find(field);
	if (it == num.end()) {
		throw std::out_of_range(op + " has no number field " + field);
	}
	return it->second;
}

// Throws for a missing field, like the number fields.
std::string TraceEvent::Text(const std::string& field) const
{
	const auto it = text.find(field);
	if (it == text.end()) {
		throw std::out_of_range(op + " has no text field " + field);
	}
	return it->second;
}

// Reads only the flat JSON the trace writes: one object of string and whole-number fields.
TraceEvent ParseTraceLine(std::string_view line)
{
	TraceEvent event;
	size_t i = 0;
	const auto expect = [&](char c) {
		if (i >= line.size() || line[i] != c) {
			throw std::runtime_error("bad trace line: " + std::string(line));
		}
		++i;
	};
	const auto read_string = [&] {
		expect('"');
		std::string out;
		while (i < line.size() && line[i] != '"') {
			char c = line[i++];
			if (c == '\\') {
				const char e = line[i++];
				switch (e) {
				case 'n': c = '\n'; break;
				case 'r': c = '\r'; break;
				case 't': c = '\t'; break;
				case 'b': c = '\b'; break;
				case 'f': c = '\f'; break;
				case 'u':
					c = static_cast<char>(std::stoi(std::string(line.substr(i, 4)), nullptr, 16));
					i += 4;
					break;
				default: c = e;
				}
			}
			out.push_back(c);
		}
		expect('"');
		return out;
	};
	expect('{');
	while (i < line.size() && line[i] != '}') {
		const std::string key = read_string();
		expect(':');
		if (line[i] == '"') {
			std::string value = read_string();
			if (key == "op") {
				event.op = value;
			} else {
				event.text[key] = value;
			}
		} else {
			size_t end = i;
			while (end < line.size() && line[end] != ',' && line[end] != '}') {
				++end;
			}
			const int64_t value = std::stoll(std::string(line.substr(i, end - i)));
			i = end;
			if (key == "t") {
				event.t = value;
			} else {
				event.num[key] = value;
			}
		}
		if (i < line.size() && line[i] == ',') {
			++i;
		}
	}
	return event;
}

// Copies of the matching events, in trace order.
std::vector<TraceEvent> HeadlessRun::Ops(std::string_view op) const
{
	std::vector<TraceEvent> out;
	for (const TraceEvent& e : trace) {
		if (e.op == op) {
			out.push_back(e);
		}
	}
	return out;
}

// The wait that ends a page is its last event; page 0 starts with the run.
std::vector<TraceEvent> HeadlessRun::Page(int n) const
{
	std::vector<TraceEvent> out;
	int waits_seen = 0;
	for (const TraceEvent& e : trace) {
		const bool is_wait = e.op == "ReadKey" || e.op == "ReadLn";
		if (waits_seen == n) {
			out.push_back(e);
		}
		if (is_wait && ++waits_seen > n) {
			break;
		}
	}
	return out;
}

namespace {

// The headless backend, with the test's own typing at each wait for input
// and each clock reading, and the display's answer the test chose.
class TypingBackend final : public ForwardingBackend {
public:
	TypingBackend(HeadlessBackend& inner, std::function<void(int)> typing, GraphicsEntry entering)
	    : ForwardingBackend(inner), inner_(inner), typing_(std::move(typing)), entering_(entering)
	{
	}

	// The display says no, when the test says so.
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override
	{
		return entering_ == GraphicsEntry::Shown ? ForwardingBackend::EnterGraphics(screen) : entering_;
	}

	// The program starts to wait: keys typed now are read by this wait.
	void OnInputWait(InputWait kind) override
	{
		ForwardingBackend::OnInputWait(kind);
		Type();
	}

	// The program is busy (a pause, a sound): keys typed now wait in the queue.
	TimeOfDay ReadClock() override
	{
		Type();
		return ForwardingBackend::ReadClock();
	}

private:
	// Hands the moment to the test's typing.
	void Type()
	{
		if (typing_) {
			typing_(inner_.InputWaits());
		}
	}

	HeadlessBackend& inner_;
	std::function<void(int)> typing_;
	GraphicsEntry entering_;
};

}  // namespace

// The trace goes to memory and is parsed after the run; the screen is copied at every wait for input.
HeadlessRun RunEntry(const std::function<void()>& entry, const RunSetup& setup)
{
	HeadlessOptions options;
	options.adapter = setup.adapter;
	options.echo_console = false;
	std::string error;
	if (!ParseKeyScript(setup.keys, options.keys, error)) {
		throw std::invalid_argument("bad keys: " + error);
	}
	if (!ParseClock(setup.clock, options.clock_start_cs)) {
		throw std::invalid_argument("bad clock: " + setup.clock);
	}
	HeadlessRun result;
	HeadlessBackend headless(std::move(options));
	headless.on_input_wait = [&](const IndexedScreen& screen) { result.waits.push_back(screen); };
	TypingBackend backend(headless, setup.typing, setup.entering);

	MemoryFile trace;
	RunOptions run;
	run.trace = trace.File();
	run.seed = setup.seed;
	result.exit_code = RunProgram(backend, entry, run);
	const std::string text = trace.Take();
	std::string_view all(text);
	while (!all.empty()) {
		const size_t end = all.find('\n');
		result.trace.push_back(ParseTraceLine(all.substr(0, end)));
		all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
	}
	result.console = headless.ConsoleLines();
	result.tones = headless.Tones();
	result.detect_calls = headless.DetectCalls();
	result.get_time_calls = headless.GetTimeCalls();
	return result;
}

// The whole sequence, as the program's own main runs it.
HeadlessRun RunLesson(const LessonProgram& program, const RunSetup& setup)
{
	return RunEntry([&] { RunLessonSequence(program); }, setup);
}
