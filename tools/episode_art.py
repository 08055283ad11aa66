#!/usr/bin/env python3
"""Writes content/Art/Episodes/episode_N.svg and episode_N_boss.svg, the pictures a level reveals.

Flat vector scenes at the field's size (900 x 1350, y down as in SVG): a sky of flat bands, a
horizon, the episode's objects and a few round critters; the boss picture is the same place at
its most dramatic, with the boss in it. The higher tiers see the same places again in their own
light (TIER_LOOKS): at night, in a storm, in ruins; each is the episode's scene recoloured, with
the tier's own things drawn over it (stars and fireflies, rain and lightning, broken columns and
vines), written as episode_N_T.svg and episode_N_T_boss.svg. Only shapes the game's rasteriser draws well are used:
paths, circles, ellipses, rects and polygons with solid fills and strokes (no gradients, no
filters). Outlined groups are drawn twice, stroked then filled, so overlapping parts read as one
outlined shape. Run the script again after editing a scene."""
import math
import os

W, H = 900, 1350
INK = "#2b1d3a"
OUT = 6


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(fill, stroke, sw, extra):
    s = f' fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke if isinstance(stroke, str) else INK}" stroke-width="{fmt(sw)}" stroke-linejoin="round"'
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, fill, stroke=True, sw=OUT, rx=0, extra=""):
    r = f' rx="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r}{attrs(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill, stroke=True, sw=OUT, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=True, sw=OUT, extra=""):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{attrs(fill, stroke, sw, extra)}/>'


def path(d, fill, stroke=True, sw=OUT, extra=""):
    return f'<path d="{d}"{attrs(fill, stroke, sw, extra)}/>'


def poly(points, fill, stroke=True, sw=OUT, extra=""):
    pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return f'<polygon points="{pts}"{attrs(fill, stroke, sw, extra)}/>'


def line(d, colour=INK, sw=OUT):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(sw)}" stroke-linecap="round" stroke-linejoin="round"/>'


def blob_group(circles, fill, shade=None):
    """Overlapping circles drawn as one outlined shape; `shade` adds a lower darker band."""
    out = [circle(x, y, r, fill) for x, y, r in circles]
    out += [circle(x, y, r - 0.5, fill, stroke=False) for x, y, r in circles]
    if shade:
        out += [ellipse(x + r * 0.1, y + r * 0.45, r * 0.75, r * 0.35, shade, stroke=False) for x, y, r in circles]
    return out


def sky(bands):
    """Flat bands from the top: [(colour, height)], the last one fills to the bottom."""
    out, y = [], 0
    for colour, h in bands:
        out.append(rect(0, y, W, H - y, colour, stroke=False))
        y += h
    return out


def cloud(x, y, s, fill="#ffffff", shade="#dfe9f5"):
    c = [(x, y, 38 * s), (x + 45 * s, y - 20 * s, 48 * s), (x + 95 * s, y, 36 * s), (x + 45 * s, y + 12 * s, 40 * s)]
    return blob_group(c, fill, shade)


def hill(y, amp, phase, fill, waves=2.0, top_shade=None):
    """A rolling band from height y down to the bottom of the picture."""
    pts = []
    for i in range(0, 31):
        x = W * i / 30
        pts.append((x, y + amp * math.sin(phase + waves * math.pi * i / 30)))
    d = "M-10 " + fmt(pts[0][1]) + " " + " ".join(f"L{fmt(x)} {fmt(v)}" for x, v in pts) + f" L{W + 10} {H + 10} L-10 {H + 10} Z"
    out = [path(d, fill)]
    if top_shade:
        d2 = "M-10 " + fmt(pts[0][1] + 4) + " " + " ".join(f"L{fmt(x)} {fmt(v + 4)}" for x, v in pts) + " " + \
             " ".join(f"L{fmt(x)} {fmt(v + 22)}" for x, v in reversed(pts)) + " Z"
        out.append(path(d2, top_shade, stroke=False))
    return out


def critter(cx, cy, r, body, shade, mood="happy", eyes=2, look=0.0):
    """A round character with big eyes: happy, scared or angry (brows down, teeth)."""
    out = [ellipse(cx, cy, r, r * 0.88, body)]
    out.append(ellipse(cx + r * 0.12, cy + r * 0.38, r * 0.72, r * 0.4, shade, stroke=False))
    out.append(ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.16, r * 0.1, "#ffffff", stroke=False, extra='opacity="0.6"'))
    er = r * (0.24 if eyes == 2 else 0.3)
    xs = [cx - r * 0.34, cx + r * 0.34] if eyes == 2 else [cx]
    ey = cy - r * 0.15
    for ex in xs:
        out.append(ellipse(ex, ey, er, er * 1.2, "#ffffff", sw=OUT * 0.8))
        out.append(circle(ex + er * (0.3 + look), ey + er * 0.2, er * 0.5, INK, stroke=False))
        out.append(circle(ex + er * (0.1 + look), ey - er * 0.1, er * 0.18, "#ffffff", stroke=False))
    m = cy + r * 0.42
    if mood == "happy":
        out.append(line(f"M{fmt(cx - r * 0.25)} {fmt(m)} Q{fmt(cx)} {fmt(m + r * 0.25)} {fmt(cx + r * 0.25)} {fmt(m)}", sw=OUT * 0.8))
    elif mood == "scared":
        out.append(ellipse(cx, m + r * 0.05, r * 0.12, r * 0.15, INK, stroke=False))
    else:
        for ex, s in ((xs[0], 1), (xs[-1], -1)):
            out.append(line(f"M{fmt(ex - s * er * 1.1)} {fmt(ey - er * 1.6)} L{fmt(ex + s * er * 0.8)} {fmt(ey - er * 0.9)}", sw=OUT * 1.3))
        w = r * 0.4
        out.append(path(f"M{fmt(cx - w)} {fmt(m - r * 0.05)} Q{fmt(cx)} {fmt(m + r * 0.3)} {fmt(cx + w)} {fmt(m - r * 0.05)} Z",
                        "#ffffff", sw=OUT * 0.8))
        out.append(line(f"M{fmt(cx - w * 0.5)} {fmt(m)} L{fmt(cx - w * 0.35)} {fmt(m + r * 0.12)} L{fmt(cx - w * 0.1)} {fmt(m + 2)}"
                        f" L{fmt(cx + w * 0.15)} {fmt(m + r * 0.14)} L{fmt(cx + w * 0.45)} {fmt(m)}", sw=OUT * 0.5))
    return out


