// Prints the keys of a whole run of a lesson that ends with exit 0 (Enter
// at every page, the right answer to every problem, Enter at the exit
// prompt) in the replay tool's key syntax, for bench/run.sh:
//
//   bench-complete-keys PROGRAM SEED
//   then: lesson-replay PROGRAM --seed SEED --keys "$(bench-complete-keys PROGRAM SEED)"
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lessons/catalogue.h"
#include "tests/lib/key_mash.h"

// Prints the keys of the program's complete run with that seed; fails when the run does not end with exit 0.
int main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: bench-complete-keys PROGRAM SEED\n");
		return 2;
	}
	const auto programs = AllPrograms();
	for (size_t i = 0; i < programs.size(); ++i) {
		if (programs[i]->name != std::string_view(argv[1])) {
			continue;
		}
		const CompleteRun run = RunToTheEnd(i, static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
		if (run.exit_code != 0) {
			std::fprintf(stderr, "bench-complete-keys: %s ended with %d\n", argv[1], run.exit_code);
			return 1;
		}
		std::printf("%s\n", run.keys.c_str());
		return 0;
	}
	std::fprintf(stderr, "bench-complete-keys: no program %s\n", argv[1]);
	return 2;
}
