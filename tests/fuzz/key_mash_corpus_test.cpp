// The key-mash corpus replayed as ordinary tests: every file must end in an
// allowed way, and the files made for one ending must end in exactly that
// one (tests/fuzz/make_corpus.sh writes them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "tests/lib/key_mash.h"

namespace {

// Reads a whole file as bytes.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
	// Binary mode keeps the bytes as they are, with no line-end translation. A file that cannot be
	// opened gives an empty vector and no error here; it shows up when decoding fails.
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The corpus files, by name.
std::vector<std::string> CorpusFiles()
{
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(LESSONS_CORPUS_DIR)) {
		if (entry.is_regular_file()) {
			names.push_back(entry.path().filename().string());
		}
	}
	// A directory is listed in no fixed order, so the sort keeps runs and failure messages in the
	// same order on every machine.
	std::sort(names.begin(), names.end());
	return names;
}

// Decodes and runs one corpus file.
MashOutcome RunCorpusFile(const std::string& name, MashInput& input)
{
	const std::vector<uint8_t> bytes = ReadBytes(std::filesystem::path(LESSONS_CORPUS_DIR) / name);
	// EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
	// return an outcome. After a failed decode the run therefore still goes ahead with whatever
	// the input then holds.
	EXPECT_TRUE(DecodeMash(bytes, input)) << name;
	return RunMash(input);
}

TEST(KeyMashCorpus, EveryFileEndsInAnAllowedWay)
{
	const std::vector<std::string> names = CorpusFiles();
	// Without a minimum, an empty corpus directory would pass, as the loop would check nothing.
	ASSERT_GE(names.size(), 5u);
	for (const std::string& name : names) {
		MashInput input;
		const MashOutcome outcome = RunCorpusFile(name, input);
		// CheckMash answers with an empty string when the ending is allowed. Comparing the text
		// itself, not a flag, puts its answer into the failure message.
		EXPECT_EQ(CheckMash(input, outcome), "") << name;
	}
}

struct Ending {
	// A name in the corpus directory, which also becomes the test's name.
	const char* file;
	int exit_code;
	int problems_posed;        // -1: not checked
	const char* last_console;  // null: no console line at all
};

class KeyMashEndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(KeyMashEndingTest, EndsAsTheFileWasMadeFor)
{
	const Ending e = GetParam();
	MashInput input;
	const MashOutcome outcome = RunCorpusFile(e.file, input);
	EXPECT_EQ(outcome.exit_code, e.exit_code);
	if (e.problems_posed >= 0) {
		EXPECT_EQ(outcome.problems_posed, e.problems_posed);
	}
	// Only the last console line is compared, so earlier lines may hold anything. A null asks for
	// more than no comparison: the console must be empty.
	if (e.last_console) {
		// Must stop the test here, since back() on an empty list is undefined.
		ASSERT_FALSE(outcome.console.empty());
		EXPECT_EQ(outcome.console.back(), e.last_console);
	} else {
		EXPECT_TRUE(outcome.console.empty());
	}
	EXPECT_EQ(CheckMash(input, outcome), "");
}

// Read a row as file, exit code, problems posed and last console line. The
// subtraction-break-in-game run must halt with 255 after posing three problems, with ^C as its
// last line; counting10-window-closed has the same code but must leave the console empty.
INSTANTIATE_TEST_SUITE_P(Files, KeyMashEndingTest,
                         ::testing::Values(Ending{"counting-complete", 0, 5, nullptr},
                                           // the hour turns during the game
                                           Ending{"counting10-complete-herc", 0, 5, nullptr},
                                           // wrong pairs of keys before every right answer, across the 16-bit wrap
                                           Ending{"addition-wrong-then-right", 0, 5, nullptr},
                                           Ending{"comparing-complete-att", 0, 5, nullptr},
                                           // across midnight
                                           Ending{"subtraction-break-in-game", 255, 3, "^C"},
                                           Ending{"addition-no-hardware", 1, 0, "Program aborted..."},
                                           Ending{"counting-no-hardware-console", 1, 0, "Program aborted..."},
                                           Ending{"counting10-window-closed", 255, 0, nullptr},
                                           Ending{"subtraction-keys-run-out", 3, 2, nullptr},
                                           Ending{"counting-break-at-title", 255, 0, "^C"}),
                         [](const auto& tp) {
	                         // Test names may hold only letters, digits and underscores, so
	                         // counting-break-at-title becomes counting_break_at_title. Two files
	                         // that differ only in a dash against an underscore would clash.
	                         std::string name = tp.param.file;
	                         std::replace(name.begin(), name.end(), '-', '_');
	                         return name;
                         });

