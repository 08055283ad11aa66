#!/usr/bin/env bash
# The start flow played headless on one store, as a player meets it: a first launch lands on the
# title, the back key skips the intro, and the first tap starts episode 1 level 1; a second launch
# (the tutorial seen) taps into level select, browses to episode 2 once it is unlocked and plays
# it; quitting from the pause screen comes back to the menu, which offers the rating once; the
# back key on the title asks before quitting and Yes ends the game. A game left in level 3 is
# offered for resuming and resumes there; an upgrade bought with coins is in the save text and
# makes the runner faster in the next level; battery saving and the language are saved; and the
# keyboard alone goes from the title into a level.
set -u
game=$1; out=$3/menus
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; [[ -n ${trace:-} && -f $trace ]] && { echo "--- trace events"; grep -o '"event":"[a-z_]*"[^}]*' "$trace" | grep -v 'progress_saved\|config_applied\|episode_loaded' | tail -n 12; }; exit 1; }
command -v sqlite3 >/dev/null || fail "the sqlite3 command-line tool is missing (scripts/setup installs it)"

store=$out/prefs.sqlite3
# The splash waits for every tier's packaged episodes (24 files, 0.09 s apart): the menu opens at
# about frame 185 and its intro idles from about frame 305. The input scripts below were written
# for a menu at frame 110; LATER moves every frame of a run that starts in the menu.
LATER=75
click() { echo "$1 down $2 $3"; echo "$(($1 + 1)) up $2 $3"; }
run() { # name frames [args]: runs the game with the input script $out/<name>.txt
  local name=$1 frames=$2; shift 2
  trace=$out/$name.jsonl
  local later=$LATER
  [[ " $* " == *" --play "* ]] && later=0 # straight into a level: no menu to wait for
  awk -v later=$later '$1 ~ /^[0-9]+$/ { $1 += later } { print }' "$out/$name.txt" >"$out/$name.input.txt"
  frames=$((frames + later))
  "$game" --headless --fixed-dt 0.016667 --seed 4 --frames "$frames" --prefs "$store" --input-script "$out/$name.input.txt" \
    --trace "$trace" --log "$out/$name.log" "$@" 2>"$out/$name.stderr" || fail "$name: exit $?"
  if grep -E '^\[(warning|error)\]' "$out/$name.log"; then fail "$name: the lines above"; fi
}
has() { grep -q -- "$1" "$trace" || fail "${2:-no $1 in the trace}"; }
lacks() { grep -q -- "$1" "$trace" && fail "${2:-$1 in the trace}"; }
events() { grep -o "\"event\":\"\\($1\\)\"[^}]*" "$trace" | tr '\n' ' '; }
save() { sqlite3 "$store" "SELECT json_extract(value, '\$.$1') FROM preferences WHERE key = 'SAVE_DATA'"; }

# First launch: back during the intro skips it; the tap starts the first level.
{ echo "150 key back"; echo "260 tap"; } >"$out/first.txt"
run first 600
has '"event":"screen_shown","screen":"Title"'
has '"event":"intro_skipped"' "the back key did not skip the intro"
lacks '"screen":"Quit"' "the back key during the intro asked to quit"
has '"event":"first_game"'
has '"event":"level_loaded","boss":false,"episode":1,"goal":[0-9]*,"level":1,"tier":0' "the first tap did not start episode 1 level 1"
lacks '"screen":"LevelSelect"' "a new player was shown level select"
[[ $(save seenTutorial) == 1 ]] || fail "the first level's tutorial was not saved as seen"

