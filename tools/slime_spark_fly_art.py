#!/usr/bin/env python3
"""Writes the SVG parts of the slimes (blue, green, pink), their trail puddles, the spark and the
fly under content/Art/Enemies, and a composed icon of each kind under content/Art/Enemies/Icons.
Run from anywhere after changing a colour or shape.

Each kind keeps its own outline and marking so kinds differ in greyscale: the blue slime has a
curl on top, the green slime three spots, the pink slime horns and a heart, the spark eight
spikes, the fly stripes and wings."""
import os

OUTLINE = "#2a1f3d"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Art", "Enemies")

# name -> (main, shade, highlight)
SLIME_COLOURS = {
    "Slime": ("#6cc4ff", "#2f7fd0", "#d8f1ff"),
    "SlimeGreen": ("#8ee35f", "#3f9e3a", "#e4ffd0"),
}
PINK = ("#ff9ccf", "#d9558f", "#ffe3f1")
PINK_ANGRY = ("#ff6f7d", "#c22f4a", "#ffd6da")


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n'


def write(path, w, h, body):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(svg(w, h, body))


def dome(w, h, inset):
    """A gooey dome with a flat, slightly wavy bottom, inside a w x h box."""
    i = inset
    return (f"M{i} {h - i - 6} C{i} {h * 0.35} {w * 0.25} {i} {w / 2} {i} "
            f"C{w * 0.75} {i} {w - i} {h * 0.35} {w - i} {h - i - 6} "
            f"C{w - i} {h - i} {w * 0.8} {h - i + 1} {w * 0.68} {h - i - 3} "
            f"C{w * 0.58} {h - i + 1} {w * 0.42} {h - i + 1} {w * 0.32} {h - i - 3} "
            f"C{w * 0.2} {h - i + 1} {i} {h - i} {i} {h - i - 6} Z")


def slime_body(w, h, colours, extra=""):
    main, shade, light = colours
    return (f'  <path d="{dome(w, h, 3)}" fill="{shade}"/>\n'
            f'  <path d="{dome(w - 10, h - 10, 3)}" transform="translate(3 2)" fill="{main}"/>\n'
            f'  <ellipse cx="{w * 0.28}" cy="{h * 0.3}" rx="9" ry="6" fill="{light}" fill-opacity="0.8" transform="rotate(-35 {w * 0.28} {h * 0.3})"/>\n'
            + extra +
            f'  <path d="{dome(w, h, 3)}" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n')


def eyes(w, spacing, r, cy, angry=False):
    cx1, cx2 = w / 2 - spacing, w / 2 + spacing
    out = (f'  <ellipse cx="{cx1}" cy="{cy}" rx="{r}" ry="{r * 1.2}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>\n'
           f'  <ellipse cx="{cx2}" cy="{cy}" rx="{r}" ry="{r * 1.2}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>\n'
           f'  <circle cx="{cx1 + 2}" cy="{cy + 2}" r="{r * 0.5}" fill="{OUTLINE}"/>\n'
           f'  <circle cx="{cx2 + 2}" cy="{cy + 2}" r="{r * 0.5}" fill="{OUTLINE}"/>\n'
           f'  <circle cx="{cx1}" cy="{cy - 1}" r="{r * 0.18}" fill="#ffffff"/>\n'
           f'  <circle cx="{cx2}" cy="{cy - 1}" r="{r * 0.18}" fill="#ffffff"/>\n')
    if angry:
        out += (f'  <path d="M{cx1 - r - 2} {cy - r * 1.5} L{cx1 + r} {cy - r * 0.8} M{cx2 + r + 2} {cy - r * 1.5} L{cx2 - r} {cy - r * 0.8}" '
                f'stroke="{OUTLINE}" stroke-width="5.5" stroke-linecap="round"/>\n')
    return out


def toothy_mouth(w, cy, width, angry=False):
    """A grin with small teeth: slimes hurt the line."""
    x0, x1 = w / 2 - width / 2, w / 2 + width / 2
    depth = 12 if angry else 9
    teeth = "".join(f'<path d="M{x0 + 5 + k * (width - 10) / 3} {cy + 1} l4 6 l4 -6 Z" fill="#ffffff"/>' for k in range(4))
    return (f'  <path d="M{x0} {cy} Q{w / 2} {cy + 4} {x1} {cy} Q{w / 2} {cy + depth + 8} {x0} {cy} Z" fill="#6a1634" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
            f'  {teeth}\n')


def slime_face(w):
    return eyes(w, 17, 11, 44) + toothy_mouth(w, 64, 30)


def blue_slime():
    w, h = 104, 92
    curl = (f'  <path d="M52 6 C50 -2 62 -4 62 4 C62 10 54 10 55 5" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n')
    return slime_body(w, h, SLIME_COLOURS["Slime"]), curl, w, h


