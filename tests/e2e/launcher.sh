#!/usr/bin/env bash
# The game started as a desktop starts it: the installed launcher's Exec line, run under Xvfb with
# the staged games folder on the PATH and a fresh home. It opens its window (found by the window
# class the launcher names), reads the staged content, reaches the level, and on SIGTERM quits
# with 0, leaving its saves and log where the manual page says they live.
# Skips only when no X server can be started.
set -u
build=$1; out=$3/launcher
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"

fail() { echo "FAIL: $*"; [[ -f $out/game.txt ]] && { echo "--- game output"; tail -n 8 "$out/game.txt"; }; exit 1; }

# shellcheck source=lib/x_window.bash
source "$here/lib/x_window.bash"

stage=$out/stage
cmake --install "$build" --prefix "$stage" >"$out/install.txt" 2>&1 || fail "cmake --install exited $?"
desktop=$stage/share/applications/com.trevonk.plonkwise.desktop
# Field codes (%f, %U, ...) stand for files the desktop passes; a start from the menu passes none.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUdDnNickvm]//g')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $exec_line ]] || fail "the launcher has no Exec line"

start_x_session

# What a desktop session gives a program it starts: no SDL driver choice, no test variables.
home=$out/home
mkdir -p "$home"
saves=$home/.local/share/Plonkwise/Plonkwise
(cd "$home" && exec env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u PLONK_CONTENT_DIR -u XDG_DATA_HOME \
   HOME="$home" PATH="$stage/games:$PATH" \
   LSAN_OPTIONS="suppressions=$here/window.lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
   sh -c "exec $exec_line") >"$out/game.txt" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --class "$wm_class" | head -n 1)
[[ -n $window ]] || fail "no window of class $wm_class"
read -r win_w win_h < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[[ "${win_w}x${win_h}" == 540x960 ]] || fail "the window is ${win_w}x${win_h}, not the default 540x960"

# The level, once loaded, saves where it starts and the lives it starts with; the splash before it
# takes about 2 s of waits.
saved_lives() { sqlite3 "$saves/preferences.sqlite3" "SELECT value FROM preferences WHERE key = 'cachedLivesAmount'" 2>/dev/null; }
deadline=$((SECONDS + 40))
until [[ -f $saves/preferences.sqlite3 && $(saved_lives) == 3 ]]; do
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited"
  ((SECONDS < deadline)) || fail "the level did not start within 40 s"
  sleep 0.2
done
kill -TERM "$game_pid"
wait "$game_pid"; rc=$?; game_pid=""
[[ $rc == 0 ]] || fail "the game quit with $rc on SIGTERM"
[[ $(saved_lives) == 3 ]] || fail "the saves lost the level's lives on quitting"

log=$saves/plonkwise.log
[[ -f $log ]] || fail "no log at ${log#"$home"/}"
grep -qxF "[info] Content from $stage/share/games/plonkwise" "$log" || fail "content not read from the staged data folder: $(grep 'Content from' "$log")"
grep -q '^\[error\]' "$log" && fail "errors in the log: $(grep '^\[error\]' "$log" | head -n 3)"
echo "ok"
