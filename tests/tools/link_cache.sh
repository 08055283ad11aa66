#!/usr/bin/env bash
# scripts/link-cache serves a link from its cache only when every input is the same: a second
# clone (other folders, same contents) is served without linking; a changed object, a changed
# file in a preloaded folder or another option links again; a failed link caches nothing and
# keeps its exit code. The "compiler" here stands in for em++: it concatenates its inputs into
# the output and a side file, and counts its runs.
set -u
root=$1; out=$2/link_cache
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
export PLONK_LINK_CACHE=$out/cache
cat >"$out/fake-em++" <<'FAKE'
#!/usr/bin/env bash
[[ $1 == --version ]] && { echo "fake 1.0"; exit 0; }
echo run >>"$(dirname "$0")/runs"
o=""; inputs=()
while (($#)); do
  case $1 in
    -o) o=$2; shift ;;
    --preload-file) inputs+=("${2%@*}"/*); shift ;;
    --fail) exit 7 ;;
    -*) ;;
    *) inputs+=("$1") ;;
  esac
  shift
done
cat "${inputs[@]}" >"$o"; cat "${inputs[@]}" >"${o%.*}.data"
FAKE
chmod +x "$out/fake-em++"
runs() { [[ -f $out/runs ]] && wc -l <"$out/runs" || echo 0; }
clone() { # dir: a build folder with an object and a preloaded folder
  mkdir -p "$1/obj" "$1/stage" "$1/page"
  echo "object" >"$1/obj/main.o"; echo "data" >"$1/stage/a.txt"
}
link() { # dir [extra args]
  local d=$1; shift
  (cd "$d" && python3 "$root/scripts/link-cache" "$out/fake-em++" -O2 obj/main.o "$@" -o "$d/page/index.html" \
    --preload-file "$d/stage@/content") >/dev/null
}

clone "$out/one"; clone "$out/two"
link "$out/one" || fail "first link exited $?"
[[ $(runs) == 1 ]] || fail "the first link did not run the linker"
link "$out/two" || fail "second clone's link exited $?"
[[ $(runs) == 1 ]] || fail "a second clone with the same inputs linked again"
cmp -s "$out/one/page/index.html" "$out/two/page/index.html" && cmp -s "$out/one/page/index.data" "$out/two/page/index.data" ||
  fail "the cached page differs from the linked one"

echo "object 2" >"$out/two/obj/main.o"; link "$out/two"
[[ $(runs) == 2 ]] || fail "a changed object was served from the cache"
echo "data 2" >"$out/two/stage/a.txt"; link "$out/two"
[[ $(runs) == 3 ]] || fail "a changed preloaded file was served from the cache"
link "$out/two" -sOTHER=1
[[ $(runs) == 4 ]] || fail "another option was served from the cache"

before=$(ls "$PLONK_LINK_CACHE" | wc -l)
link "$out/two" --fail; rc=$?
[[ $rc == 7 ]] || fail "a failed link exited $rc, not the linker's 7"
[[ $(ls "$PLONK_LINK_CACHE" | wc -l) == "$before" ]] || fail "a failed link left something in the cache"
echo ok
