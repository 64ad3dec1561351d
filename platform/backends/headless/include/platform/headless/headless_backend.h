// Headless backend: runs a program with no window, sound card or real time.
//
// Supports:
//  - the screen in memory (the shared drawing core), PNG pictures of it at
//    each wait for a key or for Enter;
//  - keys from a script, with the escapes of the replay tool, Ctrl-Break
//    included; a finished script ends the run ("keys exhausted");
//  - a virtual clock that advances one PC tick (100/18.2 hundredths) at
//    every GetTime, so pauses take no real time;
//  - a log of console lines and of the speaker's latest tone changes
//    (between ToneLogKept / 2 and ToneLogKept of them, however long the run).
// Lacks: presenting anything, audio output, real time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

// One item of a key script: a keyboard result, or a Ctrl-Break.
struct ScriptKey {
	uint8_t key = 0;
	bool is_break = false;
};

// Parses a key script (each character a key; \r \n \e \b \t \0 \xHH \\ and
// \B escapes). False, with `error` set, on a malformed escape.
bool ParseKeyScript(std::string_view text, std::vector<ScriptKey>& keys, std::string& error);

// Parses HH:MM:SS.CC into hundredths since midnight.
bool ParseClock(std::string_view text, uint32_t& cs);

struct HeadlessOptions {
	Adapter adapter = Adapter::Vga;
	std::vector<ScriptKey> keys;
	uint32_t clock_start_cs = 10u * 360000u;  // 10:00:00.00
	std::string shots_dir;                    // empty: no pictures
	bool echo_console = true;                 // console lines also to stderr
};

// One change of the speaker: the tone (0 for silence) from a virtual time.
struct ToneChange {
	int64_t t_cs = 0;
	uint16_t freq_hz = 0;
};

// The most tone changes the log keeps: past it, the older half is dropped.
constexpr size_t ToneLogKept = 2048;

class HeadlessBackend final : public Backend {
public:
	explicit HeadlessBackend(HeadlessOptions options);

	Adapter DetectAdapter() override;
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override;
	void LeaveGraphics() override;
	void ScreenChanged() override {}
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override;
	uint64_t NowMs() override;
	TimeOfDay ReadClock() override;
	TimeOfDay PeekClock() override;
	void SetTone(uint16_t freq_hz) override;
	void ConsoleWriteLine(std::string_view text) override;
	bool KeyboardInTextMode() override { return true; }
	WaitResult ConsoleReadLine() override { return WaitResult::Input; }
	void OnInputWait(InputWait kind) override;
	int64_t TraceTimeCs() override;
	void Shutdown() override;

	// Called with the screen at each wait for a key or for Enter.
	std::function<void(const IndexedScreen&)> on_input_wait;

	const std::vector<std::string>& ConsoleLines() const { return console_lines_; }
	const std::vector<ToneChange>& Tones() const { return tones_; }
	int InputWaits() const { return input_waits_; }
	int DetectCalls() const { return detect_calls_; }
	int GetTimeCalls() const { return static_cast<int>(ticks_); }
	bool InGraphics() const { return screen_ != nullptr; }
	bool WasShutDown() const { return shut_down_; }
	bool ShotFailed() const { return shot_failed_; }

private:
	HeadlessOptions options_;
	size_t next_key_ = 0;
	uint64_t ticks_ = 0;
	const IndexedScreen* screen_ = nullptr;
	const IndexedScreen* last_screen_ = nullptr;
	std::vector<std::string> console_lines_;
	std::vector<ToneChange> tones_;
	int input_waits_ = 0;
	int detect_calls_ = 0;
	int shots_written_ = 0;
	bool shut_down_ = false;
	bool shot_failed_ = false;
};
