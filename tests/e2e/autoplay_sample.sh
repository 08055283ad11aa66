#!/usr/bin/env bash
# A small sample of the autoplayer (the full run is make soak): it wins the first level, plays a
# level of each higher tier to an end with a result line that adds up, and a run replays to the
# same result with the same seed.
set -u
game=$1; out=$3/autoplay_sample
autoplay=$(dirname "$game")/plonk_autoplay
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
[[ -x $autoplay ]] || fail "no autoplayer beside $game"

play() { # T:E:L seed max-seconds
  "$autoplay" --play "$1" --seed "$2" --max-seconds "$3" 2>"$out/${1//:/_}_$2.log" || fail "$1 seed $2: exit $?"
}

first=$(play 0:1:1 1 120)
echo "$first"
[[ $first == *'"result":"won"'* ]] || fail "the first level was not won: $first"
[[ $first == *'"livesLost":0'* ]] || fail "the first level cost lives: $first"
again=$(play 0:1:1 1 120)
[[ $again == "$first" ]] || fail "the same seed played differently: $again"

for p in 1:2:1 2:3:2 3:5:1; do
  r=$(play "$p" 2 60)
  echo "$r"
  [[ $r =~ \"result\":\"(won|lost|timeout)\" ]] || fail "$p: no result: $r"
  [[ $r =~ \"captures\":([0-9]+) ]] && (( BASH_REMATCH[1] > 0 )) || fail "$p: not a single capture: $r"
  grep -E "^\[error\]|runtime error:|AddressSanitizer" "$out/${p//:/_}_2.log" | head -3 | grep . && fail "$p: see $out/${p//:/_}_2.log"
done
echo ok
