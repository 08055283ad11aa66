#!/usr/bin/env bash
# One whole episode played as a person would: every level is won only after more than ten seconds
# of play, each summary's Next is pressed where it is drawn (one run with the pointer alone) or with
# the keyboard (another run with keys alone), levels 1 to 10 load in order, and the boss level ends
# with the episode-complete screen, its bonus, and its Next leading into episode 2. A third run
# restarts a level from the pause screen after eight seconds of play and must get the same level.
# On levels 4, 6 and 8 the booster tutorial holds the character until a booster is used: the
# player uses the one it points at (its button tapped, or its key), and that booster's intro and
# effect have run out before the cut.
#
# The fixture episode has nine levels with one motionless slime in a corner (so only the cut wins)
# and a boss level with a one-hit-point snake. The input is scheduled in frames from where each
# level is expected to load; every window it must land in is wide (the summary waits six seconds),
# so a few frames of difference in loading do not matter.
set -u
game=$1; out=$3/episode_at_human_pace
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

content="$out/content"
rm -rf "$content" && cp -r "$here/../../content" "$content"
rm -f "$content/Data/Episodes/"*.json
{
  echo '{"episodeEndScoreBonus": 5000, "levels": ['
  for i in 1 2 3 4 5 6 7 8 9; do
    echo " {\"id\": \"pace$i\", \"goalFillRate\": 40, \"gradientId\": \"dusk\", \"gridPatternName\": \"\", \"collectibles\": [],"
    echo "  \"playerStartIndex\": 6, \"enemies\": [{\"name\": \"SlimeEnemy\", \"startX\": 150, \"startY\": 1200, \"speed\": 0,"
    echo "  \"sludgesSpawnInterval\": 1000}]},"
  done
  echo ' {"id": "boss", "goalFillRate": 1, "gradientId": "dusk", "gridPatternName": "", "collectibles": [],'
  echo '  "playerStartIndex": 6, "enemies": [{"name": "SnakeBoss", "startX": 450, "startY": 900}]}]}'
} >"$content/Data/Episodes/episode_1.json"
cp "$content/Data/Episodes/episode_1.json" "$content/Data/Episodes/episode_2.json"

FIRST_LOAD=45  # the first level loads once the start-up data is in
CUT=855        # frames after a level loads: 2.2 s start delay, then more than ten seconds of play
NEXT=1200      # the summary shows about 1060 frames after loading and advances by itself at 1420
RELOAD=23      # Next's closing animation, then the scene load

BOOSTER=200    # frames after a level loads: the booster tutorial shows at 132
# The booster each tutorial points at, by level: its button's canvas point and its key.
declare -A BOOSTER_XY=([4]="980 1814" [6]="835 1814" [8]="690 1814")
declare -A BOOSTER_KEY=([4]=3 [6]=2 [8]=1)

# Canvas points of the buttons (the summaries hang from 540, 500 and 540, 530, the pause screen from 540, 960).
NEXT_XY="540 750"           # level complete
EPISODE_NEXT_XY="540 720"   # episode complete
RESTART_XY="360 1400"       # pause screen

# $1 pointer|keys: writes the input script of a whole episode.
episode_script() {
  local mode=$1 f=$FIRST_LOAD level
  echo "# $mode: the hero tutorial, nine levels, the boss"
  if [[ $mode == pointer ]]; then echo "200 tap"; else echo "200 key return"; fi
  for level in 1 2 3 4 5 6 7 8 9; do
    if [[ -n ${BOOSTER_KEY[$level]:-} ]]; then
      if [[ $mode == pointer ]]; then
        echo "$((f + BOOSTER)) down ${BOOSTER_XY[$level]}"; echo "$((f + BOOSTER + 1)) up ${BOOSTER_XY[$level]}"
      else
        echo "$((f + BOOSTER)) key ${BOOSTER_KEY[$level]}"
      fi
    fi
    if [[ $mode == pointer ]]; then
      echo "$((f + CUT)) swipe up"
      echo "$((f + NEXT)) down $NEXT_XY"; echo "$((f + NEXT + 1)) up $NEXT_XY"
    else
      echo "$((f + CUT)) key up"
      echo "$((f + NEXT)) key return"
    fi
    f=$((f + NEXT + RELOAD))
  done
  # The boss: short cuts off the bottom edge, to either side, until one lands.
  local c=$((f + 760)) i
  for i in 1 2; do
    for side in right left; do
      if [[ $mode == pointer ]]; then
        echo "$c swipe up"; echo "$((c + 22)) swipe $side"; echo "$((c + 28)) swipe down"
      else
        echo "$c key up"; echo "$((c + 22)) key $side"; echo "$((c + 28)) key down"
      fi
      c=$((c + 100))
    done
  done
  if [[ $mode == pointer ]]; then
    echo "$((f + NEXT)) down $EPISODE_NEXT_XY"; echo "$((f + NEXT + 1)) up $EPISODE_NEXT_XY"
  else
    # Cut keys sent after the boss fell have moved the focus; Up brings it back to Next.
    echo "$((f + NEXT - 10)) key up"
    echo "$((f + NEXT)) key return"
  fi
}

