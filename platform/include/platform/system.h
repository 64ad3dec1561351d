// Programs' side of the run time: Random, Randomize and Halt. Hosts start a
// run with platform/run_program.h.
#pragma once

#include <cstdint>

// A uniformly distributed number from 0 to n - 1 (0 when n is 0).
uint16_t Random(uint16_t n);

// Seeds Random from the clock.
void Randomize();

// Ends the run with the exit code, after the backend has shut down.
[[noreturn]] void Halt(int16_t code);
