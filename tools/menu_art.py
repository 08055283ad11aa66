#!/usr/bin/env python3
"""Writes the main menu's art under content/Art/Menu: the logo, the four tier backdrops, the lock,
the level markers, the upgrade icons and level pips, the badge, the button icons and the rating
stars. Flat shapes with the game's dark outline and two-tone shading. Run from anywhere; the
output is the same on every run."""
import math
import os
import random

OUTLINE = "#2a1f3d"
INK = "#fffaf0"
GOLD = "#ffc93c"
GOLD_SHADE = "#f08a1c"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Art", "Menu")


def write(name, w, h, body):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def stroke(d, colour, width, dx=0, dy=0, extra=""):
    move = f' transform="translate({dx} {dy})"' if dx or dy else ""
    return (f'  <path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"{move}{extra}/>\n')


# The logo's letters as stroke paths on a 1100 x 300 box: baseline 236, x-height 128, tops 56.
LETTERS = [
    "M52 236 V60 H104 A54 52 0 0 1 104 164 H52",          # P
    "M178 56 V236",                                          # l
    "M296 130 A52 53 0 1 1 295.9 130 Z",                     # o
    "M388 236 V132 M388 176 A46 46 0 0 1 480 176 V236",      # n
    "M530 56 V236 M606 128 L536 188 L612 236",               # k
    "M650 132 L680 236 L714 158 L748 236 L778 132",          # w
    "M820 132 V236",                                         # i
    "M930 142 C912 124 866 124 864 152 C862 180 934 178 934 208 C934 240 880 244 856 222",  # s
    "M976 186 H1064 A45 48 0 1 0 1046 222",                  # e
]
I_DOT = (820, 78)


def logo():
    body = ""
    # Outline (with a drop below it), the shade, then the lit face nudged up: two-tone strokes.
    layers = [(OUTLINE, 56, 0, 9), (OUTLINE, 56, 0, 0), (GOLD_SHADE, 40, 0, 0), (GOLD, 30, 0, -4)]
    for colour, width, dx, dy in layers:
        for d in LETTERS:
            body += stroke(d, colour, width, dx, dy)
        x, y = I_DOT
        r = width / 2 + 6
        body += f'  <circle cx="{x + dx}" cy="{y + dy}" r="{r}" fill="{colour}"/>\n'
    # A glint on the P and the o.
    body += stroke("M44 84 V116", "#ffffff", 8, extra=' stroke-opacity="0.7"')
    body += stroke("M262 152 A36 36 0 0 1 282 134", "#ffffff", 8, extra=' stroke-opacity="0.7"')
    write("Logo", 1100, 300, body)


# Tier backdrops: the gradient top and bottom, and the colour of the captured pieces over it.
TIERS = [
    ("#2d2460", "#130e26", "#8f7bff"),  # Normal: violet
    ("#154a52", "#0b1a22", "#5fe0c0"),  # Hard: teal
    ("#5a1f33", "#1c0b16", "#ff8a5c"),  # Expert: ember
    ("#4a3a10", "#140f06", "#ffd23f"),  # Master: gold
]


