// Hosts' side of the run time: running a program's entry point on a
// backend (the programs' main, the replay tool, test harnesses).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

class Backend;

struct RunOptions {
	std::FILE* trace = nullptr;    // trace lines go here when set
	std::optional<uint32_t> seed;  // replaces the seed Randomize sets
};

// The exit code of a run whose key script ran out.
constexpr int KeysExhaustedExitCode = 3;

// Runs a program's entry point on the backend and returns its exit code:
// Halt's code, 0 when the entry returns, or KeysExhaustedExitCode.
int RunProgram(Backend& backend, const std::function<void()>& entry, const RunOptions& options = {});
