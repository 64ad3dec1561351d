// system.h: random numbers (Random and Randomize) and the end of the run
// that programs ask for (Halt).
#include "platform/system.h"

#include <optional>

#include "platform/random_seed.h"
#include "platform/run_program.h"
#include "platform/run_state.h"
#include "platform/trace.h"

namespace {

struct RandomState {
	std::optional<uint32_t> seed_override;
	uint64_t state = 0x853C49E6748FEA9Bull;
};

RandomState rng;

// A SplitMix64 step: the generator behind Random.
uint32_t NextRandom()
{
	rng.state += 0x9E3779B97F4A7C15ull;
	uint64_t z = rng.state;
	z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
	z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
	return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

// Every run starts from the same state unless Randomize is called.
void StartRandom(std::optional<uint32_t> seed_override)
{
	rng = RandomState{};
	rng.seed_override = seed_override;
}

// Scales 32 random bits to 0..n-1 by multiplication, without a modulo bias.
uint16_t Random(uint16_t n)
{
	const auto value = static_cast<uint16_t>((static_cast<uint64_t>(NextRandom()) * n) >> 32);
	TraceOp("Random", {{"n", n}, {"value", value}});
	return value;
}

// Peeks at the clock so that seeding does not move a virtual clock.
void Randomize()
{
	TraceOp("Randomize");
	rng.state = rng.seed_override ? *rng.seed_override : RunBackend().PeekClock().cs;
}

// Traced like any call; the backend shuts down before the unwinding.
void Halt(int16_t code)
{
	TraceOp("Halt", {{"code", code}});
	ShutDownOnce();
	throw RunEnd{static_cast<uint8_t>(code)};
}
