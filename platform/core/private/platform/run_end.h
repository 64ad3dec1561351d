// Ending the run. Halt, which programs call, is declared in system.h; the
// two ends that programs do not ask for are here.
#pragma once

// The user closed the window: ends the run at once with exit code 255.
[[noreturn]] void EndRunByUser();

// The key script ran out (no key will ever come): notes it in the trace,
// shuts the backend down and ends the run with KeysExhaustedExitCode.
[[noreturn]] void EndRunKeysExhausted();