def tree(x, y, h, crown="#3e9b48", light="#57b95c", trunk="#8a5a3b"):
    out = [rect(x - h * 0.08, y - h * 0.55, h * 0.16, h * 0.55, trunk)]
    r = h * 0.3
    out += blob_group([(x, y - h * 0.7, r), (x - r * 0.7, y - h * 0.55, r * 0.75), (x + r * 0.7, y - h * 0.55, r * 0.75)], crown)
    out.append(circle(x - r * 0.3, y - h * 0.78, r * 0.4, light, stroke=False))
    return out


def pine(x, y, h, fill="#1f6b45", light="#2e8a57", trunk="#6b4128"):
    out = [rect(x - h * 0.05, y - h * 0.2, h * 0.1, h * 0.2, trunk)]
    for i, (top, half) in enumerate(((0.2, 0.34), (0.45, 0.27), (0.7, 0.2))):
        ty, by = y - h * (top + 0.35), y - h * top
        out.append(poly([(x, ty - h * 0.05), (x + h * half, by), (x - h * half, by)], fill))
        out.append(poly([(x, ty), (x - h * half * 0.8, by - 4), (x - h * half * 0.2, by - 4)], light, stroke=False))
    return out


def star(cx, cy, r1, r2, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + 180.0 * i / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sun(cx, cy, r, fill="#ffd84a", halo="#fff2a8", rays=True):
    out = [circle(cx, cy, r * 1.38, halo, stroke=False)]
    if rays:
        for i in range(12):
            a = math.radians(i * 30 + 15)
            out.append(line(f"M{fmt(cx + r * 1.15 * math.cos(a))} {fmt(cy + r * 1.15 * math.sin(a))} "
                            f"L{fmt(cx + r * 1.35 * math.cos(a))} {fmt(cy + r * 1.35 * math.sin(a))}", "#ffc93a", 8))
    out.append(circle(cx, cy, r, fill))
    return out


def rain(x0, x1, y0, y1, colour, n, seed):
    out = []
    for i in range(n):
        x = x0 + (x1 - x0) * ((i * 37 + seed * 11) % 97) / 97
        y = y0 + (y1 - y0) * ((i * 53 + seed * 7) % 89) / 89
        out.append(line(f"M{fmt(x)} {fmt(y)} l-10 30", colour, 4))
    return out


def flowers(points):
    out = []
    for x, y, c in points:
        out.append(line(f"M{x} {y + 12} l0 26", "#2f7a2a", 5))
        out += [circle(x + 11 * math.cos(a), y + 11 * math.sin(a), 9, c, sw=3) for a in (0, 1.26, 2.51, 3.77, 5.03)]
        out.append(circle(x, y, 8, "#ffd84a", sw=3))
    return out


# --- episode 1: meadow -------------------------------------------------------------------------------------------

def meadow(boss):
    if not boss:
        out = sky([("#6ec6ff", 300), ("#8fd5ff", 220), ("#b4e5ff", 200), ("#d8f3ff", 0)])
        # The sun stays at (700, 220), solid in its middle: a field check samples it there.
        out += sun(700, 220, 80)
        out += cloud(90, 250, 1.0) + cloud(440, 420, 0.8) + cloud(250, 130, 0.6)
    else:
        out = sky([("#3b2d5c", 280), ("#4b3a70", 220), ("#5e4a82", 200), ("#7a5d8f", 0)])
        out += [circle(700, 220, 90, "#d7d0f0", stroke=False), circle(730, 200, 80, "#3b2d5c", stroke=False)]
        out += cloud(60, 230, 1.2, "#6d6592", "#574f7c") + cloud(430, 380, 1.0, "#6d6592", "#574f7c")
        out.append(poly([(560, 420), (520, 520), (560, 515), (525, 620), (600, 500), (562, 505), (600, 420)], "#ffe066", sw=4))
        out += rain(0, W, 300, 700, "#8d86b8", 40, 1)
    far, near, deep = ("#8fd16a", "#4fa33a", "#3f8c33") if not boss else ("#5b8a55", "#3d6b3e", "#2f5732")
    out += hill(730, 40, 0.3, far, 1.6, "#a5de80" if not boss else "#6c9a63")
    # cottage and fence on the far hill
    roof = "#d9534f" if not boss else "#8e3b4a"
    out += [rect(560, 680, 200, 150, "#f5e1c0" if not boss else "#b8a58f"), poly([(540, 690), (660, 590), (780, 690)], roof),
            rect(630, 740, 50, 90, "#8a5a3b"), rect(580, 720, 36, 36, "#9fdcff" if not boss else "#ffd86b"),
            rect(705, 720, 36, 36, "#9fdcff" if not boss else "#ffd86b"), rect(700, 600, 26, 50, "#b0654a")]
    for i in range(6):
        out.append(rect(250 + i * 45, 770 + i * 3, 12, 60, "#e8d4b0", sw=4))
    out.append(line("M240 790 L500 806", INK, 5))
    out += tree(155, 840, 260, "#3e9b48" if not boss else "#2f6b3a", "#57b95c" if not boss else "#3d7d47")
    out += hill(900, 35, 2.0, near, 1.2, "#5fb548" if not boss else "#487a47")
    out += tree(380, 960, 150, "#3e9b48" if not boss else "#2f6b3a", "#57b95c" if not boss else "#3d7d47")
    out += hill(1150, 25, 1.0, deep, 1.0)
    out += flowers([(90, 1050, "#ff7ab8"), (250, 1120, "#ffffff"), (470, 1010, "#ff7ab8"), (800, 1080, "#ffffff"),
                    (640, 1230, "#ff7ab8"), (160, 1270, "#ffffff")] if not boss else
                   [(90, 1070, "#b05a8a"), (800, 1100, "#b05a8a"), (160, 1280, "#a8a8c8")])
    if not boss:
        out += critter(300, 1170, 100, "#ffb830", "#e8962a")
        out += critter(610, 1030, 72, "#a98bff", "#8a6de0", look=-0.3)
        # a butterfly
        out += [ellipse(520, 560, 22, 14, "#ff7ab8", sw=4), ellipse(548, 560, 22, 14, "#ff7ab8", sw=4), line("M534 548 L534 574", INK, 6)]
    else:
        out += maggot()
        out += critter(130, 1210, 60, "#ffb830", "#e8962a", "scared", look=0.4)
        out += critter(780, 1240, 50, "#a98bff", "#8a6de0", "scared", look=-0.4)
    return out


def maggot():
    out = []
    segs = [(640, 1180, 60), (570, 1130, 72), (490, 1080, 82), (410, 1020, 92)]
    for x, y, r in segs:
        out.append(ellipse(x, y, r, r * 0.85, "#e9e1a8"))
        out.append(ellipse(x + 6, y + r * 0.35, r * 0.7, r * 0.35, "#c9bd7a", stroke=False))
        out.append(line(f"M{fmt(x - r * 0.5)} {fmt(y - r * 0.55)} Q{fmt(x)} {fmt(y - r * 0.2)} {fmt(x + r * 0.5)} {fmt(y - r * 0.55)}", "#b3a566", 5))
    out += critter(330, 900, 120, "#f2ebb6", "#d3c784", "angry")
    # mandibles
    out += [path("M260 1000 q-20 40 10 60 q0 -30 20 -45 z", "#7a5a3b"), path("M400 1000 q20 40 -10 60 q0 -30 -20 -45 z", "#7a5a3b")]
    return out


# --- episode 2: seaside ------------------------------------------------------------------------------------------

def waves(y, fill, crest, n=6, amp=18):
    d = f"M-10 {y}"
    step = (W + 20) / n
    for i in range(n):
        x = -10 + i * step
        d += f" Q{fmt(x + step / 4)} {fmt(y - amp)} {fmt(x + step / 2)} {y} T{fmt(x + step)} {y}"
    d += f" L{W + 10} {H + 10} L-10 {H + 10} Z"
    return [path(d, fill), line(d.split(" L")[0].replace(f"M-10 {y}", f"M-10 {y + 14}", 1), crest, 5)]


def seaside(boss):
    if not boss:
        out = sky([("#58b7f0", 260), ("#79c8f3", 200), ("#9fd8f6", 180), ("#c8ebfa", 0)])
        out += sun(190, 230, 70, "#ffe27a", "#fff3bf", rays=False)
        out += cloud(520, 200, 0.9) + cloud(650, 360, 0.6)
        gulls = "#ffffff"
    else:
        out = sky([("#121a3d", 260), ("#1b2752", 200), ("#25356a", 180), ("#30457e", 0)])
        out += [circle(680, 230, 100, "#f4f0d0"), circle(650, 210, 18, "#ddd6b0", stroke=False), circle(715, 265, 12, "#ddd6b0", stroke=False)]
        out += [poly(star(x, y, 9, 4), "#f7f2c8", stroke=False) for x, y in ((90, 120), (250, 300), (420, 90), (520, 380), (840, 420), (160, 470))]
        gulls = "#9aa7d0"
    for x, y in ((560, 470), (620, 430), (700, 500)):
        out.append(line(f"M{x - 22} {y} q11 -14 22 0 q11 -14 22 0", gulls if not boss else "#6a78a8", 5))
    sea = ("#2f8fd0", "#1e6fb0", "#bfe6ff") if not boss else ("#1f4a86", "#173a6c", "#6d8fc7")
    out.append(rect(-10, 640, W + 20, 400, sea[0]))
    out.append(rect(-10, 700, W + 20, 12, sea[2], stroke=False))
    out.append(rect(-10, 780, W + 20, 8, sea[2], stroke=False, extra='opacity="0.6"'))
    # lighthouse on a rock, far right
    out += [path("M690 650 q40 -60 130 -40 q60 10 90 40 z", "#7b7f8c" if not boss else "#4c5166"),
            poly([(745, 620), (765, 420), (815, 420), (835, 620)], "#ffffff" if not boss else "#c8c8d8"),
            rect(752, 540, 78, 28, "#e64b4b", stroke=False), rect(758, 460, 66, 26, "#e64b4b", stroke=False),
            poly([(745, 620), (765, 420), (815, 420), (835, 620)], "none"),
            rect(760, 380, 60, 42, "#ffe27a" if not boss else "#fff2a0"), poly([(750, 382), (790, 340), (830, 382)], "#e64b4b")]
    if boss:
        out.append(poly([(760, 400), (420, 350), (420, 450)], "#ffe98a", stroke=False, extra='opacity="0.6"'))
    # a sailing boat
    out += [path("M140 700 L320 700 L290 750 L170 750 Z", "#c7643a"), poly([(230, 690), (230, 560), (310, 690)], "#ffffff"),
            poly([(222, 690), (222, 590), (160, 690)], "#ffd84a"), line("M226 700 L226 550", INK, 6)]
    out += waves(900, sea[1], sea[2], 5, 16)
    # beach
    sand, sand2 = ("#f4d58d", "#e6bf6c") if not boss else ("#a99268", "#8d7752")
    out.append(path("M-10 1040 Q300 960 560 1010 T910 990 L910 1360 L-10 1360 Z", sand))
    out.append(path("M-10 1080 Q300 1000 560 1050 T910 1030 L910 1060 Q600 1080 300 1060 T-10 1110 Z", sand2, stroke=False))
    # umbrella, bucket, shells, starfish
    out += [line("M660 1200 L700 1000", INK, 8), path("M560 1030 Q700 900 840 990 Z", "#ff6b6b" if not boss else "#8e3b4a"),
            path("M650 975 Q700 930 760 965 L700 1000 Z", "#ffffff" if not boss else "#b8a8b8", stroke=False),
            path("M560 1030 Q700 900 840 990 Z", "none")]
    out += [poly(star(150, 1240, 40, 18, rot=-80), "#ff8c5a"), circle(150, 1240, 6, "#ffb38a", stroke=False),
            path("M430 1260 q30 -50 60 0 z", "#ffc0cb"), line("M445 1255 l15 -30 M475 1255 l-15 -30", INK, 3)]
    if not boss:
        out += critter(330, 1150, 90, "#ff9f43", "#e57f22", look=0.3)
        # a crab
        out += [ellipse(790, 1220, 60, 40, "#ff5a5a"), circle(770, 1190, 12, "#ffffff", sw=4), circle(810, 1190, 12, "#ffffff", sw=4),
                circle(772, 1192, 5, INK, stroke=False), circle(812, 1192, 5, INK, stroke=False),
                circle(720, 1190, 18, "#ff5a5a"), circle(860, 1190, 18, "#ff5a5a")]
    else:
        out += royal_slime()
        out += critter(150, 1120, 55, "#ff9f43", "#e57f22", "scared", look=0.4)
    return out


def royal_slime():
    out = [path("M180 940 Q170 640 450 610 Q730 640 720 940 Q700 1000 640 990 Q620 1040 560 1000 Q450 1050 340 1000 Q280 1040 250 990 Q190 1000 180 940 Z",
                "#5fd36a")]
    out.append(path("M230 900 Q300 980 450 975 Q600 980 680 900 Q690 960 640 965 Q450 1010 260 965 Z", "#3fae4d", stroke=False))
    out.append(ellipse(320, 700, 40, 22, "#a8f0ae", stroke=False))
    out += critter(450, 800, 150, "#5fd36a", "#5fd36a", "angry")[3:]
    # crown
    out += [poly([(350, 640), (340, 520), (395, 575), (450, 500), (505, 575), (560, 520), (550, 640)], "#ffd84a"),
            circle(450, 600, 18, "#e64bd0"), circle(385, 615, 10, "#4bc8e6"), circle(515, 615, 10, "#4bc8e6")]
    return out


# --- episode 3: forest -------------------------------------------------------------------------------------------

def mushroom(x, y, s, cap="#e5484d", dots="#ffffff"):
    return [rect(x - 14 * s, y - 40 * s, 28 * s, 40 * s, "#f5e6c8", rx=8 * s), path(f"M{fmt(x - 50 * s)} {fmt(y - 36 * s)} Q{fmt(x)} {fmt(y - 110 * s)} {fmt(x + 50 * s)} {fmt(y - 36 * s)} Z", cap),
            circle(x - 18 * s, y - 58 * s, 8 * s, dots, stroke=False), circle(x + 16 * s, y - 66 * s, 6 * s, dots, stroke=False),
            circle(x + 30 * s, y - 46 * s, 5 * s, dots, stroke=False)]


def forest(boss):
    if not boss:
        out = sky([("#9ad9c8", 250), ("#b5e4d2", 200), ("#cdeedc", 200), ("#e3f6e6", 0)])
        out += sun(650, 200, 60, "#fff3a0", "#fbfbd0", rays=False)
        pines = ("#2f7d5a", "#3f9a6e"), ("#1f6b45", "#2e8a57"), ("#175538", "#226b48")
    else:
        out = sky([("#1c1433", 250), ("#2a1d45", 200), ("#3a2856", 200), ("#4a3466", 0)])
        out += [circle(650, 200, 70, "#e0f0c0", stroke=False), circle(630, 185, 12, "#c8d8a8", stroke=False)]
        pines = ("#2a3d4a", "#34505c"), ("#1f3038", "#2a4048"), ("#162329", "#1f3136")
    for i, x in enumerate(range(-20, 960, 95)):
        out += pine(x, 720 + (i % 3) * 12, 300 + (i % 2) * 60, *pines[0])
    out.append(rect(-10, 700, W + 20, 80, pines[0][0], stroke=False))
    for i, x in enumerate(range(30, 960, 150)):
        out += pine(x, 860 + (i % 2) * 20, 420 + (i % 3) * 40, *pines[1])
    ground, ground2 = ("#6aa84f", "#558f3d") if not boss else ("#35503a", "#2a4030")
    out += hill(880, 20, 0.5, ground, 1.0, ground2)
    # a stream
    out.append(path("M520 880 Q480 960 560 1040 Q660 1140 600 1360 L760 1360 Q800 1140 700 1030 Q610 950 600 880 Z",
                    "#5ec4e8" if not boss else "#3b6b8a"))
    out += [line("M560 960 q20 10 30 0", "#d8f4ff" if not boss else "#8fb0c8", 4), line("M640 1150 q20 10 30 0", "#d8f4ff" if not boss else "#8fb0c8", 4)]
    # a big oak with a door
    out += [path("M90 1180 Q120 1000 110 860 L200 860 Q190 1000 230 1180 Z", "#8a5a3b"),
            path("M135 1180 L135 1100 Q160 1070 185 1100 L185 1180 Z", "#5a3a24"), circle(176, 1140, 4, "#ffd84a", stroke=False)]
    out += blob_group([(150, 780, 130), (60, 850, 80), (250, 840, 90), (150, 680, 80)], "#3e8f3e" if not boss else "#27443a",
                      "#2f7a2f" if not boss else "#1f362e")
    out += mushroom(330, 1120, 1.0) + mushroom(390, 1130, 0.6, "#f09a3e") + mushroom(800, 1240, 0.8)
    out += [path("M0 1240 Q60 1190 130 1230 Q200 1190 260 1250 L260 1360 L0 1360 Z", "#4e8a3a" if not boss else "#26402c")]
    if not boss:
        out += critter(440, 1250, 80, "#c98b4a", "#a86d34", look=0.2)
        out += [circle(380, 1185, 24, "#c98b4a"), circle(500, 1185, 24, "#c98b4a")]  # ears: a bear cub
        out += critter(440, 1250, 80, "#c98b4a", "#a86d34", look=0.2)
        out += critter(810, 1000, 48, "#ffd84a", "#e6b830", look=-0.4)
        out += [ellipse(760, 1000, 26, 12, "#ffffff", sw=4, extra='opacity="0.9"'), ellipse(860, 1000, 26, 12, "#ffffff", sw=4)]
    else:
        out += spider_queen()
        out += critter(440, 1250, 70, "#c98b4a", "#a86d34", "scared", look=-0.4)
    return out


def spider_queen():
    out = [line("M450 0 L450 560", "#d8d0e8", 4)]
    # web in the top corners
    for cx, cy, s in ((0, 0, 1), (900, 0, -1)):
        for a in range(0, 91, 18):
            r = math.radians(a)
            out.append(line(f"M{cx} {cy} L{fmt(cx + s * 300 * math.cos(r))} {fmt(cy + 300 * math.sin(r))}", "#b8b0d0", 3))
        for rr in (90, 170, 250):
            pts = [(cx + s * rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))) for a in range(0, 91, 18)]
            out.append(line("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts), "#b8b0d0", 3))
    for side in (-1, 1):
        for i, (dx, dy) in enumerate(((170, -90), (210, 10), (200, 110), (150, 200))):
            knee = (450 + side * (dx * 0.7), 700 + dy - 80)
            foot = (450 + side * dx * 1.25, 700 + dy + 60)
            d = f"M{450 + side * 60} {700 + dy * 0.4} Q{fmt(knee[0])} {fmt(knee[1] - 60)} {fmt(foot[0])} {fmt(foot[1])}"
            out.append(line(d, INK, 30))
            out.append(line(d, "#6b3fa0", 18))
    out += [ellipse(450, 800, 120, 110, "#6b3fa0"), path("M390 760 L450 720 L510 760 L450 860 Z", "#e64b4b", stroke=False)]
    out += critter(450, 640, 100, "#8a5ac8", "#6b3fa0", "angry", eyes=2)
    out += [circle(410, 580, 10, "#ffffff", sw=3), circle(490, 580, 10, "#ffffff", sw=3)]  # the extra eyes
    out += [poly([(380, 560), (370, 480), (415, 520), (450, 460), (485, 520), (530, 480), (520, 560)], "#ffd84a"),
            circle(450, 530, 12, "#4bc8e6")]
    return out


# --- episode 4: desert -------------------------------------------------------------------------------------------

def cactus(x, y, h, fill="#4caf50", light="#6cc96c"):
    w = h * 0.18
    out = [rect(x - w / 2, y - h, w, h, fill, rx=w / 2),
           path(f"M{fmt(x - w / 2)} {fmt(y - h * 0.45)} L{fmt(x - w * 1.6)} {fmt(y - h * 0.45)} L{fmt(x - w * 1.6)} {fmt(y - h * 0.75)}", "none", sw=OUT),
           rect(x - w * 2.0, y - h * 0.8, w * 0.8, h * 0.4, fill, rx=w * 0.4), rect(x - w * 1.6, y - h * 0.5, w * 1.2, w * 0.7, fill, stroke=False),
           rect(x + w * 1.2, y - h * 0.7, w * 0.8, h * 0.35, fill, rx=w * 0.4), rect(x + w * 0.4, y - h * 0.42, w * 1.2, w * 0.7, fill, stroke=False),
           rect(x - w * 0.15, y - h * 0.92, w * 0.3, h * 0.8, light, stroke=False, rx=w * 0.15)]
    return out


def desert(boss):
    if not boss:
        out = sky([("#ffb35c", 240), ("#ffc878", 200), ("#ffdc98", 200), ("#ffeebd", 0)])
        out += sun(640, 300, 95, "#fff1a8", "#ffe08a", rays=False)
        dune = ("#e8a857", "#d98f3e", "#f2c27a", "#e2a95e")
    else:
        out = sky([("#5a1030", 240), ("#7a1c35", 200), ("#a0303a", 200), ("#c24a3a", 0)])
        out += [circle(640, 330, 130, "#ff7a3a", stroke=False), circle(640, 330, 105, "#ffae5a")]
        dune = ("#8a4a3a", "#733a30", "#a35e44", "#8e4e3a")
    # pyramids
    out += [poly([(120, 760), (300, 500), (480, 760)], dune[2]), poly([(300, 500), (480, 760), (360, 760)], dune[3], stroke=False),
            poly([(120, 760), (300, 500), (480, 760)], "none"), poly([(420, 760), (540, 590), (660, 760)], dune[2]),
            poly([(540, 590), (660, 760), (580, 760)], dune[3], stroke=False), poly([(420, 760), (540, 590), (660, 760)], "none")]
    out += hill(760, 30, 0.2, dune[0], 1.5, dune[2])
    out += hill(960, 45, 2.2, dune[1], 1.1, dune[0])
    out += cactus(760, 960, 230) + cactus(140, 1100, 160)
    # a camel far away and bleached bones near
    out += [ellipse(820, 720, 30, 18, "#b8773a", sw=4), circle(790, 700, 14, "#b8773a", sw=4), line("M805 738 L805 760 M835 738 L835 760", INK, 5)]
    out += hill(1170, 30, 1.0, dune[0], 0.8, dune[2])
    out += [path("M560 1260 q40 -20 80 0 q-40 20 -80 0 z", "#fff4e0", sw=4), circle(556, 1258, 12, "#fff4e0", sw=4), circle(644, 1258, 12, "#fff4e0", sw=4)]
    if not boss:
        out += critter(360, 1150, 90, "#5ab0ff", "#3d8ee0", look=0.2)
        out += [path("M280 1080 Q360 1000 440 1080 Z", "#ffffff"), line("M270 1084 L450 1084", INK, 6)]  # sun hat
        out += [ellipse(620, 1080, 46, 30, "#9b6a3c"), circle(585, 1060, 16, "#9b6a3c"), circle(580, 1056, 5, INK, stroke=False)]
    else:
        out += snake()
        out += critter(130, 1250, 55, "#5ab0ff", "#3d8ee0", "scared", look=0.4)
    return out


def snake():
    d = "M140 1180 C260 1320 560 1300 600 1150 C640 1000 300 1050 320 900 C340 780 620 800 660 700"
    out = [line(d, INK, 96), line(d, "#7cc24a", 84),
           f'<path d="{d}" fill="none" stroke="#f2d04a" stroke-width="84" stroke-dasharray="26 60"/>',
           line(d, "#5a9a34", 20)]
    out += [poly([(640, 610), (660, 560), (670, 610)], "#ffffff", sw=3)]
    out += critter(680, 660, 95, "#7cc24a", "#5a9a34", "angry")
    out += [line("M680 740 L680 800 L660 820 M680 800 L700 820", "#e64b4b", 8)]
    return out


# --- episode 5: glacier ------------------------------------------------------------------------------------------

def glacier(boss):
    if not boss:
        out = sky([("#8fb8e8", 260), ("#a6c8ee", 200), ("#c0d9f4", 200), ("#dbe9fa", 0)])
        out += sun(200, 210, 60, "#fffbe0", "#f0f4ff", rays=False)
        out += cloud(480, 180, 0.8, "#ffffff", "#e4ecf8")
        ice = ("#e8f4ff", "#b8d4f0", "#9cc0e8", "#ffffff")
    else:
        out = sky([("#0c1a36", 260), ("#12264a", 200), ("#1a3360", 200), ("#234274", 0)])
        for i, (c, y) in enumerate((("#3fe0a8", 180), ("#4fc0e8", 260), ("#a06be8", 340))):
            out.append(path(f"M-10 {y} Q220 {y - 90} 450 {y} T910 {y} L910 {y + 40} Q680 {y - 40} 450 {y + 40} T-10 {y + 40} Z", c, stroke=False,
                            extra='opacity="0.7"'))
        out += [poly(star(x, y, 8, 3), "#ffffff", stroke=False) for x, y in ((80, 80), (300, 60), (620, 90), (820, 140), (150, 420), (720, 450))]
        ice = ("#a8c4e0", "#7a9cc4", "#5e82b0", "#c8dcf0")
    # mountains
    out += [poly([(-20, 760), (180, 420), (380, 760)], ice[1]), poly([(180, 420), (120, 522), (160, 512), (200, 540), (240, 510)], ice[3], sw=4),
            poly([(280, 760), (560, 340), (840, 760)], ice[0]), poly([(560, 340), (490, 445), (540, 430), (570, 460), (620, 428)], ice[3], sw=4),
            poly([(620, 760), (800, 480), (980, 760)], ice[1]), poly([(560, 340), (840, 760), (700, 760)], ice[1], stroke=False, extra='opacity="0.6"')]
    out.append(rect(-10, 760, W + 20, 120, ice[2]))
    out += [rect(-10, 790, W + 20, 8, ice[3], stroke=False), rect(-10, 830, W + 20, 6, ice[3], stroke=False, extra='opacity="0.6"')]
    out += hill(880, 24, 0.8, ice[0], 1.2, ice[3])
    # an igloo
    out += [path("M540 1060 Q540 900 690 900 Q840 900 840 1060 Z", ice[3]), path("M650 1060 Q650 990 690 990 Q730 990 730 1060 Z", "#35506e"),
            line("M560 1000 L650 1000 M730 1000 L822 1000 M600 950 L780 950 M640 920 L640 950 M740 920 L740 950 M600 1000 L600 1060", "#9cc0e8", 4)]
    # ice floes and crystals
    out += [poly([(60, 1150), (220, 1130), (260, 1180), (80, 1200)], ice[3]), poly([(60, 1150), (80, 1200), (260, 1180), (250, 1196), (70, 1214)], ice[2])]
    out += [poly([(380, 1300), (400, 1200), (420, 1300)], "#bfe8ff"), poly([(410, 1300), (440, 1170), (470, 1300)], "#9fdcff")]
    if not boss:
        # a penguin and a seal
        out += [ellipse(230, 1080, 60, 80, INK), ellipse(230, 1095, 42, 60, "#ffffff", stroke=False)]
        out += critter(230, 1030, 46, "#2b1d3a", "#2b1d3a", look=0.2)[3:]
        out += [poly([(222, 1048), (238, 1048), (230, 1062)], "#ffb830", sw=3)]
        out += critter(620, 1230, 80, "#b0b8c8", "#8f98ac", look=-0.2)
        out += [ellipse(690, 1280, 40, 16, "#b0b8c8")]
    else:
        out += skull()
        out += critter(720, 1260, 55, "#b0b8c8", "#8f98ac", "scared", look=-0.4)
    return out


def skull():
    out = [path("M250 760 Q250 480 450 480 Q650 480 650 760 Q650 860 580 880 L580 960 L320 960 L320 880 Q250 860 250 760 Z", "#eef4fa"),
           path("M270 790 Q290 860 340 870 L340 940 L560 940 L560 870 Q610 860 630 790 Q600 880 450 880 Q300 880 270 790 Z", "#c8d4e4", stroke=False)]
    out += [ellipse(370, 720, 62, 70, "#1a2440"), ellipse(530, 720, 62, 70, "#1a2440"),
            circle(380, 730, 22, "#4fe0ff", stroke=False), circle(520, 730, 22, "#4fe0ff", stroke=False),
            circle(386, 722, 7, "#ffffff", stroke=False), circle(526, 722, 7, "#ffffff", stroke=False),
            path("M430 800 L450 770 L470 800 Z", "#1a2440")]
    out += [line("M300 640 L420 680", INK, 12), line("M600 640 L480 680", INK, 12)]
    for i in range(6):
        out.append(rect(340 + i * 37, 890, 34, 50, "#ffffff", sw=4, rx=6))
    out += [line("M470 500 L500 560 L480 600", "#9cb4d0", 5)]
    return out


# --- episode 6: volcano ------------------------------------------------------------------------------------------

def volcano(boss):
    if not boss:
        out = sky([("#ff9a6a", 240), ("#ffb07a", 200), ("#ffc690", 200), ("#ffdcaa", 0)])
        smoke = ("#8a7a80", "#6f6068")
        rock = ("#5a4650", "#443540", "#6e5660")
    else:
        out = sky([("#1a0d14", 240), ("#2e121c", 200), ("#4a1820", 200), ("#6a2024", 0)])
        smoke = ("#4a3038", "#38242c")
        rock = ("#2e2028", "#22161e", "#3e2a34")
    out += cloud(340, 250, 1.6, *smoke) + cloud(470, 150, 1.2, *smoke) + cloud(230, 140, 0.9, *smoke)
    # the volcano with its lava tongues
    out += [path("M80 860 L360 420 Q450 390 540 420 L820 860 Z", rock[0]),
            path("M450 410 L540 420 L820 860 L640 860 Z", rock[1], stroke=False),
            path("M360 420 Q450 390 540 420 L520 470 Q450 440 380 470 Z", "#ff5a2a", sw=4),
            path("M390 460 Q410 560 360 640 Q330 700 350 760 Q380 700 420 640 Q450 560 430 470 Z", "#ff7a2a", sw=4),
            path("M480 470 Q520 580 560 650 Q590 720 560 800 Q620 720 600 640 Q570 560 520 465 Z", "#ff7a2a", sw=4)]
    if boss:
        out += [circle(x, y, r, "#ffb02a") for x, y, r in ((300, 300, 18), (620, 260, 22), (560, 160, 14), (380, 180, 12))]
        out += [path("M400 420 Q450 300 500 420 Z", "#ffd84a", stroke=False)]
    out += hill(860, 26, 0.6, rock[2], 1.3, rock[0])
    # lava river
    out.append(path("M-10 1010 Q200 960 420 1020 T910 1000 L910 1080 Q650 1110 420 1080 T-10 1090 Z", "#ff6a2a"))
    out.append(line("M40 1040 q40 -10 80 0 M380 1050 q40 -10 80 0 M700 1040 q40 -10 80 0", "#ffd84a", 6))
    out += hill(1110, 20, 1.5, rock[1], 1.0, rock[0])
    # obsidian crystals and a charred tree
    out += [poly([(640, 1240), (670, 1120), (700, 1240)], "#3a2a4a"), poly([(690, 1240), (730, 1150), (760, 1240)], "#4a3a5e"),
            line("M150 1250 L160 1120 M158 1170 L120 1140 M160 1150 L200 1120", "#2a1a1e", 14)]
    if not boss:
        out += critter(400, 1230, 85, "#ff5a5a", "#d93a3a", look=0.2)
        out += critter(820, 1200, 50, "#ffd84a", "#e6b830", look=-0.3)
        out += [poly([(380, 1142), (400, 1110), (420, 1142)], "#ff9a3a", sw=4)]
    else:
        out += ninja_bear()
        out += critter(820, 1250, 50, "#ffd84a", "#e6b830", "scared", look=-0.4)
    return out


def ninja_bear():
    out = [path("M250 1180 Q250 900 450 880 Q650 900 650 1180 Z", "#3a2a3a"),
           path("M330 1180 Q340 980 450 970 Q560 980 570 1180 Z", "#5a4656", stroke=False)]
    out += [circle(330, 670, 50, "#8a5a3b"), circle(570, 670, 50, "#8a5a3b"), circle(330, 670, 24, "#d8a070", stroke=False),
            circle(570, 670, 24, "#d8a070", stroke=False)]
    out += critter(450, 780, 140, "#8a5a3b", "#6e4428", "angry")
    out += [ellipse(450, 850, 60, 36, "#d8a070", stroke=False), ellipse(450, 830, 18, 12, INK, stroke=False)]
    out += [rect(310, 700, 280, 34, "#e64b4b"), path("M585 705 Q660 680 720 720 Q660 712 600 730 Z", "#e64b4b"),
            path("M590 725 Q660 740 700 800 Q650 760 590 735 Z", "#e64b4b")]
    out += [rect(262, 1060, 376, 40, "#e64b4b", sw=5), rect(430, 1050, 40, 60, "#c23a3a", sw=5)]
    out += [poly(star(700, 1040, 60, 22, 4, -45), "#c8d0dc"), circle(700, 1040, 10, "#3a2a3a")]
    out += [circle(640, 1060, 34, "#8a5a3b")]
    return out


SCENES = [meadow, seaside, forest, desert, glacier, volcano]
TITLES = ["a meadow", "the seaside", "a forest", "the desert", "a glacier", "a volcano"]


# --- the higher tiers' looks -------------------------------------------------------------------------------------

def hex_rgb(h):
    return int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def recolour(elements, shade):
    """Every colour of the scene but the outline passed through shade(r, g, b)."""
    import re

    def swap(m):
        h = m.group(0).lower()
        return h if h == INK else rgb_hex(*shade(*hex_rgb(h)))
    return [re.sub(r"#[0-9a-fA-F]{6}", swap, e) for e in elements]


def mix(c, other, amount):
    return tuple(a + (b - a) * amount for a, b in zip(c, other))


def night_shade(r, g, b):
    # Darker and bluer, the brightest things keeping some of their glow; warm bright yellows (the
    # sun, lit windows) turn to a pale moonlight.
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    if r > 220 and g > 170 and b < 140:
        return mix((r, g, b), (236, 232, 200), 0.7)
    keep = 0.45 + 0.25 * (lum / 255.0) ** 2
    return mix((r * keep, g * keep, b * keep), (30, 40, 96), 0.28)


def storm_shade(r, g, b):
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    grey = mix((r, g, b), (lum, lum, lum), 0.55)
    return mix(tuple(v * 0.72 for v in grey), (52, 70, 78), 0.22)


def ruins_shade(r, g, b):
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    dusty = mix((r, g, b), (lum * 1.05, lum * 0.92, lum * 0.75), 0.45)
    return mix(tuple(v * 0.9 for v in dusty), (196, 140, 90), 0.18)


def night_over(boss, seed):
    """(behind the scene's things, in front of them): stars in the sky, fireflies near the ground."""
    behind, front = [], []
    for i in range(18):
        x = (i * 173 + seed * 37) % 880 + 10
        y = (i * 97 + seed * 53) % 380 + 20
        r = 4 + (i % 3) * 3
        behind.append(poly(star(x, y, r, r * 0.45), "#fff6c8", stroke=False, extra='opacity="0.9"'))
    for i in range(9):
        x = (i * 211 + seed * 19) % 820 + 40
        y = 900 + (i * 131 + seed * 29) % 380
        front += [circle(x, y, 16, "#fff39a", stroke=False, extra='opacity="0.35"'), circle(x, y, 6, "#fffbd0", stroke=False)]
    return behind, front


def storm_over(boss, seed):
    """Low clouds and a bolt behind the scene's things, rain and blown leaves in front."""
    behind = cloud(-40, 60, 1.7, "#4a5560", "#3a444e") + cloud(300, 30, 1.5, "#55606a", "#444e58") + \
        cloud(620, 70, 1.6, "#4a5560", "#3a444e")
    x0 = 240 + (seed * 131) % 420
    behind.append(poly([(x0, 120), (x0 - 40, 260), (x0 - 5, 255), (x0 - 45, 400), (x0 + 40, 230), (x0 + 5, 236), (x0 + 40, 120)],
                       "#fff2a0", sw=4))
    front = rain(0, W, 120, H - 60, "#c8d8e8", 70, seed)
    for i in range(7):
        x = (i * 149 + seed * 41) % 800 + 50
        y = 500 + (i * 211 + seed * 17) % 700
        front.append(ellipse(x, y, 14, 7, "#8fbf5a", sw=3, extra=f'transform="rotate({(i * 47) % 180} {x} {y})"'))
    return behind, front


def column(x, y, h, broken, stone="#d8cbb0", shade="#b8a888"):
    w = 70
    out = [rect(x - w / 2 - 10, y - 26, w + 20, 26, stone), rect(x - w / 2, y - h, w, h - 26, stone)]
    out += [rect(x - w / 2 + 12, y - h + 6, 10, h - 38, shade, stroke=False), rect(x + 8, y - h + 6, 10, h - 38, shade, stroke=False)]
    if broken:
        top = y - h
        out.append(poly([(x - w / 2, top + 2), (x - 12, top - 24), (x + 6, top + 4), (x + 22, top - 14), (x + w / 2, top + 2)], stone))
    else:
        out.append(rect(x - w / 2 - 14, y - h - 24, w + 28, 26, stone))
    return out


def ruins_over(boss, seed):
    """Broken columns at the sides with vines, a fallen piece and rubble, all in front of the scene."""
    out = []
    out += column(60, 1010, 420 if not boss else 360, broken=True)
    out += column(842, 960, 300, broken=seed % 2 == 0)
    # A fallen piece and rubble along the bottom.
    out.append(path("M600 1330 l40 -46 l150 0 l-20 46 z", "#cfc0a2"))
    for i in range(11):
        x = (i * 83 + seed * 23) % 880 + 10
        r = 14 + (i * 7) % 16
        out.append(ellipse(x, 1335 - r * 0.4, r, r * 0.7, "#bcae92" if i % 2 else "#a99a7e", sw=4))
    # Vines down the columns.
    for cx, top, bottom in ((60, 600, 1000), (842, 670, 950)):
        d = f"M{cx - 20} {top}"
        for k, yy in enumerate(range(top + 60, bottom, 60)):
            d += f" Q{cx + (30 if k % 2 else -30) - 20} {yy - 30} {cx - 20} {yy}"
        out.append(line(d, "#3f7a3a", 7))
        for k, yy in enumerate(range(top + 40, bottom, 70)):
            out.append(ellipse(cx - 20 + (14 if k % 2 else -14), yy, 14, 8, "#5fa84f", sw=3))
    return [], out


# Tier: (name, colour shade, what is drawn over the scene)
TIER_LOOKS = {1: ("at night", night_shade, night_over), 2: ("in a storm", storm_shade, storm_over),
              3: ("in ruins", ruins_shade, ruins_over)}


def write_svg(out_dir, name, number, what, elements):
    body = "\n  ".join(elements)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
           f"  <!-- Episode {number} picture: {what}. Written by tools/episode_art.py. -->\n  {body}\n</svg>\n")
    with open(os.path.join(out_dir, name), "w") as f:
        f.write(svg)


def main():
    out_dir = os.path.join(os.path.dirname(__file__), "..", "content", "Art", "Episodes")
    os.makedirs(out_dir, exist_ok=True)
    for number, scene in enumerate(SCENES, start=1):
        for boss in (False, True):
            what = f"{TITLES[number - 1]}, its boss level" if boss else TITLES[number - 1]
            elements = scene(boss)
            write_svg(out_dir, f"episode_{number}_boss.svg" if boss else f"episode_{number}.svg", number, what, elements)
            for tier, (look, shade, over) in TIER_LOOKS.items():
                name = f"episode_{number}_{tier}_boss.svg" if boss else f"episode_{number}_{tier}.svg"
                behind, front = over(boss, number * 7 + tier)
                # The sky's four bands come first in every scene; what is behind goes right after them.
                shaded = recolour(elements, shade)
                write_svg(out_dir, name, number, f"{what}, {look}", shaded[:4] + behind + shaded[4:] + front)


if __name__ == "__main__":
    main()
