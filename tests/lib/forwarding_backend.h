// A backend that hands every call to another one. Test backends derive from
// it and override only the calls they watch or change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

class ForwardingBackend : public Backend {
public:
	// `inner` must outlive this backend; it may be a member of the derived
	// class, as it is only used after construction.
	explicit ForwardingBackend(Backend& inner) : inner_(inner) {}

	Adapter DetectAdapter() override { return inner_.DetectAdapter(); }
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override { return inner_.EnterGraphics(screen); }
	void LeaveGraphics() override { inner_.LeaveGraphics(); }
	void ScreenChanged() override { inner_.ScreenChanged(); }
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override { return inner_.Wait(deadline_ms); }
	uint64_t NowMs() override { return inner_.NowMs(); }
	TimeOfDay ReadClock() override { return inner_.ReadClock(); }
	TimeOfDay PeekClock() override { return inner_.PeekClock(); }
	void SetTone(uint16_t freq_hz) override { inner_.SetTone(freq_hz); }
	void ConsoleWriteLine(std::string_view text) override { inner_.ConsoleWriteLine(text); }
	bool KeyboardInTextMode() override { return inner_.KeyboardInTextMode(); }
	WaitResult ConsoleReadLine() override { return inner_.ConsoleReadLine(); }
	void OnInputWait(InputWait kind) override { inner_.OnInputWait(kind); }
	void OnText(std::string_view text) override { inner_.OnText(text); }
	void OnClockLoop(const ClockGoal& ends) override { inner_.OnClockLoop(ends); }
	int64_t TraceTimeCs() override { return inner_.TraceTimeCs(); }
	void Shutdown() override { inner_.Shutdown(); }

private:
	Backend& inner_;
};
