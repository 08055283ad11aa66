#!/usr/bin/env bash
# A kill at any moment never costs the store: the game runs again and again on one store, saving
# progress every frame (its window loses the focus every frame), and is killed with SIGKILL at a
# random moment of each run. Before each run one more coin is committed to the save text from
# outside; after each kill the store must open, pass SQLite's integrity check and hold a save text
# that is a JSON object of 32-bit integers with every committed coin, and the game must never have
# had to put the store aside. The runs are timed against a measured run so that the kills fall
# from the start-up to the level in any build; the whole test keeps to about 30 s.
set -u
game=$1; out=$3/progress_kill
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || fail "the sqlite3 command-line tool is missing (scripts/setup installs it)"

FRAMES=1500
BUDGET_SECONDS=30
MAX_RUNS=60
MIN_RUNS=20
seed=${PROGRESS_KILL_SEED:-$(date +%s)}
RANDOM=$seed
echo "kill moments from seed $seed (PROGRESS_KILL_SEED=$seed replays them)"

store=$out/prefs.sqlite3
for ((f = 1; f <= FRAMES; ++f)); do echo "$f focus_lost"; done >"$out/input.txt"
start() { # log trace
  "$game" --headless --fixed-dt 0.016667 --seed 3 --play 0:1:1 --frames "$FRAMES" --prefs "$store" --input-script "$out/input.txt" \
    --log "$1" --trace "$2" 2>/dev/null &
}
q() { sqlite3 -batch "$store" "$1" 2>&1; }

# Two whole runs (the first makes the store) say how long a run takes in this build; the kills
# fall within the first four fifths of the shorter.
runMs=0
for m in 1 2; do
  begin=$(date +%s%N)
  start "$out/measure$m.log" "$out/measure.jsonl"
  wait $! || fail "measuring run $m exited $?"
  took=$((($(date +%s%N) - begin) / 1000000))
  ((runMs == 0 || took < runMs)) && runMs=$took
done
runMs=$((runMs * 4 / 5))
((runMs > 0)) || runMs=1
[[ $(grep -c '"event":"progress_saved"' "$out/measure.jsonl") -gt 100 ]] || fail "the game does not save every frame"
coins=$(q "SELECT json_extract(value, '\$.CoinsAmount') FROM preferences WHERE key = 'SAVE_DATA'")
[[ $coins == 100 ]] || fail "a fresh store should hold 100 coins: $coins"

runs=0 killed=0
t0=$SECONDS
while ((runs < MAX_RUNS && (runs < MIN_RUNS || SECONDS - t0 < BUDGET_SECONDS))); do
  runs=$((runs + 1))
  # One more coin, committed from outside before the game starts.
  q "UPDATE preferences SET value = json_set(value, '\$.CoinsAmount', json_extract(value, '\$.CoinsAmount') + 1) WHERE key = 'SAVE_DATA'" >/dev/null
  coins=$((coins + 1))
  delayMs=$((RANDOM % runMs))
  start "$out/run$runs.log" "$out/run$runs.jsonl"
  pid=$!
  sleep "$((delayMs / 1000)).$(printf '%03d' $((delayMs % 1000)))"
  kill -KILL "$pid" 2>/dev/null && killed=$((killed + 1))
  wait "$pid" 2>/dev/null
  at="run $runs (killed after ${delayMs} ms)"

  [[ $(q "PRAGMA integrity_check") == ok ]] || fail "$at: integrity check: $(q 'PRAGMA integrity_check')"
  [[ $(q "SELECT json_valid(value) AND json_type(value) = 'object' FROM preferences WHERE key = 'SAVE_DATA'") == 1 ]] ||
    fail "$at: the save text is not a JSON object: $(q "SELECT value FROM preferences WHERE key = 'SAVE_DATA'")"
  bad=$(q "SELECT count(*) FROM preferences p, json_each(p.value) m WHERE p.key = 'SAVE_DATA'
           AND (m.type != 'integer' OR m.value NOT BETWEEN -2147483648 AND 2147483647)")
  [[ $bad == 0 ]] || fail "$at: $bad members of the save text are not 32-bit integers"
  stored=$(q "SELECT json_extract(value, '\$.CoinsAmount') FROM preferences WHERE key = 'SAVE_DATA'")
  [[ $stored == "$coins" ]] || fail "$at: $coins coins committed, the store holds $stored"
  ls "$store".corrupt-* >/dev/null 2>&1 && fail "$at: the game found the store damaged and put it aside"
done

# The logs of every run: the store always opened, and nothing was reported wrong.
problems=$(cat "$out"/run*.log "$out"/measure*.log | grep -E '^\[(warning|error)\]' | sort | uniq -c)
[[ -z $problems ]] && echo "$runs runs, $killed killed mid-run, on one store: it opened, was whole and kept every coin" ||
  fail "the logs report: $problems"
echo ok
