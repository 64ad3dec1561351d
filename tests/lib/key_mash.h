// Key mash: runs one of the five lessons, from start-up to its end, on the
// headless backend with keys, seed, start time and adapter all taken from
// a string of bytes, and checks that the run ended only in an allowed way.
// The fuzz target feeds it arbitrary bytes; the corpus test replays the
// files of tests/fuzz/corpus.
//
// Input layout:
//   byte 0      the program: its place in AllPrograms, modulo their number
//               (0 counting, 1 counting10, 2 addition, 3 subtraction,
//               4 comparing, as the corpus files were made for)
//   byte 1      bits 0-6: the adapter (modulo 7: none, cga, ega, vga,
//               herc, att, pc3270); bit 7: a console that reads lines
//               without graphics (the window backend's text mode)
//   bytes 2-5   the seed, little-endian
//   bytes 6-9   the start time in hundredths since midnight, little-endian,
//               modulo one day
//   the rest    keys, one byte a key, except after the escape byte 0xFF:
//               FF FF  the key 255
//               FF 00  Ctrl-Break
//               FF 01  the right answer to the problem on screen (nothing
//                      before the first problem)
//               FF 02  Enter at every wait until the game poses its first
//                      problem (at most MaxEntersToGame of them)
//               FF 03  the window is closed
//               FF 04  type-ahead on or off: while on, keys also arrive at
//                      each reading of the clock, that is during pauses
//                      and sounds
//               FF nn  any other byte is taken modulo 5 as one of these
//               A lone FF at the end is Ctrl-Break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

constexpr size_t KeyMashHeaderBytes = 10;
constexpr uint8_t KeyMashEscape = 0xFF;
constexpr int MaxEntersToGame = 64;

// What one byte after the escape stands for.
enum class MashToken : uint8_t { Break, RightAnswer, EntersToGame, CloseWindow, TypeAhead };

// One item of the key stream.
struct MashItem {
	bool is_token = false;
	uint8_t key = 0;  // when not a token
	MashToken token = MashToken::Break;
};

// The decoded input.
struct MashInput {
	size_t program = 0;  // index into AllPrograms()
	Adapter adapter = Adapter::Vga;
	bool console_lines = false;  // ReadLn reads the console without graphics
	uint32_t seed = 0;
	uint32_t clock_cs = 0;
	std::vector<MashItem> items;
};

// Decodes bytes; false when there are too few for the header.
bool DecodeMash(std::span<const uint8_t> bytes, MashInput& input);

// Encodes an input back into bytes (for writing corpus files).
std::vector<uint8_t> EncodeMash(const MashInput& input);

// What a run did, as far as the checks need it.
struct MashOutcome {
	int exit_code = -1;
	std::vector<std::string> console;
	std::vector<std::string> trace;  // one JSON line each
	int problems_posed = 0;          // calls of the kind's generate
	bool break_delivered = false;
	bool window_closed = false;
	bool all_items_used = false;
	bool enter_delivered = false;  // an Enter, or a console line, was read
	bool speaker_silent = true;    // at the end of the run
	uint64_t clock_readings = 0;
};

// Runs the input. A run whose clock readings pass a bound far above what
// its keys can account for is stopped by abort(): it would never end.
MashOutcome RunMash(const MashInput& input);

// Checks an outcome against the ways a run may end; empty when it is
// allowed, else what is wrong.
std::string CheckMash(const MashInput& input, const MashOutcome& outcome);

// A whole run on VGA that ends with exit 0: Enter at every page, the right
// answer to each problem, Enter at the exit prompt.
struct CompleteRun {
	int exit_code = -1;
	std::string keys;        // the keys it read, in the replay tool's key syntax
	int enters_to_game = 0;  // the Enters read before the game's first problem
};

// Runs a program that way with the seed.
CompleteRun RunToTheEnd(size_t program, uint32_t seed);

// The name of an adapter for messages.
std::string_view AdapterLabel(Adapter adapter);