def green_slime():
    w, h = 104, 92
    main, shade, light = SLIME_COLOURS["SlimeGreen"]
    spots = (f'  <circle cx="26" cy="66" r="6" fill="{shade}"/>\n'
             f'  <circle cx="80" cy="62" r="8" fill="{shade}"/>\n'
             f'  <circle cx="70" cy="22" r="5" fill="{shade}"/>\n')
    return slime_body(w, h, SLIME_COLOURS["SlimeGreen"], spots), w, h


def pink_body(colours):
    w, h = 118, 100
    main, shade, light = colours
    heart = (f'  <path d="M59 92 C50 84 44 80 46 74 C48 69 55 69 59 74 C63 69 70 69 72 74 C74 80 68 84 59 92 Z" '
             f'fill="{light}" stroke="{OUTLINE}" stroke-width="3"/>\n')
    return slime_body(w, h, colours, heart), w, h


def horns(colours):
    main, shade, light = colours
    one = lambda x, flip: (f'  <path d="M{x} 30 Q{x + 4 * flip} 6 {x + 14 * flip} 2 Q{x + 12 * flip} 18 {x + 18 * flip} 30 Z" '
                           f'fill="{light}" stroke="{OUTLINE}" stroke-width="4.5" stroke-linejoin="round"/>\n')
    return one(6, 1) + one(82, 1)


def puddle(colours):
    main, shade, light = colours
    return (f'  <ellipse cx="48" cy="28" rx="44" ry="22" fill="{shade}" fill-opacity="0.85"/>\n'
            f'  <ellipse cx="45" cy="25" rx="36" ry="16" fill="{main}" fill-opacity="0.9"/>\n'
            f'  <circle cx="30" cy="22" r="5" fill="{light}" fill-opacity="0.9" stroke="{OUTLINE}" stroke-width="2.5"/>\n'
            f'  <circle cx="62" cy="30" r="3.5" fill="{light}" fill-opacity="0.9" stroke="{OUTLINE}" stroke-width="2.5"/>\n'
            f'  <circle cx="52" cy="17" r="2.5" fill="{light}" fill-opacity="0.9"/>\n'
            f'  <path d="M6 30 C4 14 24 4 48 5 C74 4 94 14 90 32 C88 46 70 51 48 50 C24 51 8 44 6 30 Z" fill="none" stroke="{OUTLINE}" stroke-width="4.5"/>\n')


