// Programs' side of the console library: ReadKey, ReadLn, Sound, NoSound, WriteLn.
#pragma once

#include <cstdint>
#include <string_view>

// Waits for one key and returns its character without echo. A key with no
// character gives 0, and the next call its scan code. Acts on a pending
// Ctrl-Break first: "^C" on the console, then the run ends with 255.
char ReadKey();

// Waits for a line ended by Enter and discards it (reads the console when
// no keyboard is at hand outside graphics mode; end of input is Enter).
void ReadLn();

// Starts a continuous tone.
void Sound(uint16_t freq_hz);

// Stops the tone.
void NoSound();

// Writes text and a line end on the console.
void WriteLn(std::string_view text);