def backdrop(index, top, bottom, piece):
    rnd = random.Random(100 + index)
    body = (f'  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n'
            '  <rect width="1080" height="1920" fill="url(#g)"/>\n')
    # Captured pieces of a field: axis-parallel rounded blocks, faint, more of them lower down.
    for _ in range(26):
        w = rnd.choice([120, 160, 200, 240, 300])
        h = rnd.choice([100, 140, 180, 260])
        x = rnd.randrange(-80, 1080 - w // 2)
        y = rnd.randrange(-60, 1920 - h // 2)
        alpha = 0.05 + 0.07 * (y / 1920)
        body += f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="28" fill="{piece}" fill-opacity="{alpha:.3f}"/>\n'
    # Sparkles.
    for _ in range(24):
        x, y, s = rnd.randrange(40, 1040), rnd.randrange(40, 1880), rnd.choice([6, 9, 12])
        body += (f'  <path d="M{x} {y - s} L{x + s / 3:.1f} {y - s / 3:.1f} L{x + s} {y} L{x + s / 3:.1f} {y + s / 3:.1f} '
                 f'L{x} {y + s} L{x - s / 3:.1f} {y + s / 3:.1f} L{x - s} {y} L{x - s / 3:.1f} {y - s / 3:.1f} Z" '
                 f'fill="#ffffff" fill-opacity="0.22"/>\n')
    write(f"Backdrop{index}", 1080, 1920, body)


def lock():
    write("Lock", 190, 220,
          stroke("M50 104 V70 A45 45 0 0 1 140 70 V104", OUTLINE, 34) +
          stroke("M50 104 V70 A45 45 0 0 1 140 70 V104", "#c9c3dd", 20) +
          f'  <rect x="18" y="96" width="154" height="116" rx="26" fill="{GOLD_SHADE}" stroke="{OUTLINE}" stroke-width="8"/>\n'
          f'  <rect x="28" y="104" width="134" height="84" rx="20" fill="{GOLD}"/>\n'
          f'  <circle cx="95" cy="142" r="16" fill="{OUTLINE}"/>\n'
          f'  <path d="M88 150 L84 184 H106 L102 150 Z" fill="{OUTLINE}"/>\n')


def markers():
    kinds = {"Done": ("#5fd16a", "#2f9a47"), "Current": (GOLD, GOLD_SHADE), "Ahead": ("#4a4366", "#332d4a")}
    for name, (main, shade) in kinds.items():
        inner = ""
        if name == "Done":
            inner = stroke("M20 33 L29 42 L45 24", INK, 7)
        elif name == "Current":
            inner = f'  <circle cx="32" cy="32" r="9" fill="{OUTLINE}"/>\n'
        write(f"Marker{name}", 64, 64,
              f'  <circle cx="32" cy="34" r="27" fill="{shade}" stroke="{OUTLINE}" stroke-width="5"/>\n'
              f'  <circle cx="31" cy="31" r="21" fill="{main}"/>\n' + inner)
        crown = "M8 52 L10 18 L22 32 L32 12 L42 32 L54 18 L56 52 Z"
        write(f"MarkerBoss{name}", 64, 64,
              f'  <path d="{crown}" fill="{shade}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
              f'  <path d="M14 46 L15 28 L23 37 L32 21 L41 37 L49 28 L50 46 Z" fill="{main}"/>\n' +
              (f'  <circle cx="32" cy="40" r="5" fill="{OUTLINE}"/>\n' if name != "Ahead" else ""))


def upgrade_icons():
    # The runner with speed lines.
    write("UpgradeHero", 160, 160,
          stroke("M14 60 H44 M8 84 H40 M16 108 H46", INK, 8) +
          '  <ellipse cx="98" cy="88" rx="50" ry="47" fill="#f08a1c" stroke="#2a1f3d" stroke-width="6"/>\n'
          '  <ellipse cx="94" cy="82" rx="44" ry="40" fill="#ffc93c"/>\n'
          '  <ellipse cx="84" cy="78" rx="10" ry="13" fill="#ffffff" stroke="#2a1f3d" stroke-width="4"/>\n'
          '  <ellipse cx="110" cy="78" rx="10" ry="13" fill="#ffffff" stroke="#2a1f3d" stroke-width="4"/>\n'
          '  <circle cx="87" cy="80" r="5" fill="#2a1f3d"/><circle cx="113" cy="80" r="5" fill="#2a1f3d"/>\n'
          '  <path d="M88 104 Q98 110 108 104" fill="none" stroke="#2a1f3d" stroke-width="4" stroke-linecap="round"/>\n')
    # A pencil drawing a free line.
    write("UpgradeFreeStyle", 160, 160,
          stroke("M18 130 C40 96 60 140 80 110 C96 86 110 118 126 96", OUTLINE, 14) +
          stroke("M18 130 C40 96 60 140 80 110 C96 86 110 118 126 96", "#ff4f79", 7) +
          '  <path d="M96 30 L130 64 L78 116 L52 122 L58 96 Z" fill="#7cc6ff" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/>\n'
          '  <path d="M104 38 L122 56 L116 62 L98 44 Z" fill="#ffffff" fill-opacity="0.6"/>\n'
          '  <path d="M58 96 L78 116 L52 122 Z" fill="#ffe0b0" stroke="#2a1f3d" stroke-width="5" stroke-linejoin="round"/>\n')
    # The shield bubble with a star inside.
    star = star_path(80, 82, 30, 13)
    write("UpgradeShield", 160, 160,
          '  <circle cx="80" cy="80" r="66" fill="#8ff0ff" fill-opacity="0.35" stroke="#1b5e86" stroke-width="10"/>\n'
          '  <circle cx="80" cy="80" r="66" fill="none" stroke="#8ff0ff" stroke-width="5"/>\n'
          + stroke("M38 52 A52 52 0 0 1 80 28", "#ffffff", 7, extra=' stroke-opacity="0.85"') +
          f'  <path d="{star}" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n')
    # A snowflake on an icy ball: enemies slowed down.
    flake = ""
    for a in range(0, 180, 60):
        r = math.radians(a)
        dx, dy = 44 * math.cos(r), 44 * math.sin(r)
        flake += f"M{80 - dx:.1f} {80 - dy:.1f} L{80 + dx:.1f} {80 + dy:.1f} "
        for sgn in (-1, 1):
            bx, by = 80 + sgn * 28 * math.cos(r), 80 + sgn * 28 * math.sin(r)
            for turn in (-1, 1):
                t = r + turn * math.radians(45) + (math.pi if sgn < 0 else 0)
                flake += f"M{bx:.1f} {by:.1f} L{bx + 14 * math.cos(t):.1f} {by + 14 * math.sin(t):.1f} "
    write("UpgradeFreeze", 160, 160,
          '  <circle cx="82" cy="84" r="66" fill="#3a86d6" stroke="#2a1f3d" stroke-width="6"/>\n'
          '  <circle cx="78" cy="78" r="58" fill="#7cc6ff"/>\n' + stroke(flake, OUTLINE, 13) + stroke(flake, INK, 7))


def star_path(cx, cy, outer, inner, points=5):
    d = ""
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        d += ("M" if i == 0 else "L") + f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f} "
    return d + "Z"


def pips():
    write("PipOn", 56, 56,
          f'  <rect x="5" y="7" width="46" height="46" rx="12" fill="{GOLD_SHADE}" stroke="{OUTLINE}" stroke-width="5"/>\n'
          f'  <rect x="10" y="9" width="36" height="34" rx="9" fill="{GOLD}"/>\n'
          '  <rect x="15" y="13" width="14" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.7"/>\n')
    write("PipOff", 56, 56,
          f'  <rect x="5" y="7" width="46" height="46" rx="12" fill="#211a36" stroke="#6a6190" stroke-width="5"/>\n')


def badge():
    write("Badge", 60, 60,
          f'  <circle cx="30" cy="30" r="25" fill="#e8344e" stroke="{INK}" stroke-width="5"/>\n'
          f'  <rect x="26" y="14" width="8" height="21" rx="4" fill="{INK}"/>\n'
          f'  <circle cx="30" cy="43" r="4.5" fill="{INK}"/>\n')


def glyph(name, d, fill=None):
    """A light glyph with a dark rim, for the quiet buttons: `d` is stroked, `fill` shapes filled."""
    body = ""
    if fill:
        body += f'  <path d="{fill}" fill="{INK}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
    if d:
        body += stroke(d, OUTLINE, 16) + stroke(d, INK, 9)
    write(name, 96, 96, body)


def icons():
    glyph("IconUpgrades", "M48 74 V24 M28 42 L48 22 L68 42 M24 82 H72")
    glyph("IconAchievements", "M48 62 V76 M32 80 H64",
          "M26 16 H70 V36 C70 52 60 62 48 62 C36 62 26 52 26 36 Z M26 24 C12 24 12 44 28 46 M70 24 C84 24 84 44 68 46")
    glyph("IconShop", "M34 34 V26 A14 14 0 0 1 62 26 V34", "M18 34 H78 L72 82 H24 Z")
    glyph("IconRankings", None, "M10 58 H34 V84 H10 Z M36 30 H60 V84 H36 Z M62 46 H86 V84 H62 Z")
    glyph("IconQuit", "M44 48 H84 M70 34 L84 48 L70 62", "M14 14 H50 V30 H30 V66 H50 V82 H14 Z")
    glyph("IconNews", "M66 34 C76 40 76 56 66 62", "M14 38 H30 L58 18 V78 L30 58 H14 Z")
    glyph("IconCommunity", None,
          "M34 44 A14 14 0 1 1 34.1 44 Z M10 84 C10 60 58 60 58 84 Z M66 40 A11 11 0 1 1 66.1 40 Z M56 62 C66 54 88 58 88 80 H62")
    glyph("IconMail", "M16 30 L48 54 L80 30", "M12 24 H84 V74 H12 Z")
    glyph("IconCredits", None, star_path(48, 50, 38, 16))
    glyph("Back", "M74 48 H24 M44 26 L22 48 L44 70")
    glyph("ArrowLeft", "M60 18 L30 48 L60 78")
    glyph("ArrowRight", "M36 18 L66 48 L36 78")
    glyph("ArrowUp", "M18 62 L48 32 L78 62")
    glyph("ArrowDown", "M18 34 L48 64 L78 34")
    stars = "".join(f'  <path d="{star_path(56 + 102 * i, 76, 50, 21)}" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>\n'
                    for i in range(5))
    write("Stars", 520, 150, stars)


def main():
    logo()
    for i, (top, bottom, piece) in enumerate(TIERS):
        backdrop(i, top, bottom, piece)
    lock()
    markers()
    upgrade_icons()
    pips()
    badge()
    icons()


if __name__ == "__main__":
    main()
