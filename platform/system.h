// The run time: random numbers, the end of the run, and running a program
// on a backend.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

class Backend;

// A uniformly distributed number from 0 to n - 1 (0 when n is 0).
uint16_t Random(uint16_t n);

// Seeds Random from the clock.
void Randomize();

// Ends the run with the exit code, after the backend has shut down.
[[noreturn]] void Halt(int16_t code);

struct RunOptions {
	std::FILE* trace = nullptr;          // trace lines go here when set
	std::optional<uint32_t> seed;        // replaces the seed Randomize sets
};

// The exit code of a run whose key script ran out.
constexpr int KeysExhaustedExitCode = 3;

// Runs a program's entry point on the backend and returns its exit code:
// Halt's code, 0 when the entry returns, or KeysExhaustedExitCode.
int RunProgram(Backend& backend, const std::function<void()>& entry, const RunOptions& options = {});
