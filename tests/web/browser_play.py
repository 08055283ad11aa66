#!/usr/bin/env python3
"""The browser build played in headless Chromium with a phone's screen and touch, over the
DevTools protocol.

    tests/web/browser_play.py --dir build/web [--keep DIR]

The page is served by scripts/serve-web on a free port, with the game's trace on the console.
First visit: the first frame comes, the first level loads, the sound waits for a gesture; a tap
passes the first tutorial box and starts the sound, a swipe through the protocol starts a move, the
screenshot shows the level filling its canvas on a screen of density 2, and a translation table
downloaded through the browser's fetch is used while one over the size limit is refused. After a
reload the store read back from the browser's storage holds the progress saved before it (the
tutorial seen), and the game does not show that tutorial again. A fresh visit in Japanese fetches
the Japanese face, which is not in the preloaded data, and draws with it. In a desktop window the
canvas is letterboxed, Return passes the tutorial box and a mouse drag starts a move. Prints the
page's transfer size and time to first frame. Chromium draws without a GPU (the game draws in
software and shows its frames on a 2D canvas), so no GL emulation runs.
"""
import argparse
import base64
import json
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from devtools import Browser  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
# A phone in portrait: 412 x 915 CSS pixels at twice the density.
PHONE = dict(width=412, height=915, deviceScaleFactor=2, mobile=True)
TUTORIAL_TEXT = "This is you! Tap to go on"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def decode_png(png):
    """The rows of an 8-bit RGB(A) PNG (what Chromium's screenshots are): (width, channels, rows)."""
    check(png[:8] == b"\x89PNG\r\n\x1a\n", "screenshot is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        data = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", data[:10])
            check(depth == 8 and colour_type in (2, 6), f"unexpected PNG format {depth}/{colour_type}")
            channels = 3 if colour_type == 2 else 4
        elif kind == b"IDAT":
            idat += data
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, channels, rows


def screenshot_colours(image, box):
    """Distinct colours in `box` (left, top, right, bottom in image pixels) of a decoded
    screenshot, the share of the commonest one and the share of black. Every fourth pixel of
    every fourth row is plenty for a count."""
    width, channels, rows = image
    left, top, right, bottom = (max(0, int(v)) for v in box)
    counts = {}
    for line in rows[top:min(bottom, len(rows)):4]:
        for x in range(left * channels, min(right, width) * channels, channels * 4):
            key = bytes(line[x:x + 3])
            counts[key] = counts.get(key, 0) + 1
    total = max(1, sum(counts.values()))
    return len(counts), max(counts.values(), default=0) / total, counts.get(b"\0\0\0", 0) / total


