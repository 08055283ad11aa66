# What the end-to-end tests in a real window share: Xvfb started on a free display, the game and
# the server stopped at exit, waiting for trace lines, and clicks at canvas points. Sourced after
# `out` (the test's folder) and `fail` are set; uses `run` (the run's folder, holding trace.jsonl),
# `game_pid`, `window`, `win_w` and `win_h` as the test sets them.
# Skips the test (exit 0) only when no X server can be started.
xvfb_pid=""; game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  game_pid=""; xvfb_pid=""
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Starts Xvfb and points DISPLAY at it.
start_x_session() {
  command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup installs it)"
  command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 0; }

  # Xvfb picks a free display itself and writes its number to the descriptor, so parallel runs
  # cannot collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.txt" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -s $out/display ]] || { echo "SKIP: Xvfb could not start ($(tail -n 1 "$out/xvfb.txt"))"; exit 0; }
  export DISPLAY=":$(head -n 1 "$out/display")"
  timeout 10 xdotool getmouselocation >/dev/null || fail "xdotool cannot reach Xvfb on $DISPLAY"
}

# Waits until the trace has a line (after line `from`) with every given fragment; fails after
# `limit` seconds or when the game has exited.
wait_trace() {
  local what=$1 from=$2 limit=$3; shift 3
  local deadline=$((SECONDS + limit))
  while :; do
    if [[ -f $run/trace.jsonl ]]; then
      local lines; lines=$(tail -n +"$((from + 1))" "$run/trace.jsonl")
      for fragment in "$@"; do lines=$(grep -F -- "$fragment" <<<"$lines"); done
      [[ -n $lines ]] && return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "$what: the game exited"
    ((SECONDS < deadline)) || fail "$what: not in the trace after ${limit} s"
    sleep 0.05
  done
}
trace_lines() { wc -l <"$run/trace.jsonl"; }

# The window pixel where a canvas point (1080 x 1920, top-left origin) is drawn: the canvas is
# scaled uniformly to fit the window and centred, the bars in whole pixels.
to_window() {
  awk -v w="$win_w" -v h="$win_h" -v cx="$1" -v cy="$2" 'BEGIN {
    want = 1080 / 1920; real = w / h; left = 0; top = 0
    d = want - real; if (d < 0) d = -d
    if (d < 0.0001) s = w / 1080
    else if (want > real) { s = w / 1080; top = int((h - int(1920 * s)) / 2) }
    else { s = h / 1920; left = int((w - int(1080 * s)) / 2) }
    printf "%d %d\n", left + cx * s + 0.5, top + cy * s + 0.5 }'
}
click_canvas() {
  local xy; xy=$(to_window "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $xy click 1
}