// The checks themselves: outcomes that must be refused.
TEST(KeyMashCheck, RefusesEndingsTheLessonsDoNotAllow)
{
	MashInput input;
	ASSERT_TRUE(DecodeMash(ReadBytes(std::filesystem::path(LESSONS_CORPUS_DIR) / "counting-complete"), input));
	const MashOutcome good = RunMash(input);
	// The unchanged outcome has to pass first. Each case below alters a copy of it, so a refusal
	// comes from that alteration.
	ASSERT_EQ(CheckMash(input, good), "");

	MashOutcome wrong_code = good;
	wrong_code.exit_code = 2;
	EXPECT_NE(CheckMash(input, wrong_code), "");

	MashOutcome four_answers = good;
	// This file poses five problems and exits with 0, so four under the same exit code is a game
	// cut short.
	four_answers.problems_posed = 4;
	EXPECT_NE(CheckMash(input, four_answers), "");

	MashOutcome sounding = good;
	sounding.speaker_silent = false;
	EXPECT_NE(CheckMash(input, sounding), "");

	// Exit 255 needs ^C after a break, or a closed window.
	MashOutcome silent_break = good;
	silent_break.exit_code = 255;
	// The closing Halt event is rewritten to agree with the exit code, so that the refusal cannot
	// come from a mismatch between the two. The console stays empty, as in the good run, so there
	// is no ^C to explain the 255.
	silent_break.trace.back() = "{\"t\":0,\"op\":\"Halt\",\"code\":255}";
	EXPECT_NE(CheckMash(input, silent_break), "");

	// Exit 1 only without graphics hardware.
	MashOutcome one = good;
	one.exit_code = 1;
	one.trace.back() = "{\"t\":0,\"op\":\"Halt\",\"code\":1}";
	EXPECT_NE(CheckMash(input, one), "");
}

TEST(KeyMashInput, EncodingRoundTripsAndEscapesTheEscapeByte)
{
	MashInput input;
	input.program = 4;
	input.adapter = Adapter::Herc;
	input.console_lines = true;
	input.seed = 0xA1B2C3D4u;
	// The last hundredth of a day, 24 * 360000 - 1, which does not fit in 16 bits.
	input.clock_cs = 8639999u;
	// The fields are is_token, key and token. The Break in a plain key's entry is only a filler.
	input.items = {{false, 'a', MashToken::Break},
	               {false, KeyMashEscape, MashToken::Break},
	               {true, 0, MashToken::RightAnswer},
	               {false, 0, MashToken::Break},
	               {true, 0, MashToken::TypeAhead}};
	const std::vector<uint8_t> bytes = EncodeMash(input);
	// A plain key takes one byte; a token, or a key equal to the escape byte, takes two. In order
	// the items take 1 + 2 + 2 + 1 + 2 = 8.
	EXPECT_EQ(bytes.size(), KeyMashHeaderBytes + 8);
	MashInput back;
	ASSERT_TRUE(DecodeMash(bytes, back));
	EXPECT_EQ(back.program, input.program);
	EXPECT_EQ(back.adapter, input.adapter);
	EXPECT_EQ(back.console_lines, input.console_lines);
	EXPECT_EQ(back.seed, input.seed);
	EXPECT_EQ(back.clock_cs, input.clock_cs);
	// The loop indexes both lists by the input's size, so a shorter result must end the test here.
	ASSERT_EQ(back.items.size(), input.items.size());
	for (size_t i = 0; i < input.items.size(); ++i) {
		EXPECT_EQ(back.items[i].is_token, input.items[i].is_token) << i;
		EXPECT_EQ(back.items[i].key, input.items[i].key) << i;
		// A plain key carries no token through the encoding, so its token is not compared.
		if (input.items[i].is_token) {
			EXPECT_EQ(back.items[i].token, input.items[i].token) << i;
		}
	}
	// Too short for the header; a lone escape at the end is a break.
	EXPECT_FALSE(DecodeMash(std::vector<uint8_t>(KeyMashHeaderBytes - 1, 0), back));
	std::vector<uint8_t> lone(KeyMashHeaderBytes, 0);
	lone.push_back(KeyMashEscape);
	ASSERT_TRUE(DecodeMash(lone, back));
	ASSERT_EQ(back.items.size(), 1u);
	EXPECT_TRUE(back.items[0].is_token);
	EXPECT_EQ(back.items[0].token, MashToken::Break);
}

}  // namespace