class Page:
    """The game's page in the browser: console lines, its trace and its network use."""

    def __init__(self, browser, base_url):
        self.b = browser
        self.base = base_url
        self.seen = 0  # events already read
        self.console = []
        self.all_console = []  # every visit's
        self.trace = []
        self.transfer = {}  # request id -> (url, encoded bytes)
        self.urls = {}
        self.metrics = (PHONE["width"], PHONE["height"])
        self.current = True

    def open(self, args=(), reload=False):
        # What the previous document logged, or still logs, is not this visit's: console lines
        # count from the moment the old document's contexts are gone.
        self.read_events()
        self.current = False
        self.console.clear()
        self.trace.clear()
        self.transfer.clear()
        if reload:
            self.b.call("Page.reload", ignoreCache=True)
        else:
            query = "&".join("arg=" + a.replace("&", "%26").replace("=", "%3D") for a in args)
            result = self.b.call("Page.navigate", url=f"{self.base}/?{query}")
            check("errorText" not in result, f"navigation failed: {result}")
        self.started = time.time()

    def forget_storage(self):
        """Leaves the page, then clears the origin's storage: a page still holding its database
        open would hold up the deletion, and the next visit's start with it."""
        self.b.call("Page.navigate", url="about:blank")
        self.b.pump(0.3)
        self.b.call("Storage.clearDataForOrigin", origin=self.base, storageTypes="all")

    def read_events(self):
        for e in self.b.events[self.seen:]:
            method, params = e["method"], e["params"]
            if method == "Runtime.executionContextsCleared":
                self.current = True
            elif method == "Runtime.consoleAPICalled" and self.current:
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                self.console.append(text)
                self.all_console.append(text)
                if text.startswith('{"frame"'):
                    self.trace.append(json.loads(text))
            elif method == "Runtime.exceptionThrown" and self.current:
                self.console.append("EXCEPTION " + json.dumps(params["exceptionDetails"])[:500])
            elif method == "Network.requestWillBeSent":
                self.urls[params["requestId"]] = params["request"]["url"]
            elif method == "Network.loadingFinished":
                self.transfer[params["requestId"]] = (self.urls.get(params["requestId"], "?"), params["encodedDataLength"])
        self.seen = len(self.b.events)

    def wait_for(self, what, predicate, timeout=30):
        deadline = time.time() + timeout
        while True:
            self.read_events()
            for item in self.trace + self.console:
                if predicate(item):
                    return item
            if time.time() > deadline:
                raise Failure(f"{what}: not seen within {timeout} s; console ends with:\n  " + "\n  ".join(self.console[-15:]))
            self.b.pump(0.1)

    def event(self, name, **fields):
        return lambda item: isinstance(item, dict) and item.get("event") == name and all(item.get(k) == v for k, v in fields.items())

    def events(self, name, **fields):
        self.read_events()
        return [t for t in self.trace if self.event(name, **fields)(t)]

    def canvas_point(self, x, y):
        """Page coordinates (CSS pixels) of a point of the game's 1080 x 1920 canvas."""
        w, h = self.metrics
        scale = min(w / 1080, h / 1920)
        return (w - 1080 * scale) / 2 + x * scale, (h - 1920 * scale) / 2 + y * scale

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [dict(x=x, y=y, id=0, radiusX=4, radiusY=4, force=1)]
        self.b.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.b.pump(0.08)
        self.touch("touchEnd")

    def swipe(self, x, y, dx, dy, steps=6):
        self.touch("touchStart", x, y)
        for i in range(1, steps + 1):
            self.b.pump(0.03)
            self.touch("touchMove", x + dx * i / steps, y + dy * i / steps)
        self.b.pump(0.03)
        self.touch("touchEnd")

    def audio_state(self):
        return self.b.evaluate("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")

    def screenshot(self, path):
        """Saves what the page shows; returns the colours where the canvas is drawn (see
        screenshot_colours)."""
        png = base64.b64decode(self.b.call("Page.captureScreenshot", format="png")["data"])
        path.write_bytes(png)
        image = decode_png(png)
        # The screenshot has the screen's pixels, the metrics are page units.
        density = image[0] / self.metrics[0]
        (left, top), (right, bottom) = self.canvas_point(0, 0), self.canvas_point(1080, 1920)
        return screenshot_colours(image, (left * density, top * density, right * density, bottom * density))


