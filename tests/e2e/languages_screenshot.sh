#!/usr/bin/env bash
# Every language of the packaged table renders: the languages scene runs headless, its screenshot
# is not blank and no text asked for a glyph that no font has (which would show as a box).
set -u
game=$1; check=$2; out=$3/languages
mkdir -p "$out"
rm -f "$out/prefs.db" "$out/log.txt"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --frames 5 --scene Languages --prefs "$out/prefs.db" \
  --log "$out/log.txt" --screenshot "$out/languages.png" || fail "languages run exited $?"
"$check" "$out/languages.png" --min-colours 40 || fail "languages screenshot looks blank"
grep -q "No font has a glyph" "$out/log.txt" && fail "missing glyphs: $(grep 'No font has a glyph' "$out/log.txt" | head -3)"
grep -q "Font not found\|No font set" "$out/log.txt" && fail "a language's font is missing"
grep -q "Image not found" "$out/log.txt" && fail "a flag is missing"
echo "ok"
