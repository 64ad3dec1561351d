// The PC keyboard results that a real-time backend pushes for the keys it
// sees: typed text as characters, the keys with a control character, and
// the keys without a character (0, then a scan code).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The keyboard results of typed text (UTF-8): each character 32..126 or
// 128..255 as itself; other characters (and malformed bytes) give nothing.
std::vector<uint8_t> KeysOfText(std::string_view utf8);

// The results of the keys that give a control character.
constexpr uint8_t BackspaceKey = 8;
constexpr uint8_t TabKey = 9;
constexpr uint8_t EnterKey = 13;
constexpr uint8_t EscapeKey = 27;

// The control character of Ctrl with a letter ('a'..'z' give 1..26); 0 for
// anything else.
uint8_t CtrlLetterKey(char letter);

// The keys without a character: each gives 0, then its scan code.
enum class ExtendedKey : uint8_t {
	F1,
	F2,
	F3,
	F4,
	F5,
	F6,
	F7,
	F8,
	F9,
	F10,
	F11,
	F12,
	Home,
	Up,
	PageUp,
	Left,
	Right,
	End,
	Down,
	PageDown,
	Insert,
	Delete,
};

// The PC scan code of a key without a character (F1 59 ... Delete 83).
uint8_t ExtendedKeyCode(ExtendedKey key);
