#!/usr/bin/env python3
"""The files of the browser build's preloaded data and of its fetched fonts.

--stage DIR gets content/ (the game's content, its sounds as Ogg Vorbis, about a sixth of the
WAV size; the game finds either) and fonts/ (the page preloads them as /content and as
/usr/share/fonts, where the renderer looks for its faces).

The fonts are cut down to what the game draws. The Latin, Arabic and Thai faces go to DIR/fonts at
their Debian paths: the Latin face keeps whole Latin,
Greek, Cyrillic and the punctuation blocks, since any of those can come from a downloaded
translation table; the Arabic and Thai faces are small and stay whole.

--lazy DIR gets one file per CJK language (NotoSansCJK-ja.otf, -ko, -zh, -zh-TW): the face of that
language from the collection, with only the characters the game's own texts use (the translation
table and the other CSV and JSON files of content/Data) plus kana, CJK punctuation and full-width
forms. The page fetches such a file only when its language is chosen.

What takes long (encoding a sound, cutting a face) is kept in a cache folder ($PLONK_WEB_CACHE,
else ~/.cache/plonkwise/web-stage) under the hash of its inputs and of this script, so a fresh
clone's build stages in a moment.
"""
import argparse
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
CJK = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
# Face index in the collection for each language, as the desktop renderer opens them.
CJK_FACES = {"ja": 0, "ko": 1, "zh": 2, "zh-TW": 3}

LATIN_RANGES = [(0x20, 0x24F), (0x300, 0x36F), (0x370, 0x3FF), (0x400, 0x52F), (0x1E00, 0x1EFF),
                (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x214F), (0x2190, 0x21FF), (0x25A0, 0x25FF)]
CJK_EXTRA_RANGES = [(0x20, 0x7E), (0x3000, 0x30FF), (0xFF00, 0xFFEF)]


CACHE = pathlib.Path(os.environ.get("PLONK_WEB_CACHE") or pathlib.Path.home() / ".cache" / "plonkwise" / "web-stage")
SCRIPT_HASH = hashlib.sha256(pathlib.Path(__file__).read_bytes()).hexdigest()


def cached(target: pathlib.Path, inputs, make):
    """Writes `target` with make(target), or copies it from the cache when the same `inputs`
    (bytes or text) made it before. A cache that cannot be written is only skipped."""
    key = hashlib.sha256(SCRIPT_HASH.encode())
    for part in inputs:
        key.update(part if isinstance(part, bytes) else str(part).encode())
        key.update(b"\0")
    kept = CACHE / key.hexdigest()
    target.parent.mkdir(parents=True, exist_ok=True)
    if kept.is_file():
        shutil.copyfile(kept, target)
        return
    make(target)
    try:
        CACHE.mkdir(parents=True, exist_ok=True)
        partial = kept.with_suffix(f".{os.getpid()}.part")
        shutil.copyfile(target, partial)
        os.replace(partial, kept)
    except OSError as error:
        print(f"web_content: not cached ({error})", file=sys.stderr)


def file_stamp(path: pathlib.Path):
    """What identifies an installed file without reading it (the font collections are large)."""
    st = path.stat()
    return f"{path}:{st.st_size}:{st.st_mtime_ns}"


def code_points(ranges):
    return {c for lo, hi in ranges for c in range(lo, hi + 1)}


def game_text_characters(content: pathlib.Path):
    chars = set()
    for path in sorted((content / "Data").glob("*.csv")) + sorted((content / "Data").rglob("*.json")):
        chars.update(ord(c) for c in path.read_text(encoding="utf-8", errors="replace"))
    return chars


def cut(source: pathlib.Path, target: pathlib.Path, unicodes, font_number=0):
    wanted = sorted(unicodes)
    cached(target, ["cut", file_stamp(source), font_number, ",".join(map(str, wanted))],
           lambda out: cut_now(source, out, wanted, font_number))


def cut_now(source: pathlib.Path, target: pathlib.Path, unicodes, font_number):
    options = subset.Options()
    options.font_number = font_number
    options.layout_features = ["*"]  # shaping (ligatures, locale forms) stays as the face has it
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # drawn with FreeType's auto-hinter off: the hints only add bytes
    options.desubroutinize = False
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    target.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(target), options)


def stage_content(content: pathlib.Path, target: pathlib.Path):
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(content, target, ignore=shutil.ignore_patterns("*.md"))
    for wav in sorted(target.glob("Sounds/*.wav")):
        cached(wav.with_suffix(".ogg"), ["oggenc 3", wav.read_bytes()],
               lambda out: subprocess.run(["oggenc", "--quiet", "--quality", "3", "-o", str(out), str(wav)], check=True))
        wav.unlink()
    # The music tracks run for minutes: in the page they are encoded again at Vorbis's lowest
    # quality (about 45 kbit/s stereo), a third of their size, which a phone's speaker hardly tells
    # apart. The desktop build keeps them as they are.
    for music in sorted(target.glob("Sounds/Music_*.ogg")):
        cached(music, ["music -1", music.read_bytes()], lambda out: encode_again(music, out))


def encode_again(music: pathlib.Path, out: pathlib.Path):
    decoded = music.with_suffix(".wav")
    subprocess.run(["oggdec", "--quiet", "-o", str(decoded), str(music)], check=True)
    subprocess.run(["oggenc", "--quiet", "--quality", "-1", "-o", str(out), str(decoded)], check=True)
    decoded.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, type=pathlib.Path)
    parser.add_argument("--stage", required=True, type=pathlib.Path)
    parser.add_argument("--lazy", required=True, type=pathlib.Path)
    args = parser.parse_args()

    stage_content(args.content, args.stage / "content")
    texts = game_text_characters(args.content)
    args.preload = args.stage / "fonts"
    if args.preload.exists():
        shutil.rmtree(args.preload)
    preload_noto = args.preload / "truetype" / "noto"
    latin = NOTO / "NotoSans-Regular.ttf"
    if latin.exists():
        cut(latin, preload_noto / latin.name, code_points(LATIN_RANGES) | {c for c in texts if c < 0x2E80})
    else:
        # The renderer falls back on DejaVu when Noto is missing; so does the page.
        target = args.preload / "truetype" / "dejavu" / DEJAVU.name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(DEJAVU, target)
    for name in ("NotoSansArabic-Regular.ttf", "NotoSansThai-Regular.ttf"):
        if (NOTO / name).exists():
            preload_noto.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(NOTO / name, preload_noto / name)

    if CJK.exists():
        wanted = {c for c in texts if c >= 0x2E80} | code_points(CJK_EXTRA_RANGES)
        for language, index in CJK_FACES.items():
            cut(CJK, args.lazy / f"NotoSansCJK-{language}.otf", wanted, font_number=index)
    else:
        print("web_content: no CJK collection installed; Chinese, Japanese and Korean will show boxes", file=sys.stderr)

    sounds = sum(p.stat().st_size for p in (args.stage / "content").glob("Sounds/*"))
    print(f"web_content: sounds {sounds // 1024} KB")
    for path in sorted(args.preload.rglob("*")) + sorted(args.lazy.glob("*")):
        if path.is_file():
            print(f"web_content: {path.name}: {path.stat().st_size // 1024} KB")


if __name__ == "__main__":
    main()
