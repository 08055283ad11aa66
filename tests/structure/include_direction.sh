#!/usr/bin/env bash
# Folders of src/ depend one way, lower to higher:
#   engine -> geometry, data, localisation, progress, services -> playfield -> enemies, collectibles
#   -> level -> screens -> debug -> app
# (the enemies build on the play field, so the field never includes them). Lists every include of a
# folder above the including file's own and compares the list with known_upward_includes.txt, the
# ones still to be removed: a new one fails the test, and so does a listed one that is gone (take it
# off the list).
set -u
src=$1
known=$(cd "$(dirname "$0")" && pwd)/known_upward_includes.txt

rank() {
  case $1 in
    engine) echo 0 ;;
    geometry | data | localisation | progress | services) echo 1 ;;
    playfield) echo 2 ;;
    enemies | collectibles) echo 3 ;;
    level) echo 4 ;;
    screens) echo 5 ;;
    debug) echo 6 ;;
    app) echo 7 ;;
    *) echo -1 ;;
  esac
}

found=$(mktemp)
trap 'rm -f "$found"' EXIT
cd "$src" || exit 1
for file in $(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort); do
  own=${file%%/*}
  ownRank=$(rank "$own")
  grep -oE '^#include "[a-z]+/[A-Za-z0-9_./]+"' "$file" | sed 's/#include "//; s/"$//' | while read -r header; do
    folder=${header%%/*}
    r=$(rank "$folder")
    ((r > ownRank)) && echo "$file -> $header"
  done
done | sort -u >"$found"

status=0
new=$(comm -23 "$found" <(grep -v '^#' "$known" | sed '/^$/d' | sort -u))
gone=$(comm -13 "$found" <(grep -v '^#' "$known" | sed '/^$/d' | sort -u))
if [[ -n $new ]]; then
  echo "FAIL: includes of a higher folder (raise an event or call an interface the lower folder owns):"
  echo "$new"
  status=1
fi
if [[ -n $gone ]]; then
  echo "FAIL: no longer there, take them off $(basename "$known"):"
  echo "$gone"
  status=1
fi
[[ $status == 0 ]] && echo "ok: $(wc -l <"$found") known upward includes left"
exit $status
