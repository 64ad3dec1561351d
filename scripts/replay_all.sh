#!/usr/bin/env bash
# Every lesson run through on the headless backend with one seed and one
# row of keys (the pages turned, then every answer key three times over),
# its pictures and its trace written to OUT_DIR/<lesson>/: what two builds
# (two architectures) must give byte for byte alike.
#   scripts/replay_all.sh OUT_DIR [EMULATOR ...] LESSON_REPLAY
# The lessons are those of programs.txt beside LESSON_REPLAY.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: scripts/replay_all.sh OUT_DIR [EMULATOR ...] LESSON_REPLAY" >&2; exit 2; }
out=$1
shift
replay=("$@")
programs=$(dirname "${replay[-1]}")/programs.txt
keys='\r\r\r\r\r\r\r\r'
for _ in 1 2 3; do keys+='0123456789<>='; done
keys+='\r'
rm -rf "$out"
for p in $(cat "$programs"); do
	mkdir -p "$out/$p/shots"
	status=0
	"${replay[@]}" "$p" --seed 7 --keys "$keys" --trace "$out/$p/trace.jsonl" --shots "$out/$p/shots" >/dev/null 2>&1 || status=$?
	# 0: the run came to its end; 3: the keys ran out at a wait.
	case $status in 0 | 3) ;; *) echo "lesson-replay $p ended with $status" >&2; exit 1 ;; esac
done
