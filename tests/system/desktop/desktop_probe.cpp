// desktop-probe: small programs on the SDL backend for the real-window
// tests and the start-up benchmark.
//
//   desktop-probe title PROGRAM ADAPTER  a program's run, on an adapter
//                                        (vga, ega, cga, herc, att)
//   desktop-probe keys [SECONDS]         prints "ready", pauses 1.5 s (or
//                                        SECONDS), prints "paused", then
//                                        prints every key's code on its own
//                                        line (standard output)
//   desktop-probe pages N                N pages, each "Page I" and a prompt
//   desktop-probe pause SECONDS          pauses of one second at a time
//   desktop-probe feedback COUNT         prints "ready", then COUNT times the
//                                        game's feedback on a wrong answer:
//                                        the buzz and a 2-second pause
//   desktop-probe sound CUE...           prints "ready"; for each cue waits
//                                        for a key, prints "sounding N", plays
//                                        it (wrong: the buzz; right: the
//                                        double beep; a number: a 120 Hz tone
//                                        of that many hundredths), pauses 2 s
//                                        as the game does and prints
//                                        "sounded N"; then waits for keys as
//                                        the keys probe does
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/lesson_program.h"
#include "framework/pause_sound.h"
#include "lessons/catalogue.h"
#include "platform/crt.h"
#include "platform/drivers.h"
#include "platform/graph.h"
#include "platform/run_program.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/standard_streams.h"
#include "tests/lib/forwarding_backend.h"

namespace {

// The SDL backend with another detected adapter (when there is a display).
class AdapterBackend final : public ForwardingBackend {
public:
	AdapterBackend(Backend& inner, Adapter adapter) : ForwardingBackend(inner), inner_(inner), adapter_(adapter) {}

	// The chosen adapter where the inner backend has a display, else none.
	Adapter DetectAdapter() override { return inner_.DetectAdapter() == Adapter::None ? Adapter::None : adapter_; }

private:
	Backend& inner_;
	Adapter adapter_;
};

// Writes one line on standard output at once.
void Say(const std::string& line)
{
	std::cout << line << '\n' << std::flush;
}

// Prints every key's code, after a pause of `pause_cs` during which keys
// are queued.
void KeysEntry(uint16_t pause_cs)
{
	StartUp();
	Say("ready");
	Pause(pause_cs);
	Say("paused");
	while (true) {
		Say(std::to_string(static_cast<uint8_t>(ReadKey())));
	}
}

// Shows `count` pages, each reset like a lesson page.
void PagesEntry(int count)
{
	StartUp();
	for (int page = 1; page <= count; ++page) {
		if (page > 1) {
			PageReset();
		}
		SetTextStyle(TriplexFont, HorizDir, 4);
		SetTextJustify(CenterText, CenterText);
		SetColor(static_cast<int16_t>(page));
		OutTextXY(320, 240, "Page " + std::to_string(page));
		Say("page " + std::to_string(page));
		ReadLn();
	}
	EndOfRun();
}

// Sits in one-second pauses for `seconds` seconds.
void PauseEntry(int seconds)
{
	StartUp();
	Say("ready");
	for (int i = 0; i < seconds; ++i) {
		Pause(100);
	}
	EndOfRun();
}

// The game's wrong-answer feedback `count` times, without keys.
void FeedbackEntry(int count)
{
	StartUp();
	Say("ready");
	for (int i = 0; i < count; ++i) {
		WrongAnswerSound();
		Pause(200);
	}
	EndOfRun();
}

// Plays each cue after a key and the game's pause after it, then waits
// for keys.
void SoundEntry(const std::vector<std::string>& cues)
{
	StartUp();
	Say("ready");
	for (size_t i = 0; i < cues.size(); ++i) {
		ReadKey();
		const std::string number = std::to_string(i + 1);
		Say("sounding " + number);
		if (cues[i] == "wrong") {
			WrongAnswerSound();
		} else if (cues[i] == "right") {
			RightAnswerSound();
		} else {
			Sound(120);
			Pause(static_cast<uint16_t>(std::stoi(cues[i])));
			NoSound();
		}
		Pause(200);
		Say("sounded " + number);
	}
	while (true) {
		Say(std::to_string(static_cast<uint8_t>(ReadKey())));
	}
}

// True when each cue is wrong, right or a tone's length of 1 to 6000 cs.
bool CuesValid(const std::vector<std::string>& cues)
{
	for (const std::string& cue : cues) {
		const bool length = !cue.empty() && cue.size() <= 4 && cue.find_first_not_of("0123456789") == std::string::npos &&
		                    std::stoi(cue) >= 1 && std::stoi(cue) <= 6000;
		if (cue != "wrong" && cue != "right" && !length) {
			return false;
		}
	}
	return !cues.empty();
}

// Prints how to call the probe and returns the usage error code.
int Usage()
{
	std::cerr << "usage: desktop-probe title PROGRAM ADAPTER | keys [SECONDS] | pages N | pause SECONDS | feedback COUNT | "
	             "sound CUE...\n";
	return 2;
}

}  // namespace

// Runs the probe the first argument names, in a real SDL window.
int main(int argc, char** argv)
{
	OpenClosedStandardStreams();
	const std::string_view mode = argc > 1 ? argv[1] : "";
	if (mode == "title" && argc == 4) {
		const LessonProgram* program = FindProgram(argv[2]);
		const std::optional<Adapter> adapter = AdapterNamed(argv[3]);
		if (!program || !adapter) {
			return Usage();
		}
		SdlBackend sdl(SdlOptions{WindowTitle(*program)});
		AdapterBackend backend(sdl, *adapter);
		return RunProgram(backend, [&] { RunLessonSequence(*program); });
	}
	if (mode == "keys" && (argc == 2 || argc == 3)) {
		const int seconds = argc == 3 ? std::atoi(argv[2]) : 0;
		if (argc == 3 && (seconds < 1 || seconds > 60)) {
			return Usage();
		}
		const auto pause_cs = static_cast<uint16_t>(argc == 3 ? seconds * 100 : 150);
		SdlBackend backend(SdlOptions{"Desktop Probe Keys"});
		return RunProgram(backend, [&] { KeysEntry(pause_cs); });
	}
	if (mode == "sound") {
		const std::vector<std::string> cues(argv + 2, argv + argc);
		if (!CuesValid(cues)) {
			return Usage();
		}
		SdlBackend backend(SdlOptions{"Desktop Probe Sound"});
		return RunProgram(backend, [&] { SoundEntry(cues); });
	}
	if (mode == "feedback" && argc == 3 && std::atoi(argv[2]) >= 1) {
		SdlBackend backend(SdlOptions{"Desktop Probe Feedback"});
		return RunProgram(backend, [&] { FeedbackEntry(std::atoi(argv[2])); });
	}
	if ((mode == "pages" || mode == "pause") && argc == 3) {
		const int count = std::atoi(argv[2]);
		if (count < 1) {
			return Usage();
		}
		SdlBackend backend(SdlOptions{mode == "pages" ? "Desktop Probe Pages" : "Desktop Probe Pause"});
		return RunProgram(backend, [&] { mode == "pages" ? PagesEntry(count) : PauseEntry(count); });
	}
	return Usage();
}