run() { # name frames script [extra args]
  local name=$1 frames=$2 script=$3; shift 3
  rm -f "$out/$name.sqlite3"* # a new player each time: the hero tutorial shows
  "$game" --headless --fixed-dt 0.016667 --seed 3 --frames "$frames" --content "$content" \
    --input-script "$script" --trace "$out/$name.jsonl" --prefs "$out/$name.sqlite3" "$@" \
    2>"$out/$name.stderr.txt" || fail "$name: exit $?"
}

# Frame of the n-th (1-based) line matching a pattern, or nothing.
frame_of() { grep "$2" "$1" | sed -n "${3:-1}p" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }

check_episode() {
  local name=$1 trace="$out/$1.jsonl" level loaded won
  for level in 1 2 3 4 5 6 7 8 9 10; do
    loaded=$(frame_of "$trace" "\"event\":\"level_loaded\".*\"episode\":1,.*\"level\":$level,")
    [[ -n $loaded ]] || fail "$name: level $level never loaded"
    won=$(grep -n '"event":"level_complete"' "$trace" | sed -n "${level}p" | sed 's/^[0-9]*:{"frame":\([0-9]*\),.*/\1/')
    [[ -n $won ]] || fail "$name: level $level never won"
    # 2.2 s of start delay plus more than ten seconds of play, at 60 frames a second
    (( won - loaded > 732 )) || fail "$name: level $level won after only $(( (won - loaded) / 60 )) s"
  done
  local order
  order=$(grep '"event":"level_loaded"' "$trace" | sed 's/.*"episode":\([0-9]*\),.*"level":\([0-9]*\),.*/\1-\2/' | tr '\n' ' ')
  [[ $order == "1-1 1-2 1-3 1-4 1-5 1-6 1-7 1-8 1-9 1-10 2-1 " ]] || fail "$name: levels loaded as $order"
  grep -q '"event":"episode_complete","bonus":5000' "$trace" || fail "$name: no episode bonus"
  grep -q '"event":"screen_shown","screen":"EpisodeComplete"' "$trace" || fail "$name: no episode-complete screen"
  [[ $(grep -c '"event":"screen_shown","screen":"LevelComplete"' "$trace") == 9 ]] || fail "$name: not nine level summaries"
  grep -q '"event":"life_lost"' "$trace" && fail "$name: a life was lost"
  local used
  used=$(grep '"event":"booster_activated"' "$trace" | sed 's/.*"type":"\([A-Za-z]*\)".*/\1/' | tr '\n' ' ')
  [[ $used == "SlowdownEnemies Invulnerability FreeStyleSwipe " ]] || fail "$name: boosters used: $used"
  echo "$name: episode won in $(( $(frame_of "$trace" '"event":"episode_complete"') / 60 )) s of game time"
}

episode_script pointer >"$out/pointer.txt"
# Frames to run: a little past the last scripted input, by when episode 2 has loaded.
frames_for() { echo $(( $(tail -1 "$1" | cut -d' ' -f1) + 200 )); }
run pointer "$(frames_for "$out/pointer.txt")" "$out/pointer.txt" --play 0:1:1
check_episode pointer
[[ $(grep -c '"event":"button_pressed","button":"next","screen":"LevelComplete"' "$out/pointer.jsonl") == 9 ]] ||
  fail "pointer: Next was not pressed on every summary (the timer took over)"
grep -q '"event":"button_pressed","button":"next","screen":"EpisodeComplete"' "$out/pointer.jsonl" || fail "pointer: episode Next not pressed"

episode_script keys >"$out/keys.txt"
run keys "$(frames_for "$out/keys.txt")" "$out/keys.txt" --play 0:1:1
check_episode keys
[[ $(grep -c '"event":"button_pressed","button":"next","screen":"LevelComplete"' "$out/keys.jsonl") == 9 ]] ||
  fail "keys: Next was not activated on every summary"

# Restart: level 2, paused after eight seconds of play, Restart pressed where it is drawn.
{
  echo "$((FIRST_LOAD + 132 + 480)) key back"
  echo "$((FIRST_LOAD + 700)) down $RESTART_XY"; echo "$((FIRST_LOAD + 701)) up $RESTART_XY"
} >"$out/restart.txt"
run restart 1400 "$out/restart.txt" --play 0:1:2
trace="$out/restart.jsonl"
grep -q '"event":"paused","reason":"back"' "$trace" || fail "restart: the back key did not pause"
grep -q '"event":"button_pressed","button":"restart","screen":"Pause"' "$trace" || fail "restart: Restart not pressed"
order=$(grep '"event":"level_loaded"' "$trace" | sed 's/.*"level":\([0-9]*\),.*/\1/' | tr '\n' ' ')
[[ $order == "2 2 " ]] || fail "restart: levels loaded as $order"
echo ok
