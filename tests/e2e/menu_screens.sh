#!/usr/bin/env bash
# Every screen of the main menu screenshot in a language of each script family (English, Arabic,
# Japanese), with the game's fonts: the splash, the intro, the title, level select (an episode to
# play, a locked one, the resume offer), options, upgrades, credits, the quit confirmation and
# the rating request. Every screen must draw text where its title sits, and no text may ask for
# a glyph that no font has (it would show as a box). A fresh store has no saved language, so
# SDL_PREFERRED_LOCALES, standing in for the system's, decides.
set -u
game=$1; check=$2; out=$3/menu_screens
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || fail "the sqlite3 command-line tool is missing (scripts/setup installs it)"

click() { echo "$1 down $2 $3"; echo "$(($1 + 1)) up $2 $3"; }
# Canvas rectangles (x y w h) that hold text on each screen.
TITLE_TEXTS="250 1700 240 60  180 1210 720 120"   # options label, Play
SCREEN_TITLE="190 60 700 100"                      # the title of level select, options, upgrades, credits
DIALOG_TEXTS="140 880 800 100"                     # the quit question, the rating request's title

# The splash waits for every tier's packaged episodes (24 files, 0.09 s apart): the menu opens
# at about frame 180. The input below was written for a menu at frame 105; LATER moves it on.
LATER=75
shift_frames() { awk -v later=$LATER '$1 ~ /^[0-9]+$/ { $1 += later } { print }'; }

for locale in en ar ja; do
  run=$out/$locale
  store=$run.sqlite3
  # A player who has seen the tutorial and finished episode 1, who left a game in episode 2 level 3.
  : >"$run.none.txt"
  SDL_PREFERRED_LOCALES=$locale "$game" --headless --fixed-dt 0.016667 --frames 300 --play 0:1:1 --prefs "$store" \
    --input-script "$run.none.txt" 2>/dev/null || fail "$locale: the preparing run exited $?"
  sqlite3 "$store" "UPDATE preferences SET value = json_set(value, '\$.Episode_complete_1', 1) WHERE key = 'SAVE_DATA'"
  SDL_PREFERRED_LOCALES=$locale "$game" --headless --fixed-dt 0.016667 --frames 120 --play 0:2:3 --prefs "$store" \
    --input-script "$run.none.txt" 2>/dev/null || fail "$locale: the leaving run exited $?"
  {
    click 300 540 1270            # Play: the resume offer
    click 380 540 1770            # New game: the browser, on episode 2
    click 460 1016 845            # Next: episode 3, locked
    click 540 100 110             # back to the title
    click 580 330 1730            # options
    click 640 540 1570            # credits
    click 700 100 110             # back to the title
    click 740 240 1490            # upgrades
    click 800 100 110
    click 840 750 1730            # quit?
    click 900 330 1110            # No
    click 940 540 1270            # Play, the browser on episode 2
    click 980 540 1700            # Play: the level
    echo "1300 key back"
    click 1340 720 1400           # Quit: back in the menu, the rating request
  } | shift_frames >"$run.input.txt"
  shots=(splash@60 intro@$((LATER + 150)) title@$((LATER + 290)) resume@$((LATER + 360)) browser@$((LATER + 440))
         locked@$((LATER + 520)) options@$((LATER + 630)) credits@$((LATER + 690)) upgrades@$((LATER + 790))
         quit@$((LATER + 890)) rate@$((LATER + 1420)))
  args=()
  for s in "${shots[@]}"; do args+=(--screenshot "$run.${s%@*}.png@${s#*@}"); done
  SDL_PREFERRED_LOCALES=$locale "$game" --headless --fixed-dt 0.016667 --frames $((LATER + 1430)) --prefs "$store" --input-script "$run.input.txt" \
    --trace "$run.jsonl" --log "$run.log" "${args[@]}" 2>/dev/null || fail "$locale: the run exited $?"
  for screen in Title LevelSelect Options Credits Upgrades Quit RateGame; do
    grep -q "\"event\":\"screen_shown\",\"screen\":\"$screen\"" "$run.jsonl" || fail "$locale: $screen was not shown"
  done
  grep -q '"event":"resume_offered"' "$run.jsonl" || fail "$locale: no resume offer"
  grep -q '"available":true,"episode":3,"tier":0,"unlocked":false' "$run.jsonl" || fail "$locale: episode 3 not shown locked"
  grep "No font has a glyph\|Font not found\|No font set" "$run.log" | head -3 | grep . && fail "$locale: text without a font"
  # shellcheck disable=SC2086 # the rectangles are lists of numbers
  {
    "$check" "$run.splash.png" --min-colours 20 &&
    "$check" "$run.intro.png" --min-colours 40 &&
    "$check" "$run.title.png" --min-colours 40 $(printf -- '--text %s %s %s %s ' $TITLE_TEXTS) &&
    for s in resume browser locked options credits upgrades; do
      "$check" "$run.$s.png" --min-colours 20 $(printf -- '--text %s %s %s %s ' $SCREEN_TITLE) || exit 1
    done &&
    "$check" "$run.quit.png" $(printf -- '--text %s %s %s %s ' $DIALOG_TEXTS) &&
    "$check" "$run.rate.png" $(printf -- '--text %s %s %s %s ' $DIALOG_TEXTS)
  } >"$run.check.txt" || fail "$locale: $(grep -h "blank\|FAIL\|fail" "$run.check.txt" | head -3)"
done
echo "ok"
