// Template backend: the starting point of a new backend. Copy this folder,
// rename the class, and fill in each method (platform/backend.h says what
// each must do; platform/realtime/ has the parts every real-time backend
// shares). Built in every build so that it keeps up with the seam.
//
// Supports: nothing. It detects no adapter, so InitGraph reports no
// graphics hardware; its clock stands at midnight; its speaker and console
// are silent; no key ever comes (the first wait for a key ends the run).
// Lacks: everything a real backend provides.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

class TemplateBackend final : public Backend {
public:
	Adapter DetectAdapter() override;
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override;
	void LeaveGraphics() override;
	void ScreenChanged() override;
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override;
	uint64_t NowMs() override;
	TimeOfDay ReadClock() override;
	TimeOfDay PeekClock() override;
	void SetTone(uint16_t freq_hz) override;
	void ConsoleWriteLine(std::string_view text) override;
	bool KeyboardInTextMode() override;
	WaitResult ConsoleReadLine() override;
	void Shutdown() override;
	// OnInputWait, OnText and TraceTimeCs may be left out: the defaults do nothing.
};
