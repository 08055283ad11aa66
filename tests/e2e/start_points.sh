#!/usr/bin/env bash
# The shipped level 5 of episode 1 starts at the middle of the left side, where half the field's
# height (675) is off every even grid. Played headless at cell sizes 10 (as shipped), 18 and 30,
# the character must start on the grid point nearest to it, and both scripted moves (to the top
# side, then back onto the captured piece) must complete with every line point and every vertex
# of the captured piece on the grid and every edge horizontal or vertical. Then a cut from every
# one of the eight start points, at the same three cell sizes, must keep to the grid as well.
set -u
game=$1; out=$3/start_points
here=$(cd "$(dirname "$0")" && pwd)
shipped=$(cd "${PLONK_CONTENT_DIR:-$here/../../content}" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

# The character covers about 9 texels a frame whatever the cell size, so one script serves all.
script="$out/moves.txt"
cat >"$script" <<'EOF'
# right into the field, then up to the top side
230 key right
245 key up
# along the top away from the piece, down, and left back onto it
340 key right
346 key down
356 key left
EOF

# Prints one line per fault of the trace's completed moves: a point off the grid, or a step of the
# line or an edge of the captured piece (closing edge included) that is neither horizontal nor
# vertical. Plain POSIX awk: the trace writes numbers as 680.0, never in exponent form.
check_moves() { # trace cell_size
  awk -v cs="$2" '
    function check(line, key, closed,   s, i, n, pts, xy, x, y, px, py, fx, fy) {
      s = index(line, "\"" key "\":[[")
      if (s == 0) { print "move " moves ": no " key; return }
      s = substr(line, s + length(key) + 5)
      s = substr(s, 1, index(s, "]]") - 1)
      n = split(s, pts, "\\],\\[")
      for (i = 1; i <= n; i++) {
        split(pts[i], xy, ",")
        x = xy[1] + 0; y = xy[2] + 0
        if (x % cs != 0 || y % cs != 0) print "move " moves ": " key " point (" x ", " y ") off the grid"
        if (i == 1) { fx = x; fy = y }
        else if (x != px && y != py) print "move " moves ": " key " step (" px ", " py ") - (" x ", " y ") is slanted"
        px = x; py = y
      }
      if (closed && px != fx && py != fy) print "move " moves ": " key " edge (" px ", " py ") - (" fx ", " fy ") is slanted"
    }
    /"event":"move_completed"/ { moves++; check($0, "points", 0); check($0, "captured", 1) }
  ' "$1"
}

for cs in 10 18 30; do
  dir="$out/cs$cs"
  rm -rf "$dir" && mkdir -p "$dir"
  content=$shipped
  if [[ $cs != 10 ]]; then
    content="$dir/content"
    cp -r "$shipped" "$content"
    sed -i "s/\"gridCellSize_android\": *[0-9]*/\"gridCellSize_android\": $cs/" "$content/Data/globals.json"
    grep -q "\"gridCellSize_android\": $cs" "$content/Data/globals.json" || fail "cell size $cs not set in globals.json"
  fi
  "$game" --headless --fixed-dt 0.016667 --seed 7 --frames 600 --content "$content" --play 0:1:5 \
    --input-script "$script" --trace "$dir/trace.jsonl" --prefs "$dir/prefs.sqlite3" 2>"$dir/stderr.txt" ||
    fail "cell size $cs: exit $?"
  trace="$dir/trace.jsonl"
  grep -q '"event":"level_loaded".*"episode":1,.*"level":5,' "$trace" || fail "cell size $cs: level 5 of episode 1 not loaded"

  # Half of 1350 is 67.5 cells of 10, 37.5 of 18 and 22.5 of 30; halves go to the even count.
  case $cs in 10) y=680 ;; 18) y=684 ;; 30) y=660 ;; esac
  first=$(grep -m1 '"event":"move_started"' "$trace")
  [[ $first == *"\"x\":0.0,\"y\":$y.0"* ]] || fail "cell size $cs: the first line should start at (0, $y): $first"

  moves=$(grep -c '"event":"move_completed"' "$trace")
  [[ $moves == 2 ]] || fail "cell size $cs: $moves completed moves, expected 2 (see $trace)"
  faults=$(check_moves "$trace" "$cs" | head -5)
  [[ -z $faults ]] || fail "cell size $cs: $faults"
  echo "cell size $cs: starts at (0, $y), $moves moves on the grid"

  # A fixture episode whose level N starts at index N-2, with no enemies: the first cut wins it.
  # It is played as episode 2, which has no tutorials (the first episode's booster tutorials hold
  # the character until a booster is used); its first and last (boss) levels are never played.
  fixture="$dir/every_start"
  rm -rf "$fixture" && cp -r "$content" "$fixture"
  rm -f "$fixture/Data/Episodes/"*.json
  {
    echo '{"episodeEndScoreBonus": 1, "levels": ['
    for i in 0 1 2 3 4 5 6 7 8 9; do
      echo " {\"id\": \"start$i\", \"goalFillRate\": 90, \"gradientId\": \"dusk\", \"gridPatternName\": \"\","
      echo "  \"collectibles\": [], \"playerStartIndex\": $(((i + 7) % 8)), \"enemies\": []}$([[ $i == 9 ]] || echo ,)"
    done
    echo ']}'
  } >"$fixture/Data/Episodes/episode_1.json"
  cp "$fixture/Data/Episodes/episode_1.json" "$fixture/Data/Episodes/episode_2.json"
  # Per start index: along the border for a moment where it starts in a corner, into the field,
  # then across to the nearest side.
  cuts=("right down left" "down right" "left down right" "right up" "left up" "right up left" "up right" "left up right")
  for i in 0 1 2 3 4 5 6 7; do
    run="$dir/start$i"
    mkdir -p "$run"
    f=230
    # Each key pressed five times, two frames apart: at the larger cell sizes a step falls only
    # every few frames, and a turn into the field that the next step does not follow within two
    # frames is dropped; a press of the direction already taken is ignored, so the first press
    # after a drop is the one that counts.
    for key in ${cuts[$i]}; do
      for k in 0 2 4 6 8; do echo "$((f + k)) key $key"; done
      f=$((f + 15))
    done >"$run/cut.txt"
    "$game" --headless --fixed-dt 0.016667 --seed 7 --frames 500 --content "$fixture" --play "0:2:$((i + 2))" \
      --input-script "$run/cut.txt" --trace "$run/trace.jsonl" --prefs "$run/prefs.sqlite3" 2>"$run/stderr.txt" ||
      fail "cell size $cs, start $i: exit $?"
    [[ $(grep -c '"event":"move_completed"' "$run/trace.jsonl") -ge 1 ]] || fail "cell size $cs, start $i: the cut did not complete"
    faults=$(check_moves "$run/trace.jsonl" "$cs" | head -5)
    [[ -z $faults ]] || fail "cell size $cs, start $i: $faults"
  done
  echo "cell size $cs: a cut from each of the eight start points keeps to the grid"
done
echo ok
