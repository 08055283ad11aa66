#!/usr/bin/env bash
# Boosters and continues paid in coins, played headless on one store. A player with 300 coins and
# no free-style boosters presses the booster's key: the offer opens, its Yes is tapped where it is
# drawn, the pack (3, 250 coins) is bought and one of it used at once. The trace shows the intro
# (90 frames of 1.5 s), then the warning 3 s and the end 4 s later, as the booster's upgrade
# level 0 gives, and the save text holds 50 coins and 2 boosters. Then, on a level whose slime
# sits in the character's way, three lines into it lose the three lives; the continue offer's Yes
# (the activate key) pays its 100 coins and play goes on with 0 coins saved.
set -u
game=$1; out=$3/boosters_bought
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || fail "the sqlite3 command-line tool is missing (scripts/setup installs it)"

store=$out/prefs.sqlite3
rm -f "$store"* "$out"/*.jsonl "$out"/*.log
saveText() { sqlite3 "$store" "SELECT value FROM preferences WHERE key = 'SAVE_DATA'"; }
frame_of() { grep -m1 "$2" "$1" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }
run() { # name frames input [args]
  local name=$1 frames=$2 input=$3; shift 3
  "$game" --headless --fixed-dt 0.016667 --seed 5 --frames "$frames" --prefs "$store" --input-script "$input" \
    --trace "$out/$name.jsonl" --log "$out/$name.log" "$@" 2>"$out/$name.stderr" || fail "$name run exited $?"
  if grep -E '^\[(warning|error)\]' "$out/$name.log"; then fail "$name run: the lines above"; fi
}

# A first start makes the store; then the player has 300 coins and no free-style boosters.
printf '# nothing\n' >"$out/none.txt"
run first 40 "$out/none.txt" --play 0:2:1
sqlite3 "$store" "UPDATE preferences SET value = replace(replace(value, '\"CoinsAmount\":100,', '\"CoinsAmount\":300,'),
  '\"FreeStyleSwipe\":3,', '\"FreeStyleSwipe\":0,') WHERE key = 'SAVE_DATA'"
[[ $(saveText) == '{"CoinsAmount":300,"FreeStyleSwipe":0,'* ]] || fail "store not prepared: $(saveText)"

# Episode 2, level 1 (no tutorials); the offer's Yes is drawn at (540, 1150).
printf '250 key 1\n300 down 540 1150\n301 up 540 1150\n' >"$out/buy.txt"
run buy 800 "$out/buy.txt" --play 0:2:1
t=$out/buy.jsonl
grep -q '"event":"screen_shown","screen":"BuyBooster"' "$t" || fail "no booster offer"
grep -q '"event":"button_pressed","button":"yes","screen":"BuyBooster"' "$t" || fail "Yes not pressed"
bought=$(frame_of "$t" '"event":"booster_bought","price":250,"type":"FreeStyleSwipe"')
[[ -n $bought ]] || fail "no booster_bought of 250 coins"
grep -q '"event":"coins_changed","amount":50,"delta":-250,"reason":"Booster"' "$t" || fail "the pack's coins were not spent"
[[ $(frame_of "$t" '"event":"booster_activated","type":"FreeStyleSwipe"') == "$bought" ]] || fail "the booster did not start with the purchase"
intro=$(frame_of "$t" '"event":"screen_closed","screen":"BoosterIntro","type":"FreeStyleSwipe"')
warned=$(frame_of "$t" '"event":"booster_warning","type":"FreeStyleSwipe"')
ended=$(frame_of "$t" '"event":"booster_ended","type":"FreeStyleSwipe"')
[[ $((intro - bought)) == 90 && $((warned - intro)) == 180 && $((ended - intro)) == 240 ]] ||
  fail "bought at $bought, intro over at $intro, warning at $warned, end at $ended"
[[ $(saveText) == '{"CoinsAmount":50,"FreeStyleSwipe":2,"Invulnerability":3,"SlowdownEnemies":3,'* ]] || fail "save text after the purchase: $(saveText)"
echo "bought at frame $bought: intro over at $intro, warning at $warned, end at $ended"

# The continue: 100 coins, a motionless slime above the character's start.
content="$out/content"
rm -rf "$content" && cp -r "$here/../../content" "$content"
rm -f "$content/Data/Episodes/"*.json
{
  echo '{"episodeEndScoreBonus": 1, "levels": ['
  for id in hit boss; do
    echo " {\"id\": \"$id\", \"goalFillRate\": 90, \"gradientId\": \"dusk\", \"gridPatternName\": \"\", \"collectibles\": [],"
    echo "  \"playerStartIndex\": 6, \"enemies\": [{\"name\": \"SlimeEnemy\", \"startX\": 450, \"startY\": 300, \"speed\": 0,"
    echo "  \"sludgesSpawnInterval\": 1000}]}$([[ $id == boss ]] || echo ,)"
  done
  echo ']}'
} >"$content/Data/Episodes/episode_1.json"
cp "$content/Data/Episodes/episode_1.json" "$content/Data/Episodes/episode_2.json"
sqlite3 "$store" "UPDATE preferences SET value = replace(value, '\"CoinsAmount\":50,', '\"CoinsAmount\":100,') WHERE key = 'SAVE_DATA'"
printf '200 key up\n400 key up\n600 key up\n760 key return\n' >"$out/continue.txt"
run continue 900 "$out/continue.txt" --play 0:2:1 --content "$content"
t=$out/continue.jsonl
[[ $(grep -c '"event":"life_lost"' "$t") == 3 ]] || fail "three lives were not lost: $(grep -c '"event":"life_lost"' "$t")"
grep -q '"event":"button_pressed","button":"yes","screen":"Continue"' "$t" || fail "the continue's Yes not pressed"
grep -q '"event":"coins_changed","amount":0,"delta":-100,"reason":"Continue"' "$t" || fail "the continue was not paid with 100 coins"
grep -q '"event":"game_over"' "$t" && fail "the game ended"
[[ $(saveText) == '{"CoinsAmount":0,'* ]] || fail "save text after the continue: $(saveText)"
echo ok