def spark_star(fill, shade, spikes=8, outer=40, inner=22, c=44):
    import math
    pts = []
    for k in range(spikes * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / spikes - math.pi / 2
        pts.append(f"{c + r * math.cos(a):.1f} {c + r * math.sin(a):.1f}")
    d = "M" + " L".join(pts) + " Z"
    return (f'  <path d="{d}" fill="{shade}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{inner}" fill="{fill}"/>\n'
            f'  <circle cx="{c - 8}" cy="{c - 9}" r="6" fill="#ffffff" fill-opacity="0.8"/>\n')


def spark_face(c=44, angry=False):
    out = (f'  <ellipse cx="{c - 8}" cy="{c}" rx="6" ry="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>\n'
           f'  <ellipse cx="{c + 8}" cy="{c}" rx="6" ry="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>\n'
           f'  <circle cx="{c - 7}" cy="{c + 1}" r="3.2" fill="{OUTLINE}"/><circle cx="{c + 9}" cy="{c + 1}" r="3.2" fill="{OUTLINE}"/>\n')
    if angry:
        out += f'  <path d="M{c - 15} {c - 11} L{c - 3} {c - 6} M{c + 15} {c - 11} L{c + 3} {c - 6}" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>\n'
    out += f'  <path d="M{c - 6} {c + 12} L{c - 3} {c + 15} L{c} {c + 12} L{c + 3} {c + 15} L{c + 6} {c + 12}" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n'
    return out


def fly_body():
    return ('  <ellipse cx="32" cy="34" rx="27" ry="25" fill="#4a4f6b"/>\n'
            '  <ellipse cx="30" cy="31" rx="23" ry="21" fill="#6f7796"/>\n'
            f'  <path d="M10 40 Q32 48 54 40 M8 30 Q32 38 56 30" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <path d="M26 60 L32 68 L38 60" fill="#4a4f6b" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="32" cy="34" rx="27" ry="25" fill="none" stroke="{OUTLINE}" stroke-width="5"/>\n')


def fly_eyes():
    return (f'  <circle cx="16" cy="16" r="13" fill="#ff6a5c" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <circle cx="44" cy="16" r="13" fill="#ff6a5c" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <circle cx="18" cy="17" r="5.5" fill="{OUTLINE}"/><circle cx="46" cy="17" r="5.5" fill="{OUTLINE}"/>\n'
            '  <circle cx="14" cy="12" r="3" fill="#ffffff"/><circle cx="42" cy="12" r="3" fill="#ffffff"/>\n')


def fly_wing():
    return (f'  <path d="M4 36 C0 14 18 2 30 6 C38 10 34 28 4 36 Z" fill="#dff4ff" fill-opacity="0.75" '
            f'stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
            '  <path d="M8 30 C16 22 22 16 28 10" fill="none" stroke="#9fc6dd" stroke-width="2"/>\n')


def group(body, dx, dy, scale=1.0):
    return f'  <g transform="translate({dx} {dy}) scale({scale})">\n{body}  </g>\n'


def main():
    blue, curl, w, h = blue_slime()
    write("Slime/Body.svg", w, h, blue)
    write("Slime/Curl.svg", 24, 20, curl.replace("M52 6 C50 -2 62 -4 62 4 C62 10 54 10 55 5", "M6 16 C4 8 16 6 16 14 C16 20 8 20 9 15"))
    green, w, h = green_slime()
    write("Slime/BodyGreen.svg", w, h, green)
    write("Slime/Face.svg", 104, 92, slime_face(104))
    write("Slime/FaceBlink.svg", 104, 92,
          f'  <path d="M24 46 Q35 52 46 46 M58 46 Q69 52 80 46" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
          + toothy_mouth(104, 64, 30))
    write("Slime/FaceHurt.svg", 104, 92,
          f'  <path d="M26 36 L42 46 L26 54 M78 36 L62 46 L78 54" fill="none" stroke="{OUTLINE}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
          f'  <ellipse cx="52" cy="70" rx="9" ry="8" fill="#6a1634" stroke="{OUTLINE}" stroke-width="3.5"/>\n')

    pink, pw, ph = pink_body(PINK)
    write("PinkSlime/Body.svg", pw, ph, pink)
    angry, _, _ = pink_body(PINK_ANGRY)
    write("PinkSlime/BodyAngry.svg", pw, ph, angry)
    write("PinkSlime/Horns.svg", 118, 34, horns(PINK))
    write("PinkSlime/Face.svg", pw, ph, eyes(pw, 19, 12, 46) + toothy_mouth(pw, 66, 28))
    write("PinkSlime/FaceAngry.svg", pw, ph, eyes(pw, 19, 11, 48, angry=True) + toothy_mouth(pw, 66, 36, angry=True))

    for name, colours in (("Sludge", SLIME_COLOURS["Slime"]), ("SludgeGreen", SLIME_COLOURS["SlimeGreen"]), ("SludgePink", PINK)):
        write(f"Sludge/{name}.svg", 96, 56, puddle(colours))

    write("Spark/Body.svg", 88, 88, spark_star("#fff3a0", "#ffc629"))
    write("Spark/BodyHot.svg", 88, 88, spark_star("#ffffff", "#ff8a1f", outer=42, inner=23))
    write("Spark/Face.svg", 88, 88, spark_face())
    write("Spark/FaceAngry.svg", 88, 88, spark_face(angry=True))
    write("Spark/Glow.svg", 120, 120, '  <circle cx="60" cy="60" r="54" fill="#fff3a0" fill-opacity="0.35"/>\n'
          '  <circle cx="60" cy="60" r="38" fill="#fff8c8" fill-opacity="0.35"/>\n')

    write("Fly/Body.svg", 64, 70, fly_body())
    write("Fly/Eyes.svg", 60, 32, fly_eyes())
    write("Fly/Wing.svg", 38, 40, fly_wing())

    # Icons: the parts composed on a 128 x 128 tile.
    write("Icons/SlimeEnemy.svg", 128, 128, group(blue + slime_face(104), 12, 26))
    write("Icons/SlimeEnemyGreen.svg", 128, 128, group(green + slime_face(104), 12, 26))
    write("Icons/PinkSlimeEnemy.svg", 128, 128, group(horns(PINK), 5, 14) + group(pink + eyes(pw, 19, 12, 46) + toothy_mouth(pw, 66, 28), 5, 24))
    write("Icons/SparkEnemy.svg", 128, 128, group(spark_star("#fff3a0", "#ffc629") + spark_face(), 20, 20))
    write("Icons/FlyEnemy.svg", 128, 128,
          group(fly_wing(), 16, 14, 1.3) + f'  <g transform="translate(112 14) scale(-1.3 1.3)">\n{fly_wing()}  </g>\n'
          + group(fly_body(), 32, 36, 1.0) + group(fly_eyes(), 34, 30, 1.0))


if __name__ == "__main__":
    main()
