#!/usr/bin/env python3
"""Writes the SVG parts of the maggot (head and body pieces), the moth, the ninja bear with its
shuriken and warp cloud, the royal slime, the boss shot and its impact, and their goal icons under
content/Art. Run from the repository root after changing a colour or shape."""
import os

OUTLINE = "#2a1f3d"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Art")


def write(path, w, h, body):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def blob(cx, cy, rx, ry, main, shade, stroke=5):
    """Two-tone ball: shade, the lit part offset up-left, a highlight, then the outline."""
    return (f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{shade}"/>\n'
            f'  <ellipse cx="{cx - rx * 0.07:.1f}" cy="{cy - ry * 0.1:.1f}" rx="{rx * 0.88:.1f}" ry="{ry * 0.84:.1f}" fill="{main}"/>\n'
            f'  <ellipse cx="{cx - rx * 0.42:.1f}" cy="{cy - ry * 0.5:.1f}" rx="{rx * 0.22:.1f}" ry="{ry * 0.14:.1f}" fill="#ffffff" fill-opacity="0.6" transform="rotate(-30 {cx - rx * 0.42:.1f} {cy - ry * 0.5:.1f})"/>\n'
            f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="{OUTLINE}" stroke-width="{stroke}"/>\n')


def eyes(cx, cy, gap, r, pupil=0.55, look=(0, 0)):
    out = ""
    for x in (cx - gap, cx + gap):
        out += f'  <ellipse cx="{x}" cy="{cy}" rx="{r}" ry="{r * 1.2:.1f}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>\n'
        out += f'  <circle cx="{x + look[0]}" cy="{cy + look[1]}" r="{r * pupil:.1f}" fill="{OUTLINE}"/>\n'
        out += f'  <circle cx="{x + look[0] - r * 0.2:.1f}" cy="{cy + look[1] - r * 0.25:.1f}" r="{r * 0.18:.1f}" fill="#ffffff"/>\n'
    return out


def squint(cx, cy, gap, r):
    return (f'  <path d="M{cx - gap - r} {cy - r * 0.6:.1f} L{cx - gap + r} {cy} L{cx - gap - r} {cy + r * 0.6:.1f} '
            f'M{cx + gap + r} {cy - r * 0.6:.1f} L{cx + gap - r} {cy} L{cx + gap + r} {cy + r * 0.6:.1f}" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')


def maggot():
    main, shade = "#e9f0b4", "#b7c46a"
    teeth = (f'  <path d="M48 86 Q65 104 82 86 Z" fill="#7a2d3a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
             f'  <path d="M52 87 L56 94 L60 88 L65 95 L70 88 L74 94 L78 87" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>\n')
    head = blob(65, 62, 58, 54, main, shade)
    # Horn-like feelers make the head read as the front; the ring stripes mark the pieces.
    feelers = (f'  <path d="M40 16 Q30 2 18 6" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
               f'  <path d="M90 16 Q100 2 112 6" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
               f'  <circle cx="18" cy="6" r="5" fill="#ff7a59" stroke="{OUTLINE}" stroke-width="3"/>\n'
               f'  <circle cx="112" cy="6" r="5" fill="#ff7a59" stroke="{OUTLINE}" stroke-width="3"/>\n')
    write("Enemies/Maggot/Head.svg", 130, 122, feelers + head + eyes(65, 52, 20, 14) + teeth)
    write("Enemies/Maggot/HeadHurt.svg", 130, 122, feelers + head + squint(65, 52, 20, 12) +
          f'  <ellipse cx="65" cy="92" rx="13" ry="9" fill="#7a2d3a" stroke="{OUTLINE}" stroke-width="4"/>\n')
    stripes = "".join(f'  <path d="M{x} 14 Q{x + 8} 45 {x} 76" fill="none" stroke="{shade}" stroke-width="7" stroke-linecap="round"/>\n'
                      for x in (30, 50, 70))
    seg = blob(50, 45, 46, 40, main, shade)
    write("Enemies/Maggot/Segment.svg", 100, 90, seg.replace(f'fill="none" stroke="{OUTLINE}"', f'fill="none" stroke="{OUTLINE}"', 1)
          [:seg.rfind("  <ellipse")] + stripes + seg[seg.rfind("  <ellipse"):])
    write("Enemies/Maggot/Tail.svg", 80, 72, blob(40, 36, 36, 32, main, shade) +
          f'  <path d="M18 36 L30 30 L30 42 Z M62 36 L50 30 L50 42 Z" fill="{OUTLINE}"/>\n')
    write("Enemies/Maggot/Shadow.svg", 120, 24, '  <ellipse cx="60" cy="12" rx="56" ry="10" fill="#000000" fill-opacity="0.25"/>\n')


def moth():
    body_main, body_shade = "#b48cf0", "#7a52c0"
    wing_main, wing_shade = "#f0c6ff", "#c58ae6"
    wing = (f'  <path d="M120 70 C90 0 20 -5 8 40 C0 80 40 110 120 90 Z" fill="{wing_shade}"/>\n'
            f'  <path d="M118 72 C92 12 30 8 18 42 C12 72 44 98 116 86 Z" fill="{wing_main}"/>\n'
            f'  <circle cx="55" cy="50" r="20" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <circle cx="55" cy="50" r="10" fill="{OUTLINE}"/>\n'
            f'  <path d="M120 70 C90 0 20 -5 8 40 C0 80 40 110 120 90 Z" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n')
    write("Enemies/Moth/Wing.svg", 124, 104, wing)
    body = blob(50, 70, 42, 62, body_main, body_shade)
    fur = f'  <path d="M22 110 Q50 124 78 110" fill="none" stroke="{body_shade}" stroke-width="7" stroke-linecap="round"/>\n' \
          f'  <path d="M18 88 Q50 102 82 88" fill="none" stroke="{body_shade}" stroke-width="7" stroke-linecap="round"/>\n'
    antennae = (f'  <path d="M38 14 Q26 -8 8 4" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
                f'  <path d="M62 14 Q74 -8 92 4" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n')
    face = eyes(50, 46, 16, 13) + f'  <path d="M40 70 Q50 78 60 70" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>\n'
    write("Enemies/Moth/Body.svg", 100, 136, "<g transform=\"translate(0 6)\">\n" + antennae + body + fur + face + "</g>\n")
    write("Enemies/Moth/BodyHurt.svg", 100, 136, "<g transform=\"translate(0 6)\">\n" + antennae + body + fur + squint(50, 46, 16, 11) +
          f'  <ellipse cx="50" cy="74" rx="9" ry="7" fill="#7a2d3a" stroke="{OUTLINE}" stroke-width="4"/>\n' + "</g>\n")
    cocoon = blob(60, 80, 52, 74, "#f5ecd2", "#c9b98a")
    cracks = f'  <path d="M20 70 L40 60 L52 76 L70 58 L86 72 L100 62" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
    silk = "".join(f'  <path d="M14 {y} Q60 {y + 14} 106 {y}" fill="none" stroke="#c9b98a" stroke-width="4"/>\n' for y in (100, 118, 40))
    write("Enemies/Moth/Cocoon.svg", 120, 160, cocoon + silk + cracks)


def bear():
    fur, fur_shade = "#8a5a3c", "#5e3a24"
    body = blob(80, 92, 70, 64, fur, fur_shade)
    belly = f'  <ellipse cx="80" cy="108" rx="38" ry="30" fill="#d9b08a" stroke="{OUTLINE}" stroke-width="4"/>\n'
    belt = f'  <path d="M14 96 Q80 120 146 96" fill="none" stroke="#2b2b3a" stroke-width="12"/>\n'
    write("Enemies/NinjaBear/Body.svg", 160, 160, body + belly + belt)
    ears = (f'  <circle cx="34" cy="26" r="20" fill="{fur}" stroke="{OUTLINE}" stroke-width="5"/>\n'
            f'  <circle cx="34" cy="26" r="9" fill="#d9b08a"/>\n'
            f'  <circle cx="126" cy="26" r="20" fill="{fur}" stroke="{OUTLINE}" stroke-width="5"/>\n'
            f'  <circle cx="126" cy="26" r="9" fill="#d9b08a"/>\n')
    head = blob(80, 66, 62, 54, fur, fur_shade)
    # The ninja mask band across the eyes, with its knot tails: the bear's marking.
    band = (f'  <path d="M20 52 Q80 36 140 52 L140 76 Q80 62 20 76 Z" fill="#2b2b3a" stroke="{OUTLINE}" stroke-width="4"/>\n'
            f'  <path d="M140 58 L158 44 L156 64 Z M140 66 L160 72 L150 84 Z" fill="#d8384a" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n')
    muzzle = (f'  <ellipse cx="80" cy="96" rx="26" ry="18" fill="#d9b08a" stroke="{OUTLINE}" stroke-width="4"/>\n'
              f'  <ellipse cx="80" cy="88" rx="9" ry="6" fill="{OUTLINE}"/>\n'
              f'  <path d="M70 102 Q80 110 90 102" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>\n')
    angry = (f'  <ellipse cx="56" cy="62" rx="11" ry="8" fill="#ffffff"/><circle cx="58" cy="63" r="5" fill="{OUTLINE}"/>\n'
             f'  <ellipse cx="104" cy="62" rx="11" ry="8" fill="#ffffff"/><circle cx="102" cy="63" r="5" fill="{OUTLINE}"/>\n')
    write("Enemies/NinjaBear/Head.svg", 162, 124, ears + head + band + angry + muzzle)
    write("Enemies/NinjaBear/HeadHurt.svg", 162, 124, ears + head + band + squint(80, 62, 24, 9) +
          f'  <ellipse cx="80" cy="96" rx="26" ry="18" fill="#d9b08a" stroke="{OUTLINE}" stroke-width="4"/>\n'
          f'  <ellipse cx="80" cy="100" rx="9" ry="8" fill="#7a2d3a" stroke="{OUTLINE}" stroke-width="3"/>\n')
    write("Enemies/NinjaBear/Paw.svg", 48, 48, blob(24, 24, 20, 20, fur, fur_shade, 4))
    write("Enemies/NinjaBear/Shadow.svg", 170, 30, '  <ellipse cx="85" cy="15" rx="80" ry="12" fill="#000000" fill-opacity="0.28"/>\n')
    star = "M30 2 L38 22 L58 30 L38 38 L30 58 L22 38 L2 30 L22 22 Z"
    write("Enemies/NinjaBear/Shuriken.svg", 60, 60,
          f'  <path d="{star}" fill="#c7cfdb" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M30 8 L35 25 L30 30 Z M52 30 L35 35 L30 30 Z M30 52 L25 35 L30 30 Z M8 30 L25 25 L30 30 Z" fill="#8c96a8"/>\n'
          f'  <circle cx="30" cy="30" r="7" fill="#2b2b3a" stroke="{OUTLINE}" stroke-width="3"/>\n')
    puffs = "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#e8e4f2" stroke="{OUTLINE}" stroke-width="5"/>\n'
                    for x, y, r in ((50, 90, 40), (130, 90, 40), (90, 60, 46), (90, 110, 42)))
    puffs += "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>\n' for x, y, r in ((80, 50, 16), (40, 80, 12)))
    write("Enemies/NinjaBear/WarpCloud.svg", 180, 160, puffs)