def first_visit(page, out, net_url):
    # Straight into the first level (the menus before it are played by the desktop tests).
    page.open(["--play", "0:1:1", "--trace", "/dev/stdout", "--seed", "7", "--set", f"translationTableUrl={net_url}/translations.csv"])
    first = page.wait_for("first frame", lambda s: isinstance(s, str) and s.startswith("plonkwise: first frame after"))
    first_frame_ms = int(re.search(r"after (\d+) ms", first).group(1))
    page.wait_for("the first level", page.event("level_loaded", tier=0, episode=1, level=1))
    page.wait_for("the downloaded translations", lambda s: isinstance(s, str) and "Using loaded translations string from " + net_url in s)
    check(page.audio_state() == "suspended", f"sound should wait for a gesture, the context is {page.audio_state()}")
    page.wait_for("the first tutorial box", page.event("screen_shown", screen="Tutorial"), timeout=20)

    # Transfer size of the page as loaded (compressed bytes on the wire), before anything is
    # fetched on demand.
    page.read_events()
    transfer = sum(n for url, n in page.transfer.values() if not url.startswith(net_url))

    page.tap(*page.canvas_point(540, 960))
    page.wait_for("the tutorial box passed by a tap", page.event("screen_closed", screen="Tutorial"))
    page.wait_for("sound started by the tap", lambda s: s == "plonkwise: sound started", timeout=10)
    check(page.audio_state() == "running", f"sound should run after the tap, the context is {page.audio_state()}")

    page.swipe(*page.canvas_point(540, 1500), 0, -60)
    move = page.wait_for("a move started by the swipe", page.event("move_started"), timeout=10)
    page.b.pump(0.5)
    colours, commonest, black = page.screenshot(out / "level.png")
    check(colours >= 30 and commonest < 0.9, f"the level's screenshot looks blank ({colours} colours, commonest {commonest:.0%})")
    check(black < 0.02, f"{black:.0%} of the canvas is black on a screen of density {PHONE['deviceScaleFactor']}: "
                        "the game does not fill its canvas")

    saved = page.events("progress_saved", reason="tutorial_seen")
    check(saved, "the tutorial seen was not saved")
    deadline = time.time() + 10
    while '"seenTutorial":1' not in (page.b.evaluate("Module.storedPreferences()") or "") or page.b.evaluate("Module.storagePersisted || 0") < 1:
        check(time.time() < deadline, "the preferences never reached the browser's storage")
        page.b.pump(0.2)
    return first_frame_ms, transfer, move


def size_refused(page, net_url):
    page.forget_storage()
    page.open(["--trace", "/dev/stdout", "--set", f"translationTableUrl={net_url}/translations.csv", "--set", "maxDownloadBytes=2048"])
    line = page.wait_for("the refused download", lambda s: isinstance(s, str) and "Failed loading translations strings" in s)
    check("body exceeds 2048 bytes" in line, f"the refusal should name the size limit: {line}")


def reload_keeps_store(page):
    page.open(reload=True)
    page.wait_for("first frame after the reload", lambda s: isinstance(s, str) and s.startswith("plonkwise: first frame after"))
    stored = page.b.evaluate("Module.storedAtStart") or ""
    check("SAVE_DATA" in stored, "after the reload the store read back from the browser has no progress")
    check('"seenTutorial":1' in stored, "after the reload the stored progress lacks the tutorial seen")
    page.wait_for("the first level after the reload", page.event("level_loaded", tier=0, episode=1, level=1))
    page.wait_for("the start banner closed", page.event("screen_closed", screen="GetReady"), timeout=20)
    page.b.pump(1.5)
    check(not page.events("screen_shown", screen="Tutorial"), "the tutorial seen before the reload is shown again")


def japanese_visit(page, out):
    page.forget_storage()
    # navigator.languages, which SDL reports as the device's languages, follows Accept-Language.
    user_agent = page.b.evaluate("navigator.userAgent")
    page.b.call("Emulation.setUserAgentOverride", userAgent=user_agent, acceptLanguage="ja-JP,ja")
    page.open(["--play", "0:1:1", "--trace", "/dev/stdout"])
    page.wait_for("the Japanese face fetched", lambda s: isinstance(s, str) and s.startswith("Fetched fonts/NotoSansCJK-ja.otf"))
    page.wait_for("the first level in Japanese", page.event("screen_shown", screen="GetReady"))
    page.b.pump(1.0)
    colours, _, black = page.screenshot(out / "japanese.png")
    check(colours >= 30 and black < 0.02, f"the Japanese screenshot looks blank ({colours} colours, {black:.0%} black)")
    page.read_events()
    check(not [s for s in page.console if "Font not found" in s], "a face was not found")


