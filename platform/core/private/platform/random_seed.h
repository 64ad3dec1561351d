// Internal to the platform core: starting the random generator of a run.
#pragma once

#include <cstdint>
#include <optional>

// Resets the generator; a seed given here replaces the one Randomize sets.
void StartRandom(std::optional<uint32_t> seed_override);
