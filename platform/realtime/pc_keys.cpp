#include "platform/realtime/pc_keys.h"

#include <array>

namespace {

// The scan codes in the order of ExtendedKey.
constexpr std::array<uint8_t, 22> ExtendedKeyCodes = {
        59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,  // F1-F12
        71, 72, 73, 75, 77, 79, 80, 81, 82, 83,            // Home ... Delete
};

}  // namespace

// Letters only: Ctrl with anything else gives no control character here.
uint8_t CtrlLetterKey(char letter)
{
	if (letter >= 'a' && letter <= 'z') {
		return static_cast<uint8_t>(letter - 'a' + 1);
	}
	return 0;
}

// A table lookup by the enumerator's position.
uint8_t ExtendedKeyCode(ExtendedKey key)
{
	return ExtendedKeyCodes[static_cast<size_t>(key)];
}

// The ASCII and Latin-1 characters of UTF-8 text, as keys.
std::vector<uint8_t> KeysOfText(std::string_view utf8)
{
	std::vector<uint8_t> keys;
	size_t i = 0;
	while (i < utf8.size()) {
		const auto lead = static_cast<uint8_t>(utf8[i]);
		uint32_t code_point = 0;
		size_t length = 0;
		if (lead < 0x80) {
			code_point = lead;
			length = 1;
		} else if ((lead & 0xE0) == 0xC0) {
			code_point = lead & 0x1Fu;
			length = 2;
		} else if ((lead & 0xF0) == 0xE0) {
			code_point = lead & 0x0Fu;
			length = 3;
		} else if ((lead & 0xF8) == 0xF0) {
			code_point = lead & 0x07u;
			length = 4;
		} else {
			++i;  // a stray continuation byte or an invalid lead byte
			continue;
		}
		bool well_formed = i + length <= utf8.size();
		for (size_t k = 1; well_formed && k < length; ++k) {
			const auto next = static_cast<uint8_t>(utf8[i + k]);
			well_formed = (next & 0xC0) == 0x80;
			code_point = (code_point << 6) | (next & 0x3Fu);
		}
		if (!well_formed) {
			++i;
			continue;
		}
		// Overlong forms of characters below 256 are not characters.
		const bool overlong = (length == 2 && code_point < 0x80) || (length > 2 && code_point < 0x800);
		if (!overlong && ((code_point >= 32 && code_point <= 126) || (code_point >= 128 && code_point <= 255))) {
			keys.push_back(static_cast<uint8_t>(code_point));
		}
		i += length;
	}
	return keys;
}
