// The SDL backend's keyboard: SDL key presses and text input as PC
// keyboard results in the key queue.
#include <algorithm>
#include <vector>

#include "platform/key_queue.h"
#include "platform/realtime/pc_keys.h"
#include "sdl_state.h"

namespace {

// The key without a character that an SDL scan code stands for.
struct SdlExtendedKey {
	SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
	ExtendedKey key = ExtendedKey::F1;
};

constexpr SdlExtendedKey SdlExtendedKeys[] = {
        {SDL_SCANCODE_F1, ExtendedKey::F1},         {SDL_SCANCODE_F2, ExtendedKey::F2},
        {SDL_SCANCODE_F3, ExtendedKey::F3},         {SDL_SCANCODE_F4, ExtendedKey::F4},
        {SDL_SCANCODE_F5, ExtendedKey::F5},         {SDL_SCANCODE_F6, ExtendedKey::F6},
        {SDL_SCANCODE_F7, ExtendedKey::F7},         {SDL_SCANCODE_F8, ExtendedKey::F8},
        {SDL_SCANCODE_F9, ExtendedKey::F9},         {SDL_SCANCODE_F10, ExtendedKey::F10},
        {SDL_SCANCODE_F11, ExtendedKey::F11},       {SDL_SCANCODE_F12, ExtendedKey::F12},
        {SDL_SCANCODE_HOME, ExtendedKey::Home},     {SDL_SCANCODE_UP, ExtendedKey::Up},
        {SDL_SCANCODE_PAGEUP, ExtendedKey::PageUp}, {SDL_SCANCODE_LEFT, ExtendedKey::Left},
        {SDL_SCANCODE_RIGHT, ExtendedKey::Right},   {SDL_SCANCODE_END, ExtendedKey::End},
        {SDL_SCANCODE_DOWN, ExtendedKey::Down},     {SDL_SCANCODE_PAGEDOWN, ExtendedKey::PageDown},
        {SDL_SCANCODE_INSERT, ExtendedKey::Insert}, {SDL_SCANCODE_DELETE, ExtendedKey::Delete},
};

// The scan code of a key without a character, or 0 for other keys.
uint8_t ExtendedCode(SDL_Scancode scancode)
{
	for (const SdlExtendedKey& k : SdlExtendedKeys) {
		if (k.scancode == scancode) {
			return ExtendedKeyCode(k.key);
		}
	}
	return 0;
}

// The digit of a keypad digit key, or 0 for other keys.
char KeypadDigit(SDL_Scancode scancode)
{
	if (scancode == SDL_SCANCODE_KP_0) {
		return '0';
	}
	if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
		return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
	}
	return 0;
}

// How soon after the focus came back the keyboard repeats a key that is
// still held: within its repeat delay (0.66 s by default), at the latest.
constexpr uint32_t HeldKeyBack_ms = 1000;

// The key's repeat flag as the key queue takes it. The first press of a
// key that was held when the focus left, soon after the focus is back,
// continues that hold.
KeyRepeat RepeatOf(SdlState& s, const SDL_KeyboardEvent& key)
{
	if (key.repeat != 0) {
		return KeyRepeat::Yes;
	}
	std::vector<SDL_Scancode>& held = s.held_across_focus.held;
	const auto found = std::find(held.begin(), held.end(), key.keysym.scancode);
	if (found == held.end()) {
		return KeyRepeat::No;
	}
	held.erase(found);
	return key.timestamp - s.held_across_focus.back_ms <= HeldKeyBack_ms ? KeyRepeat::Yes : KeyRepeat::No;
}

// Pushes one keyboard result and counts it for the wait, if the queue
// took it (not a repeat, not full).
void Push(SdlState& s, uint8_t key, KeyRepeat repeat)
{
	if (PushKey(key, repeat)) {
		++s.pushed;
	}
}

// The digit of a key of the main block's digit row typed without Shift,
// AltGr, Ctrl or Alt (the layout's own digit on that key), or 0. Such a
// digit is taken from the key press, not from text input: after a dead
// key the input method would make it a superscript ("^" then "2": "²") or
// swallow it ("´" then "1"), and the child's answer would be lost.
char PlainDigit(const SDL_Keysym& keysym)
{
	const auto mod = static_cast<unsigned>(keysym.mod);
	constexpr unsigned level_keys = KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_MODE | KMOD_GUI;
	if ((mod & level_keys) != 0 || keysym.sym < SDLK_0 || keysym.sym > SDLK_9) {
		return 0;
	}
	return static_cast<char>(keysym.sym);
}

#if defined(_WIN32)
// Windows' virtual-key code of Ctrl+Break (Ctrl+Pause), and the messages
// of a key press.
constexpr unsigned WindowsKeyCancel = 0x03;
constexpr unsigned WindowsKeyDown = 0x0100;
constexpr unsigned WindowsSysKeyDown = 0x0104;

