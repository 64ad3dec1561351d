#!/usr/bin/env bash
# Writes the key-mash corpus (tests/fuzz/corpus). Each file is a header of
# ten bytes (program, adapter, seed, start time; see key_mash.h) and keys.
# key_mash_corpus_test knows how each named run must end.
set -euo pipefail
cd "$(dirname "$0")/corpus"

# u32 N: N as four little-endian bytes, in printf's \x notation.
u32() {
	local n=$1
	printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255))
}

# clock HH MM SS CC: the start time in hundredths since midnight.
clock() {
	u32 $(((10#$1 * 3600 + 10#$2 * 60 + 10#$3) * 100 + 10#$4))
}

# put NAME PROGRAM ADAPTER SEED CLOCK KEYS (KEYS in printf notation)
put() {
	printf "\\x$(printf %02x "$2")\\x$(printf %02x "$3")$(u32 "$4")$5$6" >"$1"
}

to_game='\xff\x02'     # Enter at every page until the first problem
answer='\xff\x01'      # the right answer to the problem on screen
brk='\xff\x00'         # Ctrl-Break
close='\xff\x03'       # the window is closed
ahead='\xff\x04'       # type-ahead on / off
f1='\x00;'             # F1: the character 0, then its scan code

# Programs: 0 counting, 1 counting10, 2 addition, 3 subtraction, 4 comparing.
# Adapters: 0 none, 1 cga, 2 ega, 3 vga, 4 herc, 5 att, 6 pc3270; +128 reads
# console lines without graphics.
put counting-complete            0 3 1      "$(clock 10 00 00 00)" "$to_game$answer$answer$answer$answer$answer\r"
put counting10-complete-herc     1 4 2      "$(clock 10 59 50 00)" "$to_game$answer$answer$answer$answer$answer\r"
put addition-wrong-then-right    2 1 3      "$(clock 10 10 55 30)" "$to_game${f1}$answer\r\e$answer\b\t${answer}xy$answer${f1}$answer\r"
put subtraction-break-in-game    3 2 4      "$(clock 23 59 58 00)" "$to_game$answer$answer$brk"
put comparing-complete-att       4 5 5      "$(clock 08 30 00 00)" "${to_game}09${answer}ab$answer$answer\e\r$answer$answer\r"
put comparing-type-ahead         4 6 6      "$(clock 12 00 00 00)" "$to_game$ahead$answer$answer$answer$answer$answer\r\r\r"
put addition-no-hardware         2 0 7      "$(clock 10 00 00 00)" "abc\r"
put counting-no-hardware-console 0 128 8    "$(clock 10 00 00 00)" ""
put counting10-window-closed     1 3 9      "$(clock 10 00 00 00)" "\r\r$close"
put subtraction-keys-run-out     3 3 10     "$(clock 10 00 00 00)" "$to_game$answer"
put counting-break-at-title      0 3 11     "$(clock 10 00 00 00)" "$brk"
put comparing-mash               4 2 123456 "$(clock 15 45 12 34)" "\r\r\r\r\r\r\r\r\r1234567890<>=\x00H\x1b\b\t\r\r\x03\xff\xff\x7f\x80\r${f1}$answer$brk"
