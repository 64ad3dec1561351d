// SDL backend: a lesson program in a real window on the desktop.
//
// Supports (to be filled in by the implementation):
//  - one window for the whole run, titled with the program's title;
//  - the indexed screen scaled to 4:3, nearest neighbour, black bars,
//    resizable, Alt+Enter for full screen, through the window surface;
//  - the keyboard as text input plus the keys without a character;
//  - a square-wave speaker through SDL audio (silent when none);
//  - the real time of day in PC clock ticks, sleeping between ticks.
// Lacks: (to be filled in).
#pragma once

#include <string>

#include "platform/backend.h"

struct SdlOptions {
	std::string window_title;
};

class SdlBackend final : public Backend {
public:
	explicit SdlBackend(SdlOptions options);
	~SdlBackend() override;

	Adapter DetectAdapter() override;
	bool EnterGraphics(const IndexedScreen& screen) override;
	void LeaveGraphics() override;
	void ScreenChanged() override;
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override;
	uint64_t NowMs() override;
	TimeOfDay ReadClock() override;
	TimeOfDay PeekClock() override;
	void SetTone(uint16_t freq_hz) override;
	void ConsoleWriteLine(std::string_view text) override;
	bool KeyboardWithoutGraphics() override;
	std::optional<std::string> ConsoleReadLine() override;
	void Shutdown() override;

private:
	SdlOptions options_;
};