# Second launch with episode 1 completed: the tap opens level select, Next shows episode 2,
# Play starts it; Quit on the pause screen goes back to the menu, which offers the rating once;
# back on the title asks, back again stays, Yes quits.
sqlite3 "$store" "UPDATE preferences SET value = json_set(value, '\$.Episode_complete_1', 1) WHERE key = 'SAVE_DATA'"
{
  echo "260 tap"
  click 320 1016 845
  click 360 540 1700
  echo "600 key back"
  click 660 720 1400
  click 760 540 1250
  echo "820 key back"; echo "860 key back"; echo "900 key back"
  click 960 750 1110
} >"$out/second.txt"
run second 1400
has '"event":"screen_shown","screen":"LevelSelect"' "the tap after the tutorial did not open level select"
lacks '"event":"first_game"' "a player who saw the tutorial was sent into the first level"
has '"event":"episode_shown","available":true,"episode":2,"tier":0,"unlocked":true' "episode 2 is not shown unlocked"
has '"event":"level_loaded","boss":false,"episode":2,"goal":[0-9]*,"level":1,"tier":0' "Play did not start episode 2"
has '"event":"button_pressed","button":"quit","screen":"Pause"'
has '"event":"scene_load","scene":"MainMenu"'
has '"event":"review_offered"' "the first return from a level did not offer the rating"
order=$(events 'screen_shown\|quit_confirmed' | sed 's/"event":"screen_shown","screen"://g; s/"event":"quit_confirmed"/quit/')
[[ $order == *'"RateGame" "Title" "Quit" "Title" "Quit" quit '* ]] || fail "after the level the menu showed: $order"
grep -q "\"frame\":$((LATER + 1399))," "$trace" && fail "Yes did not end the game"
grep '"event":"player_ready"' "$trace" | grep -q '"speed":10.0' || fail "the runner without upgrades is not at speed 10"

# The same store again: the menu opened in an earlier run, so this return from a level goes to
# level select without the rating request, which is offered only once.
{ echo "260 tap"; click 320 540 1700; echo "560 key back"; click 620 720 1400; } >"$out/again.txt"
run again 800
has '"event":"level_loaded","boss":false,"episode":2,"goal":[0-9]*,"level":1,"tier":0'
lacks '"event":"review_offered"' "the rating request was offered a second time"
[[ $(grep -c '"event":"screen_shown","screen":"LevelSelect"' "$trace") == 2 ]] || fail "the return from the level did not open level select"

# A game left in level 3 of episode 2: the next launch offers it and resumes there.
: >"$out/leave.txt"
run leave 200 --play 0:2:3
{ echo "260 tap"; click 320 540 1590; } >"$out/resume.txt"
run resume 500
has '"event":"resume_offered","available":true,"episode":2,"level":3,"tier":0' "no resume offer for the game left in level 3"
has '"event":"level_loaded","boss":false,"episode":2,"goal":[0-9]*,"level":3,"tier":0' "Resume did not continue at level 3"

# An upgrade bought with the shipped 100 coins: the runner's first level costs 80, is saved, and
# the next level's runner is faster. The game left in level 3 is declined for a new one.
{
  click 260 240 1490
  click 300 840 488
  click 340 100 110
  click 380 540 1270
  click 420 540 1770
  click 460 540 1700
} >"$out/upgrade.txt"
run upgrade 700
has '"event":"upgrade_bought","level":1,"price":80,"upgrade":"Hero"'
[[ $(save PlayerLevel) == 1 && $(save CoinsAmount) == 20 ]] || fail "save text after the upgrade: level $(save PlayerLevel), coins $(save CoinsAmount)"
has '"event":"level_loaded","boss":false,"episode":2,"goal":[0-9]*,"level":1,"tier":0' "New game did not start episode 2 from its first level"
grep '"event":"player_ready"' "$trace" | grep -q '"level":1,"prefab":"Hero_1","speed":11.0' ||
  fail "the upgraded runner: $(grep -o '"event":"player_ready"[^}]*' "$trace")"

# Options: battery saving on (30 frames a second) and the next language, both kept.
{ click 260 330 1730; click 300 860 700; click 340 540 990; click 380 100 110; } >"$out/options.txt"
run options 450
has '"event":"option_changed","frameRate":30,"option":"battery_saving","value":true'
has '"event":"option_changed","option":"language","value":"ar"'
[[ $(save batterySaveEnabled) == 1 ]] || fail "battery saving was not saved"
[[ $(sqlite3 "$store" "SELECT value FROM preferences WHERE key = 'currentLang'") == ar ]] || fail "the language was not saved"

# The keyboard alone: Return on the title's Play, Return on level select's Play.
{ echo "260 key return"; echo "320 key return"; } >"$out/keys.txt"
run keys 500
has '"event":"button_pressed","button":"play","screen":"Title"' "Return did not press the title's Play"
has '"event":"button_pressed","button":"play","screen":"LevelSelect"' "Return did not press level select's Play"
has '"event":"level_loaded","boss":false,"episode":2,"goal":[0-9]*,"level":1,"tier":0'
echo ok
