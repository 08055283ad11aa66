#!/usr/bin/env python3
"""Writes the booster icons of the HUD's booster bar, the buy-booster offer and the booster intros
(content/Art/HUD/Booster<Type>.svg), and the arrow of the booster tutorials
(content/Art/HUD/TutorialArrow.svg). Flat shapes with the game's dark outline and two-tone
shading; each booster has its own silhouette (a pencil drawing a loop, a shield, a snowflake on
an ice disc), so they differ without colour. Run from anywhere; edit the tables and run again."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "Art", "HUD")
OUTLINE = "#2b1d3a"
# Drawn at about 108 canvas px in the bar: 8 units of 200 is a 4-5 px outline there.
STROKE = 8
SIZE = 200


def svg(body, width=SIZE, height=SIZE):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (width, height, width, height, body))


def free_style():
    # A loop of freshly drawn line behind a pencil leaning to the right.
    loop = "M26 160 C 34 106, 96 100, 88 132 C 82 158, 44 146, 60 118 C 72 98, 92 108, 104 120"
    body = '  <path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>\n' % (loop, OUTLINE)
    body += '  <path d="%s" fill="none" stroke="#fff6e6" stroke-width="12" stroke-linecap="round"/>\n' % loop
    # The pencil along a 45-degree axis, tip at (104, 120).
    body += '  <g transform="translate(104 120) rotate(-45)">\n'
    body += '    <rect x="24" y="-21" width="80" height="42" rx="6" fill="#f773bd" stroke="%s" stroke-width="%d"/>\n' % (OUTLINE, STROKE)
    body += '    <rect x="28" y="0" width="72" height="17" fill="#c94b94"/>\n'
    body += '    <rect x="96" y="-21" width="22" height="42" rx="8" fill="#ffb3d6" stroke="%s" stroke-width="%d"/>\n' % (OUTLINE, STROKE)
    body += '    <path d="M24 -21 L0 0 L24 21 Z" fill="#ffe2b8" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>\n' % (OUTLINE, STROKE)
    body += '    <path d="M8 -7 L0 0 L8 7 Z" fill="%s"/>\n' % OUTLINE
    body += '  </g>\n'
    return svg(body)


def shield():
    outline = "M100 20 L168 44 C 168 108, 146 152, 100 182 C 54 152, 32 108, 32 44 Z"
    body = '  <path d="%s" fill="#ffcc42" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>\n' % (outline, OUTLINE, STROKE)
    # The right half in shade.
    body += '  <path d="M100 26 L163 48 C 162 108, 142 148, 100 176 Z" fill="#e89a1c"/>\n'
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>\n' % (outline, OUTLINE, STROKE)
    # A bold star in the middle, and a glint on the lit side.
    points = []
    for i in range(10):
        r = 40 if i % 2 == 0 else 17
        a = math.radians(-90 + 36 * i)
        points.append("%.1f %.1f" % (100 + r * math.cos(a), 98 + r * math.sin(a)))
    body += '  <path d="M%s Z" fill="#fff6e6" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n' % (" L".join(points), OUTLINE)
    body += '  <path d="M52 56 L74 48" stroke="#fff6e6" stroke-width="8" stroke-linecap="round"/>\n'
    return svg(body)


def slowdown():
    body = '  <circle cx="100" cy="100" r="80" fill="#73d6ff" stroke="%s" stroke-width="%d"/>\n' % (OUTLINE, STROKE)
    body += '  <path d="M100 24 A 76 76 0 0 1 100 176 Z" fill="#3a9fd6"/>\n'
    body += '  <circle cx="100" cy="100" r="80" fill="none" stroke="%s" stroke-width="%d"/>\n' % (OUTLINE, STROKE)
    # Six arms with two branches each: first the dark outline, then the white core on top.
    arms = []
    for i in range(6):
        a = math.radians(90 + 60 * i)
        ux, uy = math.cos(a), -math.sin(a)
        tip = (100 + 58 * ux, 100 + 58 * uy)
        arms.append("M100 100 L%.1f %.1f" % tip)
        for along, side in ((34, 1), (34, -1)):
            bx, by = 100 + along * ux, 100 + along * uy
            b = math.radians(90 + 60 * i + side * 45)
            arms.append("M%.1f %.1f L%.1f %.1f" % (bx, by, bx + 20 * math.cos(b), by - 20 * math.sin(b)))
    path = " ".join(arms)
    body += '  <path d="%s" stroke="%s" stroke-width="22" stroke-linecap="round"/>\n' % (path, OUTLINE)
    body += '  <path d="%s" stroke="#fff6e6" stroke-width="10" stroke-linecap="round"/>\n' % path
    body += '  <circle cx="100" cy="100" r="11" fill="#fff6e6" stroke="%s" stroke-width="6"/>\n' % OUTLINE
    return svg(body)


def tutorial_arrow():
    shape = "M30 8 H54 V56 H76 L42 92 L8 56 H30 Z"
    body = '  <path d="%s" fill="#ffc93c" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n' % (shape, OUTLINE)
    body += '  <path d="M42 60 V88 L70 59 H54 V12 H42 Z" fill="#e89a1c"/>\n'
    body += '  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n' % (shape, OUTLINE)
    return svg(body, 84, 100)


FILES = {
    "BoosterFreeStyleSwipe.svg": free_style,
    "BoosterInvulnerability.svg": shield,
    "BoosterSlowdownEnemies.svg": slowdown,
    "TutorialArrow.svg": tutorial_arrow,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in FILES.items():
        path = os.path.normpath(os.path.join(OUT, name))
        with open(path, "w") as f:
            f.write(make())
        print(path)


if __name__ == "__main__":
    main()