def royal_slime():
    main, shade = "#5fb8ff", "#2f78c8"
    body = (f'  <path d="M12 170 C0 90 50 30 110 30 C170 30 220 90 208 170 Q110 196 12 170 Z" fill="{shade}"/>\n'
            f'  <path d="M24 160 C16 96 60 44 106 44 C160 44 200 96 192 156 Q108 178 24 160 Z" fill="{main}"/>\n'
            f'  <ellipse cx="62" cy="78" rx="20" ry="11" fill="#ffffff" fill-opacity="0.6" transform="rotate(-35 62 78)"/>\n'
            f'  <circle cx="170" cy="120" r="7" fill="#ffffff" fill-opacity="0.5"/><circle cx="48" cy="138" r="5" fill="#ffffff" fill-opacity="0.5"/>\n'
            f'  <path d="M12 170 C0 90 50 30 110 30 C170 30 220 90 208 170 Q110 196 12 170 Z" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>\n')
    write("Enemies/RoyalSlime/Body.svg", 220, 190, body)
    write("Enemies/RoyalSlime/Face.svg", 120, 80, eyes(60, 28, 28, 16) +
          f'  <path d="M42 58 Q60 74 78 58" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n')
    write("Enemies/RoyalSlime/FaceHurt.svg", 120, 80, squint(60, 28, 28, 13) +
          f'  <ellipse cx="60" cy="62" rx="11" ry="9" fill="#7a2d3a" stroke="{OUTLINE}" stroke-width="4"/>\n')
    write("Enemies/RoyalSlime/Crown.svg", 96, 66,
          f'  <path d="M8 60 L10 16 L28 34 L48 6 L68 34 L86 16 L88 60 Z" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          f'  <path d="M14 54 L82 54" stroke="#d9a21b" stroke-width="6"/>\n'
          '  <circle cx="48" cy="40" r="7" fill="#ff4f79"/><circle cx="26" cy="44" r="4" fill="#7be0b0"/><circle cx="70" cy="44" r="4" fill="#7be0b0"/>\n')
    write("Enemies/RoyalSlime/Shadow.svg", 220, 36, '  <ellipse cx="110" cy="18" rx="104" ry="14" fill="#000000" fill-opacity="0.25"/>\n')


