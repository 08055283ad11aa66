#!/usr/bin/env bash
# A level played headless in one language of each script (Latin, Arabic, Japanese, Thai): the
# get-ready banner over the HUD, the pause screen and the level-complete summary are screenshot,
# every place where they draw text must hold text, and no text may ask for a glyph that no font
# has (it would show as a box). A fresh store has no saved language, so the device's language
# decides: SDL_PREFERRED_LOCALES stands in for the system's.
#
# The fixture episode's second level has one motionless slime in a corner and a goal of 40 %, so
# the single swipe up from the bottom middle wins it.
set -u
game=$1; check=$2; out=$3/translated_screens
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

content="$out/content"
rm -rf "$content" && cp -r "$here/../../content" "$content"
rm -f "$content/Data/Episodes/"*.json
{
  echo '{"episodeEndScoreBonus": 5000, "levels": ['
  for i in 1 2 3; do
    echo " {\"id\": \"words$i\", \"goalFillRate\": 40, \"gradientId\": \"dusk\", \"gridPatternName\": \"\", \"collectibles\": [],"
    echo "  \"playerStartIndex\": 6, \"enemies\": [{\"name\": \"SlimeEnemy\", \"startX\": 150, \"startY\": 1200, \"speed\": 0,"
    echo "  \"sludgesSpawnInterval\": 1000}]}$([[ $i != 3 ]] && echo ,)"
  done
  echo ']}'
} >"$content/Data/Episodes/episode_1.json"

# The level loads at about frame 45 and its banner shows for 126 frames; the summary shows about
# 200 frames after the cut and stays for six seconds.
cat >"$out/input.txt" <<'EOF'
220 key back
250 key back
300 swipe up
EOF
BANNER=120; PAUSE=240; SUMMARY=600

# Canvas rectangles (x y w h) of texts; the screens' content is centred on 540, 960.
HUD_TEXTS="440 24 200 40  790 146 160 36  380 60 280 90"     # score caption, level caption, score
BANNER_TEXTS="150 920 780 80"
PAUSE_TEXTS="240 385 600 100  290 505 500 55  340 565 400 50  380 1040 400 60  340 1200 400 60"
SUMMARY_TEXTS="240 515 600 90  390 668 300 44  390 838 300 44  390 1290 300 60"

for locale in en ar ja th; do
  run="$out/$locale"
  rm -f "$run".*
  SDL_PREFERRED_LOCALES=$locale "$game" --headless --fixed-dt 0.016667 --frames $((SUMMARY + 5)) --content "$content" \
    --play 0:1:2 --prefs "$run.sqlite3" --input-script "$out/input.txt" --trace "$run.jsonl" --log "$run.log" \
    --screenshot "$run.banner.png@$BANNER" --screenshot "$run.pause.png@$PAUSE" --screenshot "$run.summary.png@$SUMMARY" \
    2>/dev/null || fail "$locale: the run exited $?"
  grep -q '"event":"screen_shown","screen":"Pause"' "$run.jsonl" || fail "$locale: the pause screen did not open"
  grep -q '"event":"screen_shown","screen":"LevelComplete"' "$run.jsonl" || fail "$locale: the level was not won"
  grep "No font has a glyph\|Font not found\|No font set" "$run.log" | head -3 | grep . && fail "$locale: text without a font"
  # shellcheck disable=SC2086 # the rectangles are lists of numbers
  {
    "$check" "$run.banner.png" --min-colours 40 $(printf -- '--text %s %s %s %s ' $HUD_TEXTS $BANNER_TEXTS) &&
    "$check" "$run.pause.png" $(printf -- '--text %s %s %s %s ' $HUD_TEXTS $PAUSE_TEXTS) &&
    "$check" "$run.summary.png" $(printf -- '--text %s %s %s %s ' $SUMMARY_TEXTS)
  } >"$run.check.txt" || fail "$locale: blank text: $(grep -h blank "$run.check.txt" | head -3)"
done
echo "ok"
