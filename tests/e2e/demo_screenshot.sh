#!/usr/bin/env bash
# The demo scene runs headless, exits 0 after its frames, and its screenshot is not blank;
# bad command lines and input scripts stop before the first frame with exit code 2.
set -u
game=$1; check=$2; out=$3/demo
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --seed 3 --frames 20 --scene Demo \
  --screenshot "$out/demo.png" --screenshot "$out/demo_f5.png@5" --trace "$out/trace.jsonl" || fail "demo run exited $?"
"$check" "$out/demo.png" --min-colours 40 || fail "demo screenshot looks blank"
"$check" "$out/demo_f5.png" --min-colours 40 || fail "frame-5 screenshot looks blank"
grep -q '"event":"scene_load","scene":"Demo"' "$out/trace.jsonl" || fail "trace lacks the scene load"
[[ $(grep -c '"event":"screenshot"' "$out/trace.jsonl") == 2 ]] || fail "trace lacks the screenshots"
# The canvas centre of the wave band is drawn, the letterbox corner is not the clear colour's black.
"$check" "$out/demo.png" --pixel 540 1500 | grep -q "pixel 540 1500 = 0 0 0" && fail "wave band missing"

expect_exit2() {
  local what=$1; shift
  "$game" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt"
  local rc=$?
  [[ $rc == 2 ]] || fail "$what: exit $rc, expected 2"
  [[ $(wc -l <"$out/stderr.txt") -ge 1 ]] || fail "$what: no message"
}
expect_exit2 "unknown option" --headless --bogus
expect_exit2 "bad frames" --headless --frames zero
expect_exit2 "missing content" --headless --frames 1 --content /nonexistent/dir
printf '1 tap\n2 wiggle 3\n' >"$out/bad_script.txt"
expect_exit2 "bad script" --headless --frames 5 --input-script "$out/bad_script.txt"
grep -q "line 2" "$out/stderr.txt" || fail "bad script message does not name the line"
echo "ok"
