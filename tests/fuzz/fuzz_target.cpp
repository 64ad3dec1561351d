// libFuzzer target: arbitrary bytes as a program, adapter, seed, start time
// and keys (see key_mash.h); any run that ends in a way the lessons do not
// allow, or that a sanitizer objects to, is a crash.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "lessons/catalogue.h"
#include "tests/lib/key_mash.h"

// Runs one input; a run that breaks the rules is described on standard error and aborted, so that libFuzzer keeps it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	MashInput input;
	if (!DecodeMash(std::span<const uint8_t>(data, size), input)) {
		return 0;
	}
	const MashOutcome outcome = RunMash(input);
	const std::string problem = CheckMash(input, outcome);
	if (!problem.empty()) {
		std::fprintf(stderr, "key mash: %s\n  program %s, adapter %s%s, seed %u, clock %u, %zu keys, exit %d\n",
		             problem.c_str(), std::string(AllPrograms()[input.program]->name).c_str(),
		             std::string(AdapterLabel(input.adapter)).c_str(), input.console_lines ? " (console lines)" : "",
		             input.seed, input.clock_cs, input.items.size(), outcome.exit_code);
		std::abort();
	}
	return 0;
}