def desktop_visit(page, out):
    """A desktop window, wider than tall: the canvas is letterboxed, the keyboard passes the
    tutorial box and a mouse drag starts a move."""
    page.forget_storage()
    page.b.call("Emulation.setUserAgentOverride", userAgent=page.b.evaluate("navigator.userAgent"), acceptLanguage="en-GB,en")
    page.b.call("Emulation.setTouchEmulationEnabled", enabled=False)
    page.b.call("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=1, mobile=False)
    page.metrics = (1280, 800)
    page.open(["--play", "0:1:1", "--trace", "/dev/stdout"])
    page.wait_for("the first tutorial box on the desktop", page.event("screen_shown", screen="Tutorial"), timeout=30)
    page.b.pump(0.3)
    page.b.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)
    page.b.pump(0.1)
    page.b.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)
    page.wait_for("the tutorial box passed by Return", page.event("screen_closed", screen="Tutorial"))
    x, y = page.canvas_point(540, 1500)
    page.b.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    for i in range(1, 7):
        page.b.pump(0.03)
        page.b.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y - 10 * i, button="left", buttons=1)
    page.b.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y - 60, button="left", clickCount=1)
    page.wait_for("a move started by a mouse drag", page.event("move_started"), timeout=10)
    colours, _, black = page.screenshot(out / "desktop.png")
    check(colours >= 30 and black < 0.02, f"the desktop screenshot looks blank ({colours} colours, {black:.0%} black)")
    left, _ = page.canvas_point(0, 0)
    check(left > 100, f"the canvas should be letterboxed in a wide window (left edge at {left:.0f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=str(ROOT / "build" / "web"))
    parser.add_argument("--keep", help="folder for the screenshots (default: a temporary one)")
    args = parser.parse_args()
    out = pathlib.Path(args.keep or tempfile.mkdtemp(prefix="plonk-web-test-"))
    out.mkdir(parents=True, exist_ok=True)

    # A translation table that differs from the packaged one in the tutorial's first text.
    net = out / "net"
    net.mkdir(exist_ok=True)
    table = (ROOT / "content" / "Data" / "translations.csv").read_text(encoding="utf-8")
    check(TUTORIAL_TEXT in table, "the packaged table's tutorial text changed; update the test")
    (net / "translations.csv").write_text(table.replace(TUTORIAL_TEXT, "Fetched by the browser! Tap"), encoding="utf-8")

    port_file = out / "port"
    port_file.unlink(missing_ok=True)
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts" / "serve-web"), "--port", "0", "--port-file", str(port_file),
                               "--dir", args.dir, "--mount", f"/net={net}"], env={"SERVE_WEB_QUIET": "1", "PATH": "/usr/bin:/bin"})
    browser = page = None
    passed = False
    started = time.time()
    try:
        deadline = time.time() + 20
        while not port_file.exists() or not port_file.read_text().strip():
            check(server.poll() is None and time.time() < deadline, "serve-web did not start")
            time.sleep(0.05)
        base = f"http://127.0.0.1:{int(port_file.read_text())}"
        browser = Browser()
        for domain in ("Runtime", "Page", "Network"):
            browser.call(f"{domain}.enable")
        browser.call("Emulation.setDeviceMetricsOverride", **PHONE)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page = Page(browser, base)

        first_frame_ms, transfer, move = first_visit(page, out, f"{base}/net")
        print(f"browser: first level by touch: move started at ({move['x']}, {move['y']}); "
              f"first frame after {first_frame_ms} ms; {transfer / 1e6:.2f} MB transferred")
        reload_keeps_store(page)
        print("browser: after a reload the saved progress is there and the tutorial is not shown again")
        size_refused(page, f"{base}/net")
        print("browser: a download over the size limit is refused")
        japanese_visit(page, out)
        print("browser: in Japanese the face is fetched when chosen and drawn")
        desktop_visit(page, out)
        print("browser: in a desktop window the canvas is letterboxed; Return and a mouse drag play")
        problems = [line for line in page.all_console if line.startswith(("[error]", "[warning]", "EXCEPTION"))
                    and "body exceeds 2048 bytes" not in line]
        check(not problems, "the page logged problems:\n  " + "\n  ".join(problems[:20]))
        print(f"browser: ok in {time.time() - started:.0f} s" + (f" (screenshots in {out})" if args.keep else ""))
        passed = True
        return 0
    except Failure as e:
        print(f"browser: FAIL: {e}\n(screenshots and files in {out})")
        return 1
    finally:
        if page:
            (out / "console.txt").write_text("\n".join(page.all_console) + "\n", encoding="utf-8")
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        if passed and not args.keep:
            shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
