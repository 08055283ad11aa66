#!/usr/bin/env python3
"""Writes the art, animation clips and templates of the skull, the snake and the spider queen
(with the skull's eye, the snake's body pieces and the spider egg).

Usage: tools/skull_snake_queen_content.py   (writes under content/)

Art is flat SVG with a dark 5 px outline and two-tone shading. Each kind carries its own marking so
it reads in greyscale: the skull's empty sockets and teeth, the snake's banded segments and fangs,
the queen's crown, six eyes and leg fringe, the egg's speckles, the eye's spiky lashes.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))
OUTLINE = "#2a1830"
STROKE = 'stroke="%s" stroke-width="5" stroke-linejoin="round"' % OUTLINE


def svg(path, w, h, body):
    full = os.path.join(CONTENT, "Art", path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
                % (w, h, w, h, body))


def eye_white(cx, cy, r, look=(0, 0)):
    px, py = cx + look[0] * r * 0.3, cy + look[1] * r * 0.3
    return ('<circle cx="{cx}" cy="{cy}" r="{r}" fill="#fbf6ee" {s}/>'
            '<circle cx="{px}" cy="{py}" r="{ri}" fill="#3b2a55"/>'
            '<circle cx="{hx}" cy="{hy}" r="{rh}" fill="#ffffff"/>').format(
        cx=cx, cy=cy, r=r, s=STROKE, px=px, py=py, ri=r * 0.5, hx=px - r * 0.18, hy=py - r * 0.2, rh=r * 0.16)


# ---------------------------------------------------------------- skull

def skull_art():
    # Cranium: a big rounded dome, cheek bones and a darker lower half (two-tone).
    svg("Enemies/Skull/Cranium", 240, 220,
        '<path d="M120 8 C 190 8 232 55 232 112 C 232 150 212 170 196 178 L 44 178 C 28 170 8 150 8 112 '
        'C 8 55 50 8 120 8 Z" fill="#efe6d2" %s/>'
        '<path d="M20 132 C 40 160 200 160 220 132 C 214 158 200 172 196 178 L 44 178 C 40 172 26 158 20 132 Z" '
        'fill="#cdbf9f"/>'
        '<path d="M60 40 C 80 28 110 24 130 28" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
        # cracks
        '<path d="M150 22 L 142 44 L 156 58" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
        # nose
        '<path d="M120 120 L 108 144 L 132 144 Z" fill="#3a2440" %s/>'
        # sockets (dark: an empty socket reads as a black hole)
        '<ellipse cx="72" cy="96" rx="38" ry="34" fill="#3a2440" %s/>'
        '<ellipse cx="168" cy="96" rx="38" ry="34" fill="#3a2440" %s/>' % (STROKE, OUTLINE, STROKE, STROKE, STROKE))
    # Jaw with square teeth (it bites).
    teeth = "".join('<rect x="%d" y="4" width="22" height="26" rx="4" fill="#fbf6ee" %s/>' % (34 + i * 26, STROKE)
                    for i in range(6))
    svg("Enemies/Skull/Jaw", 220, 80,
        '<path d="M14 10 L 206 10 C 206 50 170 74 110 74 C 50 74 14 50 14 10 Z" fill="#dccfb2" %s/>%s'
        % (STROKE, teeth))
    svg("Enemies/Skull/Eye", 70, 70, eye_white(35, 35, 28, (0.2, 0.3)))
    svg("Enemies/Skull/EyeHurt", 70, 70,
        '<circle cx="35" cy="35" r="28" fill="#fbf6ee" %s/>'
        '<path d="M20 24 L 50 46 M 50 24 L 20 46" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
        % (STROKE, OUTLINE))
    svg("Enemies/Skull/Shadow", 220, 50, '<ellipse cx="110" cy="25" rx="100" ry="20" fill="#000000" opacity="0.25"/>')


def eye_minion_art():
    # The fired eye: an eyeball with red veins and a ring of spiky lashes (it hurts).
    spikes = []
    import math
    for i in range(10):
        a = i * math.pi * 2 / 10
        x0, y0 = 50 + 36 * math.cos(a - 0.22), 50 + 36 * math.sin(a - 0.22)
        x1, y1 = 50 + 49 * math.cos(a), 50 + 49 * math.sin(a)
        x2, y2 = 50 + 36 * math.cos(a + 0.22), 50 + 36 * math.sin(a + 0.22)
        spikes.append('<path d="M%.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="#5a3b66" %s/>' % (x0, y0, x1, y1, x2, y2, STROKE))
    svg("Enemies/SkullEye/Ball", 100, 100,
        "".join(spikes) +
        '<circle cx="50" cy="50" r="36" fill="#fbf6ee" %s/>'
        '<path d="M18 44 C 26 40 28 48 34 46 M 80 58 C 74 62 70 54 66 58 M 40 80 C 44 72 50 76 52 70" '
        'fill="none" stroke="#d9506a" stroke-width="3" stroke-linecap="round"/>'
        '<path d="M20 64 C 34 84 66 84 80 64 C 70 78 30 78 20 64 Z" fill="#e3d8c8"/>' % STROKE)
    svg("Enemies/SkullEye/Iris", 44, 44,
        '<circle cx="22" cy="22" r="18" fill="#6bb6d6" stroke="%s" stroke-width="4"/>'
        '<circle cx="22" cy="22" r="9" fill="#20142a"/><circle cx="16" cy="15" r="4.5" fill="#ffffff"/>' % OUTLINE)


# ---------------------------------------------------------------- snake

def snake_art():
    # Head facing left (-x): wide jaw, fangs, big eye on top, forked tongue as a separate part.
    svg("Enemies/Snake/Head", 170, 140,
        '<path d="M160 70 C 160 30 130 10 90 10 C 40 10 8 40 8 72 C 8 104 40 130 90 130 C 130 130 160 110 160 70 Z" '
        'fill="#7fc46a" %s/>'
        '<path d="M14 84 C 30 118 120 132 156 92 C 150 116 128 130 90 130 C 50 130 22 110 14 84 Z" fill="#5b9b4b"/>'
        '<path d="M12 80 C 40 92 70 94 100 90" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
        '<path d="M30 86 L 36 108 L 44 88 Z M 62 90 L 68 112 L 76 91 Z" fill="#fbf6ee" %s/>'
        '<circle cx="26" cy="56" r="5" fill="%s"/>'
        % (STROKE, OUTLINE, STROKE, OUTLINE) + eye_white(80, 46, 24, (-0.8, 0.1)))
    svg("Enemies/Snake/Tongue", 60, 30,
        '<path d="M58 15 L 22 15 L 6 5 M 22 15 L 6 25" fill="none" stroke="#d9506a" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>')
    # Body segment: round, banded (a dark band across it marks the snake).
    svg("Enemies/Snake/Segment", 120, 120,
        '<circle cx="60" cy="60" r="52" fill="#7fc46a" %s/>'
        '<path d="M14 76 C 30 112 90 112 106 76 C 100 100 80 112 60 112 C 40 112 20 100 14 76 Z" fill="#5b9b4b"/>'
        '<rect x="48" y="10" width="24" height="100" fill="#3f6e3a" stroke="%s" stroke-width="4"/>'
        '<circle cx="60" cy="60" r="52" fill="none" %s/>'
        '<circle cx="86" cy="36" r="8" fill="#b9e6a8"/>' % (STROKE, OUTLINE, STROKE))
    svg("Enemies/Snake/Tail", 110, 90,
        '<path d="M8 45 C 8 18 40 8 60 14 L 104 40 L 104 50 L 60 76 C 40 82 8 72 8 45 Z" fill="#7fc46a" %s/>'
        '<path d="M70 24 L 70 66 M 86 32 L 86 58" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
        % (STROKE, OUTLINE))


# ---------------------------------------------------------------- spider queen

def queen_art():
    # Abdomen: big round body with a light hourglass marking.
    svg("Enemies/SpiderQueen/Abdomen", 220, 200,
        '<ellipse cx="110" cy="100" rx="102" ry="92" fill="#7a4fa3" %s/>'
        '<path d="M16 120 C 40 196 180 196 204 120 C 196 170 160 192 110 192 C 60 192 24 170 16 120 Z" fill="#5b3880"/>'
        '<path d="M86 46 L 134 46 L 114 100 L 134 154 L 86 154 L 106 100 Z" fill="#f2c14e" %s/>'
        '<path d="M50 50 C 62 36 80 30 96 30" fill="none" stroke="#a98ad0" stroke-width="8" stroke-linecap="round"/>'
        % (STROKE, STROKE))
    # Head with six eyes (her count marking), fangs and a crown.
    eyes = "".join(eye_white(x, y, r) for x, y, r in ((52, 70, 17), (98, 70, 17), (36, 44, 9), (114, 44, 9),
                                                       (62, 40, 8), (88, 40, 8)))
    svg("Enemies/SpiderQueen/Head", 150, 150,
        '<ellipse cx="75" cy="80" rx="64" ry="56" fill="#8e62b8" %s/>'
        '<path d="M18 96 C 30 134 120 134 132 96 C 126 124 100 136 75 136 C 50 136 24 124 18 96 Z" fill="#6b4594"/>'
        '<path d="M56 118 L 62 146 L 70 120 Z M 80 120 L 88 146 L 94 118 Z" fill="#fbf6ee" %s/>'
        % (STROKE, STROKE) + eyes)
    svg("Enemies/SpiderQueen/Crown", 100, 60,
        '<path d="M8 54 L 14 14 L 32 34 L 50 6 L 68 34 L 86 14 L 92 54 Z" fill="#f2c14e" %s/>'
        '<circle cx="50" cy="40" r="7" fill="#d9506a" %s/>' % (STROKE, STROKE))
    # A leg: thick upper part, bent lower part with a fringe of hairs, drawn pointing right.
    svg("Enemies/SpiderQueen/Leg", 130, 80,
        '<path d="M6 40 L 70 14 L 122 66" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round" '
        'stroke-linejoin="round"/>'
        '<path d="M6 40 L 70 14 L 122 66" fill="none" stroke="#5b3880" stroke-width="10" stroke-linecap="round" '
        'stroke-linejoin="round"/>'
        '<path d="M84 26 L 92 14 M 98 40 L 108 30 M 110 54 L 122 46" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
        % (OUTLINE, OUTLINE))
    svg("Enemies/SpiderQueen/Shadow", 240, 60, '<ellipse cx="120" cy="30" rx="110" ry="24" fill="#000000" opacity="0.25"/>')


def egg_art():
    svg("Enemies/SpiderEgg/Egg", 80, 96,
        '<path d="M40 6 C 64 6 74 44 74 60 C 74 80 60 90 40 90 C 20 90 6 80 6 60 C 6 44 16 6 40 6 Z" fill="#f4ecdc" %s/>'
        '<path d="M8 62 C 14 86 66 86 72 62 C 72 80 60 90 40 90 C 20 90 8 80 8 62 Z" fill="#d8ccb4"/>'
        '<circle cx="30" cy="36" r="6" fill="#7a4fa3"/><circle cx="50" cy="54" r="8" fill="#7a4fa3"/>'
        '<circle cx="28" cy="66" r="5" fill="#7a4fa3"/><circle cx="52" cy="26" r="4" fill="#7a4fa3"/>'
        '<path d="M26 18 C 30 12 36 10 40 10" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
        % STROKE)
    svg("Enemies/SpiderEgg/Crack", 80, 96,
        '<path d="M10 50 L 24 40 L 34 54 L 46 40 L 58 54 L 70 44" fill="none" stroke="%s" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>' % OUTLINE)


def icons():
    # Goal and summary icons: the kind's face on a round badge.
    badge = '<circle cx="64" cy="64" r="58" fill="#fff3d6" %s/>' % STROKE
    svg("Enemies/Icons/SkullBoss", 128, 128, badge +
        '<path d="M64 22 C 96 22 110 44 110 66 C 110 82 100 90 94 92 L 94 106 L 34 106 L 34 92 C 28 90 18 82 18 66 '
        'C 18 44 32 22 64 22 Z" fill="#efe6d2" %s/>'
        '<ellipse cx="46" cy="64" rx="14" ry="13" fill="#3a2440"/><ellipse cx="82" cy="64" rx="14" ry="13" fill="#3a2440"/>'
        '<path d="M48 92 L 48 106 M 64 92 L 64 106 M 80 92 L 80 106" stroke="%s" stroke-width="4"/>' % (STROKE, OUTLINE))
    svg("Enemies/Icons/SnakeBoss", 128, 128, badge +
        '<path d="M30 96 C 30 70 98 84 98 56 C 98 36 70 30 58 40" fill="none" stroke="%s" stroke-width="26" '
        'stroke-linecap="round"/>'
        '<path d="M30 96 C 30 70 98 84 98 56 C 98 36 70 30 58 40" fill="none" stroke="#7fc46a" stroke-width="16" '
        'stroke-linecap="round"/>'
        '<circle cx="52" cy="42" r="16" fill="#7fc46a" %s/><circle cx="48" cy="38" r="5" fill="%s"/>'
        % (OUTLINE, STROKE, OUTLINE))
    svg("Enemies/Icons/SpiderQueenBoss", 128, 128, badge +
        '<ellipse cx="64" cy="74" rx="34" ry="30" fill="#7a4fa3" %s/>'
        '<path d="M42 40 L 46 22 L 56 32 L 64 18 L 72 32 L 82 22 L 86 40 Z" fill="#f2c14e" %s/>'
        '<circle cx="52" cy="66" r="7" fill="#fbf6ee"/><circle cx="76" cy="66" r="7" fill="#fbf6ee"/>'
        '<circle cx="64" cy="56" r="4" fill="#fbf6ee"/>' % (STROKE, STROKE))
    svg("Enemies/Icons/SpiderEggObstacle", 128, 128, badge +
        '<path d="M64 24 C 86 24 94 60 94 74 C 94 94 80 104 64 104 C 48 104 34 94 34 74 C 34 60 42 24 64 24 Z" '
        'fill="#f4ecdc" %s/><circle cx="56" cy="56" r="6" fill="#7a4fa3"/><circle cx="72" cy="78" r="7" fill="#7a4fa3"/>'
        % STROKE)


# ---------------------------------------------------------------- clips

def key(t, v, curve=None):
    k = {"time": round(t, 3), "value": v}
    if curve:
        k["curve"] = curve
    return k


def breathe(duration, amount=0.04):
    return [key(0, [1, 1], "inOutQuad"), key(duration / 2, [1 + amount, 1 - amount], "inOutQuad"), key(duration, [1, 1])]


def shake(duration, size=10):
    steps = 8
    return [key(duration * i / steps, [size * (1 if i % 2 else -1) * (1 - i / steps), 0]) for i in range(steps)] + \
        [key(duration, [0, 0])]


def hurt_tint(duration):
    return [key(0, [1, 0.45, 0.45, 1]), key(duration * 0.5, [1, 0.7, 0.7, 1]), key(duration, [1, 1, 1, 1])]


def write_set(name, data):
    path = os.path.join(CONTENT, "Animations", name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def skull_clips():
    parts = [
        {"name": "shadow", "sprite": "Enemies/Skull/Shadow", "position": [0, -112]},
        {"name": "root"},
        {"name": "jaw", "parent": "root", "sprite": "Enemies/Skull/Jaw", "position": [0, -84]},
        {"name": "cranium", "parent": "root", "sprite": "Enemies/Skull/Cranium", "position": [0, 20]},
        {"name": "eyeL", "parent": "cranium", "sprite": "Enemies/Skull/Eye", "position": [-48, 14]},
        {"name": "eyeR", "parent": "cranium", "sprite": "Enemies/Skull/Eye", "position": [48, 14]},
    ]
    eyes_in = {"BothEyes": (1, 1), "LeftEye": (1, 0), "NoEyes": (0, 0)}
    clips = {}

    def eye_alpha(left, right, duration):
        return {"eyeL": {"alpha": [key(0, left), key(duration, left)]},
                "eyeR": {"alpha": [key(0, right), key(duration, right)]}}

    def jaw_chatter(duration, open_by=10):
        return {"position": [key(0, [0, -84], "inOutQuad"), key(duration / 2, [0, -84 - open_by], "inOutQuad"),
                             key(duration, [0, -84])]}

    for suffix, (l, r) in eyes_in.items():
        d = 1.6
        t = eye_alpha(l, r, d)
        t["root"] = {"scale": breathe(d), "position": [key(0, [0, 0], "inOutQuad"), key(d / 2, [0, 8], "inOutQuad"),
                                                       key(d, [0, 0])]}
        t["jaw"] = jaw_chatter(d, 6)
        clips["Idle" + suffix] = {"duration": d, "timelines": t}
        d = 0.6
        t = eye_alpha(l, r, d)
        t["root"] = {"position": shake(d, 14), "tint": hurt_tint(d)}
        t["jaw"] = jaw_chatter(d, 22)
        if l:
            t["eyeL"]["sprite"] = [key(0, "Enemies/Skull/EyeHurt"), key(d, "Enemies/Skull/Eye")]
        if r:
            t["eyeR"]["sprite"] = [key(0, "Enemies/Skull/EyeHurt"), key(d, "Enemies/Skull/Eye")]
        clips["TakeDamage" + suffix] = {"duration": d, "timelines": t}
        d = 1.0
        t = eye_alpha(l, r, d)
        t["root"] = {"rotation": [key(0, 0), key(0.3, 12), key(0.6, -12), key(d, 30)],
                     "scale": [key(0, [1, 1]), key(0.4, [1.1, 0.9], "inOutQuad"), key(d, [0.2, 0.2])],
                     "alpha": [key(0, 1), key(0.6, 1), key(d, 0)], "tint": hurt_tint(d)}
        t["shadow"] = {"alpha": [key(0, 1), key(d, 0)]}
        clips["Die" + suffix] = {"duration": d, "timelines": t}
    d = 0.9
    clips["FireBothEyes"] = {"duration": d, "timelines": {
        "root": {"scale": [key(0, [1, 1], "inOutQuad"), key(0.4, [1.12, 0.86], "inOutQuad"), key(0.55, [0.9, 1.12], "inOutQuad"),
                           key(d, [1, 1])]},
        "jaw": jaw_chatter(d, 30),
        "eyeL": {"scale": [key(0, [1, 1]), key(0.45, [1.5, 1.5]), key(0.6, [0.2, 0.2])], "alpha": [key(0, 1), key(0.5, 1), key(0.6, 0)]},
        "eyeR": {"scale": [key(0, [1, 1]), key(0.45, [1.5, 1.5]), key(0.6, [0.2, 0.2])], "alpha": [key(0, 1), key(0.5, 1), key(0.6, 0)]},
    }}
    d = 0.6
    pop = {"scale": [key(0, [0.1, 0.1], "inOutQuad"), key(0.4, [1.25, 1.25], "inOutQuad"), key(d, [1, 1])],
           "alpha": [key(0, 0), key(0.1, 1), key(d, 1)]}
    clips["RespawnLeftEye"] = {"duration": d, "timelines": {"eyeL": pop, "eyeR": {"alpha": [key(0, 0), key(d, 0)]},
                                                            "root": {"scale": breathe(d, 0.06)}}}
    clips["RespawnRightEye"] = {"duration": d, "timelines": {"eyeL": {"alpha": [key(0, 1), key(d, 1)]}, "eyeR": pop,
                                                             "root": {"scale": breathe(d, 0.06)}}}
    # The generic states every enemy set offers.
    clips["Idle"] = clips["IdleBothEyes"]
    clips["Move"] = clips["IdleBothEyes"]
    clips["Death"] = clips["DieBothEyes"]
    clips["Appear"] = {"duration": 0.5, "timelines": {"root": {"scale": [key(0, [0.2, 0.2], "inOutQuad"), key(0.35, [1.1, 1.1], "inOutQuad"),
                                                                        key(0.5, [1, 1])], "alpha": [key(0, 0), key(0.2, 1)]}}}
    write_set("SkullBoss", {"parts": parts, "clips": clips})


def skull_eye_clips():
    parts = [{"name": "ball", "sprite": "Enemies/SkullEye/Ball"},
             {"name": "iris", "parent": "ball", "sprite": "Enemies/SkullEye/Iris", "position": [0, -4]}]
    d = 1.2
    clips = {
        "Idle": {"duration": d, "timelines": {"ball": {"scale": breathe(d, 0.05)}}},
        "Move": {"duration": d, "timelines": {"ball": {"rotation": [key(0, 0), key(d, -360)]},
                                              "iris": {"position": [key(0, [-8, -4], "inOutQuad"), key(d / 2, [8, 4], "inOutQuad"),
                                                                    key(d, [-8, -4])]}}},
        "Death": {"duration": 0.5, "timelines": {"ball": {"scale": [key(0, [1, 1]), key(0.2, [1.3, 0.7]), key(0.5, [0.1, 0.1])],
                                                          "alpha": [key(0, 1), key(0.5, 0)]}}},
        "Appear": {"duration": 0.4, "timelines": {"ball": {"scale": [key(0, [0.2, 0.2], "inOutQuad"), key(0.4, [1, 1])]}}},
    }
    write_set("SkullEye", {"parts": parts, "clips": clips})


def snake_clips():
    head_parts = [
        {"name": "tongue", "sprite": "Enemies/Snake/Tongue", "position": [-90, -10]},
        {"name": "head", "sprite": "Enemies/Snake/Head"},
    ]
    d = 0.8
    tongue = {"position": [key(0, [-62, -10]), key(0.2, [-98, -10]), key(0.35, [-62, -10]), key(d, [-62, -10])]}
    head_clips = {
        "Move": {"duration": d, "timelines": {"tongue": tongue, "head": {"scale": breathe(d, 0.05)}}},
        "Idle": {"duration": 1.6, "timelines": {"head": {"scale": breathe(1.6)}, "tongue": {"alpha": [key(0, 0), key(1.6, 0)]}}},
        "Death": {"duration": 0.8, "timelines": {"head": {"scale": [key(0, [1, 1]), key(0.3, [1.2, 0.8]), key(0.8, [0.2, 0.2])],
                                                          "alpha": [key(0, 1), key(0.8, 0)], "tint": hurt_tint(0.8)},
                                                 "tongue": {"alpha": [key(0, 0), key(0.8, 0)]}}},
        "Appear": {"duration": 0.5, "timelines": {"head": {"scale": [key(0, [0.2, 0.2], "inOutQuad"), key(0.5, [1, 1])]}}},
    }
    write_set("SnakeHead", {"parts": head_parts, "clips": head_clips})
    for name, sprite in (("SnakeSegment", "Enemies/Snake/Segment"), ("SnakeTail", "Enemies/Snake/Tail")):
        d = 0.8
        clips = {
            "Move": {"duration": d, "timelines": {"body": {"scale": [key(0, [1, 1], "inOutQuad"), key(d / 2, [0.92, 1.08], "inOutQuad"),
                                                                    key(d, [1, 1])]}}},
            "Idle": {"duration": 1.6, "timelines": {"body": {"scale": breathe(1.6)}}},
            "Death": {"duration": 0.6, "timelines": {"body": {"scale": [key(0, [1, 1]), key(0.6, [0.2, 0.2])],
                                                              "alpha": [key(0, 1), key(0.6, 0)]}}},
            "Appear": {"duration": 0.4, "timelines": {"body": {"scale": [key(0, [0.2, 0.2]), key(0.4, [1, 1])]}}},
        }
        write_set(name, {"parts": [{"name": "body", "sprite": sprite}], "clips": clips})


def queen_clips():
    parts = [{"name": "shadow", "sprite": "Enemies/SpiderQueen/Shadow", "position": [0, -96]}, {"name": "root"}]
    legs = []
    for side, sx in (("L", -1), ("R", 1)):
        for i, (y, rot) in enumerate(((30, 30), (6, 10), (-18, -10), (-40, -30))):
            legs.append("leg%s%d" % (side, i))
            parts.append({"name": "leg%s%d" % (side, i), "parent": "root", "sprite": "Enemies/SpiderQueen/Leg",
                          "position": [sx * 100, y], "scale": [sx, 1], "rotation": rot * sx})
    parts += [
        {"name": "abdomen", "parent": "root", "sprite": "Enemies/SpiderQueen/Abdomen", "position": [0, 30]},
        {"name": "head", "parent": "root", "sprite": "Enemies/SpiderQueen/Head", "position": [0, -40]},
        {"name": "crown", "parent": "head", "sprite": "Enemies/SpiderQueen/Crown", "position": [0, 62]},
    ]
    base = {p["name"]: p for p in parts}

    def leg_wave(duration, swing, phase_steps=True):
        t = {}
        for n, name in enumerate(legs):
            r0 = base[name]["rotation"]
            a, b = (swing, -swing) if n % 2 else (-swing, swing)
            t[name] = {"rotation": [key(0, r0 + a, "inOutQuad"), key(duration / 2, r0 + b, "inOutQuad"), key(duration, r0 + a)]}
        return t

    clips = {}
    d = 1.6
    t = leg_wave(d, 4)
    t["root"] = {"scale": breathe(d)}
    t["crown"] = {"rotation": [key(0, -4, "inOutQuad"), key(d / 2, 4, "inOutQuad"), key(d, -4)]}
    clips["Idle"] = {"duration": d, "timelines": t}
    d = 0.3
    t = leg_wave(d, 16)
    t["root"] = {"position": [key(0, [0, 0], "inOutQuad"), key(d / 2, [0, 6], "inOutQuad"), key(d, [0, 0])]}
    clips["Move"] = {"duration": d, "timelines": t}
    d = 1.0
    t = leg_wave(d, 6)
    t["abdomen"] = {"scale": [key(0, [1, 1], "inOutQuad"), key(0.5, [1.18, 0.82], "inOutQuad"), key(0.7, [0.9, 1.1], "inOutQuad"),
                              key(d, [1, 1])],
                    "position": [key(0, [0, 30]), key(0.5, [0, 14], "inOutQuad"), key(d, [0, 30])]}
    clips["LayEgg"] = {"duration": d, "timelines": t, "events": [{"time": 0.6, "name": "playSound", "text": "SpiderQueenLayEgg"}]}
    d = 0.6
    clips["Hurt"] = {"duration": d, "timelines": {"root": {"position": shake(d, 14), "tint": hurt_tint(d)},
                                                  "head": {"rotation": [key(0, -10), key(0.3, 10), key(d, 0)]}}}
    d = 1.0
    t = leg_wave(d, 30)
    t["root"] = {"scale": [key(0, [1, 1]), key(0.4, [1.1, 0.9]), key(d, [0.2, 0.2])], "alpha": [key(0, 1), key(0.6, 1), key(d, 0)],
                 "tint": hurt_tint(d), "rotation": [key(0, 0), key(d, -40)]}
    t["shadow"] = {"alpha": [key(0, 1), key(d, 0)]}
    clips["Death"] = {"duration": d, "timelines": t}
    clips["Appear"] = {"duration": 0.5, "timelines": {"root": {"scale": [key(0, [0.2, 0.2], "inOutQuad"), key(0.5, [1, 1])]}}}
    write_set("SpiderQueenBoss", {"parts": parts, "clips": clips})


def egg_clips():
    parts = [{"name": "egg", "sprite": "Enemies/SpiderEgg/Egg", "position": [0, 8]},
             {"name": "crack", "parent": "egg", "sprite": "Enemies/SpiderEgg/Crack", "alpha": 0}]
    d = 1.2
    clips = {
        "Idle": {"duration": d, "timelines": {"egg": {"rotation": [key(0, -6, "inOutQuad"), key(d / 2, 6, "inOutQuad"), key(d, -6)],
                                                      "scale": breathe(d, 0.03)}}},
        "Move": {"duration": d, "timelines": {"egg": {"rotation": [key(0, -6, "inOutQuad"), key(d / 2, 6, "inOutQuad"), key(d, -6)]}}},
        "Hatch": {"duration": 0.5, "timelines": {"crack": {"alpha": [key(0, 1), key(0.5, 1)]},
                                                 "egg": {"scale": [key(0, [1, 1]), key(0.25, [1.25, 1.25]), key(0.5, [1.4, 0.2])],
                                                         "alpha": [key(0, 1), key(0.3, 1), key(0.5, 0)]}},
                  "events": [{"time": 0, "name": "playSound", "text": "SpiderEggHatch"}]},
        "Death": {"duration": 0.4, "timelines": {"egg": {"scale": [key(0, [1, 1]), key(0.4, [0.1, 0.1])], "alpha": [key(0, 1), key(0.4, 0)]}}},
        "Appear": {"duration": 0.4, "timelines": {"egg": {"scale": [key(0, [0.2, 0.2], "inOutQuad"), key(0.4, [1, 1])]}}},
    }
    write_set("SpiderEgg", {"parts": parts, "clips": clips})


# ---------------------------------------------------------------- templates

def write_template(t):
    with open(os.path.join(CONTENT, "Templates", t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=1)
        f.write("\n")


def animator(set_name, state, order=0):
    return {"type": "Animator", "set": set_name, "state": state, "order": order}


def templates():
    write_template({"name": "SkullBoss", "tag": "Boss", "position": [450, 800], "components": [
        {"type": "SkullEnemyController", "enemyID": "SkullBoss", "canBeKilled": False, "goalIconSprite": "Art/Enemies/Icons/SkullBoss.svg",
         "eyeBallEnemyPrefab": "SkullEye", "tickAngleRange": 10, "colliderRadius": 100, "scoreValue": 3000}],
        "children": [{"name": "visual", "components": [animator("SkullBoss", "IdleBothEyes")]}]})
    write_template({"name": "SkullEye", "components": [
        {"type": "SkullEyeController", "enemyID": "EyeballEnemy", "colliderRadius": 40, "scoreValue": 120}],
        "children": [{"name": "visual", "components": [animator("SkullEye", "Move")]}]})
    pieces = [{"name": "piece%d" % i, "components": [
        {"type": "SnakeBodyEnemyController", "enemyID": "SnakeBody", "colliderRadius": 45 if i < 5 else 35,
         "followDistance": (84 if i == 0 else 62) if i < 5 else 56},
        animator("SnakeSegment" if i < 5 else "SnakeTail", "Move")]} for i in range(6)]
    write_template({"name": "SnakeBoss", "tag": "Boss", "position": [450, 700], "components": [
        {"type": "SnakeEnemyController", "enemyID": "SnakeBoss", "canBeKilled": False, "goalIconSprite": "Art/Enemies/Icons/SnakeBoss.svg",
         "colliderRadius": 70, "scoreValue": 3000, "bodyContainer": "body",
         "targetPoints": [[200, 250], [700, 250], [700, 1100], [200, 1100], [450, 675], [250, 675], [650, 675]]}],
        "children": [{"name": "visual", "components": [animator("SnakeHead", "Move", 1)]},
                     {"name": "body", "children": pieces}]})
    write_template({"name": "SpiderQueenBoss", "tag": "Boss", "position": [450, 800], "components": [
        {"type": "SpiderQueenEnemyController", "enemyID": "SpiderQueenBoss", "canBeKilled": False,
         "goalIconSprite": "Art/Enemies/Icons/SpiderQueenBoss.svg", "eggPrefab": "SpiderEggObstacle",
         "colliderRadius": 100, "scoreValue": 3500}],
        "children": [{"name": "visual", "components": [animator("SpiderQueenBoss", "Idle")]}]})
    write_template({"name": "SpiderEggObstacle", "components": [
        {"type": "SpiderEggController", "enemyID": "SpiderEggObstacle", "spiderEnemyPrefab": "SpiderEnemy",
         "colliderRadius": 35, "scoreValue": 60, "shouldDamagePlayerWhenHit": False}],
        "children": [{"name": "visual", "components": [animator("SpiderEgg", "Idle")]}]})
    with open(os.path.join(CONTENT, "Archives", "enemies_bosses_skull_snake_queen.json"), "w") as f:
        json.dump({"prefabs": ["SkullBoss", "SkullEye", "SnakeBoss", "SpiderQueenBoss", "SpiderEggObstacle"]}, f, indent=1)
        f.write("\n")
    with open(os.path.join(CONTENT, "Archives", "enemy_icons_bosses_skull_snake_queen.json"), "w") as f:
        json.dump({"icons": {k: "Art/Enemies/Icons/%s.svg" % k
                             for k in ("SkullBoss", "SnakeBoss", "SpiderQueenBoss", "SpiderEggObstacle")}}, f, indent=1)
        f.write("\n")


def main():
    skull_art()
    eye_minion_art()
    snake_art()
    queen_art()
    egg_art()
    icons()
    skull_clips()
    skull_eye_clips()
    snake_clips()
    queen_clips()
    egg_clips()
    templates()


if __name__ == "__main__":
    main()
