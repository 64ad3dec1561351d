// The programs' 16-bit values. Int16 is the one narrowing to int16_t: a
// position, a line step or a count that would not fit is a fault, so in
// checked builds (every build but Release) it stops the program at once
// instead of drawing somewhere else. Wrap16 is for the few places whose
// arithmetic wraps on purpose, as 16-bit arithmetic does.
#pragma once

#include <cstdint>
#include <utility>

// The value as int16_t; in checked builds a value outside int16_t traps.
template <typename T>
constexpr int16_t Int16(T value)
{
#if defined(LESSONS_CHECK_INT16)
	if (!std::in_range<int16_t>(value)) {
		__builtin_trap();
	}
#endif
	return static_cast<int16_t>(value);
}

// The value modulo 65536 as int16_t: a deliberate 16-bit wrap.
template <typename T>
constexpr int16_t Wrap16(T value)
{
	return static_cast<int16_t>(value);
}
