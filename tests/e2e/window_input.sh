#!/usr/bin/env bash
# The game in a real window under Xvfb, driven by real X input (xdotool), since headless runs feed
# canvas positions straight into the input and skip the window's coordinate mapping. In a window
# of the canvas's shape and in one with bars at the sides: a click on the HUD's pause button where
# it is drawn opens the pause screen, a click on its Resume button closes it, and a mouse drag
# steers the character; Escape opens and closes the pause screen too, and taking the keyboard focus
# away pauses the game.
# Skips only when no X server can be started.
set -u
game=$1; out=$3/window_input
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

play() {
  local size=$1
  run=$out/$size
  mkdir -p "$run"
  # Frame 300 is well after the start delay and the get-ready banner; its screenshot event in the
  # trace says the level takes input.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    LSAN_OPTIONS="suppressions=$here/window.lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$game" --window "$size" --fixed-dt 0.016667 --seed 1 --play 0:1:2 \
    --trace "$run/trace.jsonl" --prefs "$run/prefs.sqlite3" --log "$run/log.txt" --screenshot "$run/ready.png@300" \
    >"$run/stdout.txt" 2>"$run/stderr.txt" &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
  [[ -n $window ]] || fail "$size: no window for the game"
  read -r win_w win_h < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  [[ "${win_w}x${win_h}" == "$size" ]] || fail "$size: the window is ${win_w}x${win_h}"
  # Keyboard focus, as a desktop gives a new window (there is no window manager here).
  xdotool windowfocus --sync "$window"
  wait_trace "$size: level ready" 0 30 '"event":"screenshot"' '"frame":300,'
  grep -q '"event":"move_started"' "$run/trace.jsonl" && fail "$size: the character moved before any input"

  # The HUD's pause button: 124 units square around canvas (100, 82).
  local mark; mark=$(trace_lines)
  click_canvas 100 82
  wait_trace "$size: paused by the button" "$mark" 10 '"event":"paused"' '"reason":"button"'
  wait_trace "$size: pause screen shown" "$mark" 10 '"event":"screen_shown"' '"screen":"Pause"'

  # Resume: (0, 270) on the screen's content at canvas (540, 960), 700 x 140 units. It stays
  # under the pointer while the screen grows in (from 85 %), so no wait for the animation.
  mark=$(trace_lines)
  click_canvas 540 1230
  wait_trace "$size: pause screen closed" "$mark" 10 '"event":"screen_closed"' '"screen":"Pause"'
  wait_trace "$size: resumed" "$mark" 10 '"event":"resumed"'

  # The back key through the X keyboard: Escape opens the pause screen and closes it again.
  mark=$(trace_lines)
  xdotool key Escape
  wait_trace "$size: Escape showed the pause screen" "$mark" 10 '"event":"screen_shown"' '"screen":"Pause"'
  mark=$(trace_lines)
  xdotool key Escape
  wait_trace "$size: Escape closed the pause screen" "$mark" 10 '"event":"screen_closed"' '"screen":"Pause"'
  wait_trace "$size: resumed after Escape" "$mark" 10 '"event":"resumed"'

  # The keyboard focus moved to the root window, as when the player switches to another program:
  # the game pauses. Resume gives it back.
  mark=$(trace_lines)
  xdotool windowfocus --sync "$(xdotool search --maxdepth 0 '' 2>/dev/null)"
  wait_trace "$size: paused on losing the focus" "$mark" 10 '"event":"paused"' '"reason":"focus"'
  wait_trace "$size: pause screen shown on losing the focus" "$mark" 10 '"event":"screen_shown"' '"screen":"Pause"'
  mark=$(trace_lines)
  click_canvas 540 1230
  wait_trace "$size: resumed after losing the focus" "$mark" 10 '"event":"resumed"'
  # Focus back, as when the player returns. SDL takes a press within 10 ms of the window gaining
  # the focus for a click-through and drops it, so the drag below waits a little.
  xdotool windowfocus --sync "$window"
  sleep 0.2

  # A drag down from the middle of the field, in steps over about 300 ms.
  mark=$(trace_lines)
  local xy; xy=$(to_window 540 900)
  local x=${xy% *} y=${xy#* }
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.03
    xdotool mousemove --window "$window" "$x" "$((y + step * win_h / 60))"
  done
  xdotool mouseup 1
  wait_trace "$size: the drag steered the character" "$mark" 10 '"event":"move_started"'

  echo "$size: the pause button, Resume, Escape, a focus loss and a drag all reacted"

  # Asked to quit (SDL turns SIGTERM into a quit event), the game ends normally.
  kill -TERM "$game_pid"
  local rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
  ((rc == 0)) || fail "$size: the game exited with $rc when closed"
}

play 540x960
play 720x1000 # bars left and right
echo ok