// Sees Ctrl+Break among the window's messages: Windows reports it as the
// virtual key VK_CANCEL, for which SDL has no key of its own (it reports
// the key's scan code, Num Lock's).
void SDLCALL WindowsMessageHook(void* userdata, void* /*window*/, unsigned int message, Uint64 key, Sint64 /*flags*/)
{
	if ((message == WindowsKeyDown || message == WindowsSysKeyDown) && key == WindowsKeyCancel) {
		SdlState& s = *static_cast<SdlState*>(userdata);
		PushBreak();
		++s.pushed;
		s.skip_text = true;
	}
}
#endif

}  // namespace

// On Windows, where Ctrl+Break is no SDL key, watches the window's
// messages for it while `on`; elsewhere nothing is needed.
void WatchBreakKey(SdlState& s, bool on)
{
#if defined(_WIN32)
	SDL_SetWindowsMessageHook(on ? WindowsMessageHook : nullptr, on ? &s : nullptr);
#else
	(void)s;
	(void)on;
#endif
}

// The key-ups just before the focus leaves are SDL letting go of the keys
// held down; a later key-up of one, with the focus back, is its own.
void TrackHeldKeys(SdlState& s, const SDL_Event& event)
{
	HeldAcrossFocus& h = s.held_across_focus;
	if (event.type == SDL_KEYUP) {
		h.just_released.push_back(event.key.keysym.scancode);
		std::erase(h.held, event.key.keysym.scancode);
		return;
	}
	if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
		h.held = h.just_released;
	} else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
		h.back_ms = event.window.timestamp;
	}
	h.just_released.clear();
}

// Alt+Enter asks for full screen (or back); Ctrl+Pause is a break; the keys with a
// control character, the keys without one and the plain digits are pushed
// here, and their text input (if any) is skipped. A key held down counts
// once: its repeats, and the text they type, are not taken.
KeyAction HandleKeyDown(SdlState& s, const SDL_KeyboardEvent& key)
{
	s.skip_text = false;
	const KeyRepeat repeat = RepeatOf(s, key);
	s.text_repeat = repeat;
	const SDL_Scancode scancode = key.keysym.scancode;
	const SDL_Keycode sym = key.keysym.sym;
	const auto mod = static_cast<unsigned>(key.keysym.mod);
	const bool ctrl = (mod & KMOD_CTRL) != 0;
	const bool alt = (mod & KMOD_ALT) != 0;
	const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER || scancode == SDL_SCANCODE_RETURN ||
	                   scancode == SDL_SCANCODE_KP_ENTER;

	if (enter && alt) {
		s.skip_text = true;
		return repeat == KeyRepeat::Yes ? KeyAction::None : KeyAction::ToggleFullScreen;
	}
	if (ctrl && (scancode == SDL_SCANCODE_PAUSE || sym == SDLK_PAUSE)) {
		PushBreak();
		++s.pushed;
		s.skip_text = true;
		return KeyAction::None;
	}
	uint8_t code = 0;
	if (enter) {
		code = EnterKey;
	} else if (sym == SDLK_BACKSPACE) {
		code = BackspaceKey;
	} else if (sym == SDLK_TAB) {
		code = TabKey;
	} else if (sym == SDLK_ESCAPE) {
		code = EscapeKey;
	} else if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
		code = CtrlLetterKey(static_cast<char>(sym));
	} else if (const char digit = KeypadDigit(scancode); digit != 0) {
		// A digit whether NumLock is on (text input would repeat it) or off.
		code = static_cast<uint8_t>(digit);
	} else if (const char plain = PlainDigit(key.keysym); plain != 0) {
		code = static_cast<uint8_t>(plain);
	}
	if (code != 0) {
		Push(s, code, repeat);
		s.skip_text = true;
		return KeyAction::None;
	}
	uint8_t extended = ExtendedCode(scancode);
	if (scancode == SDL_SCANCODE_KP_PERIOD && (mod & KMOD_NUM) == 0) {
		extended = ExtendedKeyCode(ExtendedKey::Delete);  // the keypad's Del
	}
	if (extended != 0) {
		if (PushExtendedKey(extended, repeat)) {
			s.pushed += 2;
		}
		s.skip_text = true;
	}
	return KeyAction::None;
}

// Typed text gives its ASCII and Latin-1 characters; the text of a key's
// repeat is a repeat too.
void HandleText(SdlState& s, const char* text)
{
	const KeyRepeat repeat = s.text_repeat;
	s.text_repeat = KeyRepeat::No;
	if (s.skip_text) {
		s.skip_text = false;
		return;
	}
	for (const uint8_t key : KeysOfText(text)) {
		Push(s, key, repeat);
	}
}
