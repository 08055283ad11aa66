#!/usr/bin/env bash
# The menus in a real window under Xvfb, with real X input (xdotool): a fresh player clicks the
# title and plays episode 1 level 1 (a click passes its tutorial box); Escape pauses it and a click on Quit comes back to the menu,
# which offers the rating once ("Not now" clicked); with the keyboard alone, Escape on the title
# asks before quitting, Return on the focused No stays, and Escape, Right and Return answer Yes,
# which closes the window and ends the game with 0.
# Skips only when no X server can be started.
set -u
game=$1; out=$3/menu_window
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"

fail() {
  echo "FAIL: $*"
  [[ -n ${run:-} && -f $run/trace.jsonl ]] && { echo "--- last trace lines"; tail -n 8 "$run/trace.jsonl"; }
  [[ -n ${run:-} && -f $run/stderr.txt ]] && { echo "--- game stderr"; tail -n 8 "$run/stderr.txt"; }
  exit 1
}
# shellcheck source=lib/x_window.bash
source "$here/lib/x_window.bash"
start_x_session

run=$out/run
mkdir -p "$run"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  LSAN_OPTIONS="suppressions=$here/window.lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  "$game" --window 540x960 --fixed-dt 0.016667 --seed 1 \
  --trace "$run/trace.jsonl" --prefs "$run/prefs.sqlite3" --log "$run/log.txt" >"$run/stdout.txt" 2>"$run/stderr.txt" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
[[ -n $window ]] || fail "no window for the game"
read -r win_w win_h < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
xdotool windowfocus --sync "$window"

wait_trace "the title" 0 30 '"event":"screen_shown"' '"screen":"Title"'
# The intro's logo drops in for about two seconds of game time (longer on a loaded machine); a
# click during it would only skip it.
wait_trace "the intro" 0 30 '"event":"intro_finished"'
sleep 0.3
mark=$(trace_lines)
click_canvas 540 960
wait_trace "the first tap started the first level" "$mark" 20 '"event":"level_loaded"' '"episode":1,' '"level":1,'
# A new player's first level opens with the runner's tutorial box; a click passes it.
wait_trace "the first level's tutorial" "$mark" 20 '"event":"screen_shown"' '"box":"tutorial hero"'
sleep 0.3
mark=$(trace_lines)
click_canvas 540 1500
wait_trace "the click passed the tutorial" "$mark" 10 '"event":"screen_closed"' '"screen":"Tutorial"'
mark=$(trace_lines)
xdotool key Escape
wait_trace "Escape paused the level" "$mark" 10 '"event":"screen_shown"' '"screen":"Pause"'
sleep 0.4
mark=$(trace_lines)
click_canvas 720 1400
wait_trace "Quit came back to the menu" "$mark" 20 '"event":"scene_load"' '"scene":"MainMenu"'
wait_trace "the rating request" "$mark" 10 '"event":"screen_shown"' '"screen":"RateGame"'
sleep 0.4
mark=$(trace_lines)
click_canvas 540 1250
wait_trace "Not now went to the title" "$mark" 10 '"event":"screen_shown"' '"screen":"Title"'

mark=$(trace_lines)
xdotool key Escape
wait_trace "Escape on the title asked to quit" "$mark" 10 '"event":"screen_shown"' '"screen":"Quit"'
sleep 0.4
mark=$(trace_lines)
xdotool key Return
wait_trace "Return on No stayed" "$mark" 10 '"event":"button_pressed"' '"button":"no"'
wait_trace "No went back to the title" "$mark" 10 '"event":"screen_shown"' '"screen":"Title"'
mark=$(trace_lines)
xdotool key Escape
wait_trace "Escape asked again" "$mark" 10 '"event":"screen_shown"' '"screen":"Quit"'
sleep 0.4
xdotool key Right
sleep 0.2
xdotool key Return
rc=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "Yes did not end the game"
wait "$game_pid" || rc=$?
game_pid=""
((rc == 0)) || fail "the game exited with $rc after Yes"
grep -q '"event":"quit_confirmed"' "$run/trace.jsonl" || fail "the game ended without Yes"
echo ok
