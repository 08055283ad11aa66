#!/usr/bin/env bash
# Every boss can be beaten: for each boss kind a one-level episode (a lone level is the boss level)
# with 1 hit point is played headless with the same cuts near the bottom edge; the trace must show
# the boss hit, defeated (the maggot comes back as the moth first) and the level complete.
set -u
game=$1; check=$2; out=$3/boss_wins
here=$(cd "$(dirname "$0")" && pwd)
content=$(cd "$here/../../content" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

# Two short cuts a cycle (20 cells up, 5 across, back down), to either side, so the line is out
# only briefly; any piece deals at least 1 damage.
script="$out/cuts.txt"
{
  echo "# the first level of episode 1 opens with the hero tutorial: a tap dismisses it"
  echo "200 tap"
  echo "# short cuts, alternating sides"
  f=230
  for i in $(seq 1 14); do
    echo "$f key up"; echo "$((f + 22)) key right"; echo "$((f + 28)) key down"
    f=$((f + 100))
    echo "$f key up"; echo "$((f + 22)) key left"; echo "$((f + 28)) key down"
    f=$((f + 100))
  done
} >"$script"

for boss in MaggotBoss RoyalSlimeBoss SpiderQueenBoss SnakeBoss SkullBoss NinjaBearBoss; do
  dir="$out/$boss"
  rm -rf "$dir" && mkdir -p "$dir"
  cp -r "$content" "$dir/content"
  rm -f "$dir/content/Data/Episodes/"*.json
  cat >"$dir/content/Data/Episodes/episode_1.json" <<JSON
{"episodeEndScoreBonus": 5000, "levels": [
 {"id": "boss", "goalFillRate": 1, "gradientId": "dusk", "gridPatternName": "", "collectibles": [],
  "playerStartIndex": 6, "enemies": [{"name": "$boss", "startX": 450, "startY": 900}]}]}
JSON
  "$game" --headless --fixed-dt 0.016667 --seed 5 --frames 3000 --content "$dir/content" --play 0:1:1 \
    --input-script "$script" --trace "$dir/trace.jsonl" --prefs "$dir/prefs.sqlite3" \
    --screenshot "$dir/fight.png@420" 2>"$dir/stderr.txt" || fail "$boss: exit $?"
  grep -q '"event":"boss_hit"' "$dir/trace.jsonl" || fail "$boss: never hit"
  grep -q '"event":"boss_defeated"' "$dir/trace.jsonl" || fail "$boss: never defeated"
  grep -q '"event":"level_complete"' "$dir/trace.jsonl" || fail "$boss: level not completed"
  if [[ $boss == MaggotBoss ]]; then
    grep -q '"event":"boss_phase".*"phase":2' "$dir/trace.jsonl" || fail "the maggot should come back as the moth"
  fi
  echo "$boss: won, $(grep -c '"event":"boss_hit"' "$dir/trace.jsonl") hits"
done
echo ok