def shot():
    write("Effects/BossShot.svg", 64, 64,
          '  <circle cx="32" cy="32" r="29" fill="#fff3a0" fill-opacity="0.45"/>\n'
          f'  <path d="M32 6 L39 24 L58 26 L43 38 L48 57 L32 46 L16 57 L21 38 L6 26 L25 24 Z" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          '  <circle cx="27" cy="26" r="4" fill="#ffffff"/>\n')
    write("Effects/BossImpact.svg", 160, 160,
          '  <circle cx="80" cy="80" r="60" fill="none" stroke="#fff3a0" stroke-width="14"/>\n'
          f'  <circle cx="80" cy="80" r="60" fill="none" stroke="{OUTLINE}" stroke-width="4"/>\n'
          + "".join(f'  <path d="M80 80 L{80 + 76 * c:.1f} {80 + 76 * s:.1f}" stroke="#ffd23f" stroke-width="9" stroke-linecap="round"/>\n'
                    for c, s in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))))


def icons():
    # Goal icons of the boss levels: the boss's face at 96 x 96.
    write("Enemies/Icons/MaggotBoss.svg", 96, 96, blob(48, 50, 42, 40, "#e9f0b4", "#b7c46a") + eyes(48, 44, 15, 10))
    write("Enemies/Icons/MothBoss.svg", 96, 96,
          f'  <path d="M48 50 C30 6 2 14 6 44 C8 66 30 70 48 60 C66 70 88 66 90 44 C94 14 66 6 48 50 Z" fill="#f0c6ff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          + blob(48, 56, 18, 30, "#b48cf0", "#7a52c0", 4) + eyes(48, 46, 8, 6))
    write("Enemies/Icons/NinjaBearBoss.svg", 96, 96,
          f'  <circle cx="20" cy="22" r="13" fill="#8a5a3c" stroke="{OUTLINE}" stroke-width="4"/><circle cx="76" cy="22" r="13" fill="#8a5a3c" stroke="{OUTLINE}" stroke-width="4"/>\n'
          + blob(48, 54, 40, 36, "#8a5a3c", "#5e3a24")
          + f'  <path d="M10 44 Q48 32 86 44 L86 60 Q48 50 10 60 Z" fill="#2b2b3a"/>\n'
          '  <ellipse cx="34" cy="50" rx="7" ry="5" fill="#ffffff"/><ellipse cx="62" cy="50" rx="7" ry="5" fill="#ffffff"/>\n')
    write("Enemies/Icons/RoyalSlimeBoss.svg", 96, 96,
          f'  <path d="M8 88 C2 50 24 30 48 30 C72 30 94 50 88 88 Q48 98 8 88 Z" fill="#5fb8ff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          f'  <path d="M26 32 L27 8 L37 18 L48 2 L59 18 L69 8 L70 32 Z" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          + eyes(48, 60, 14, 9))


def main():
    maggot()
    moth()
    bear()
    royal_slime()
    shot()
    icons()


if __name__ == "__main__":
    main()
