#!/usr/bin/env python3
"""Writes the desktop icon, packaging/icons/plonkwise.svg, and its PNG sizes beside it: a rounded
tile with a play field whose lower left is captured (the meadow picture shows through), the
player's line closing the cut, and the character standing on it. The character is assembled from
the very parts under content/Art/Hero (tools/hero_art.py), placed as its rig places them.
Run from the repository root after changing the character or the tile; the PNGs need rsvg-convert
(Debian's librsvg2-bin)."""
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
HERO = os.path.join(HERE, "..", "content", "Art", "Hero")
OUT = os.path.join(HERE, "..", "packaging", "icons")
OUTLINE = "#2a1f3d"
PNG_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]

# Rig positions of the parts (y up, units of the part SVGs) relative to the body's centre,
# from tools/hero_clips.py: the body sits 42 above the root, the face 6 above the body's centre.
PARTS = [  # (sprite, x, y) in drawing order
    ("Sprout", 3, 50),
    ("Foot", -20, -40),
    ("Foot", 20, -40),
    ("Body", 0, 0),
    ("Cheeks", 0, -2),
    ("Eyes", 0, 16),
    ("Pupils", 0, 16),
    ("Mouth", 0, -9),
]


def part(name):
    """The inner shapes of a part's SVG and its size."""
    text = open(os.path.join(HERO, name + ".svg")).read()
    head = re.search(r'<svg[^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>', text)
    inner = text[head.end():text.rindex("</svg>")]
    return float(head.group(1)), float(head.group(2)), inner


def hero(cx, cy, scale):
    out = [f'  <g transform="translate({cx} {cy}) scale({scale})">\n']
    for name, x, y in PARTS:
        w, h, inner = part(name)
        out.append(f'   <g transform="translate({x - w / 2:g} {-y - h / 2:g})">{inner.strip()}</g>\n')
    out.append("  </g>\n")
    return "".join(out)


def icon():
    # 256 units square. The tile leaves an 8-unit margin, as desktop icon grids expect.
    field = (40, 40, 176, 176)  # x, y, w, h of the play field inside the tile
    fx, fy, fw, fh = field
    # The captured piece: the field's lower left up to the line, which turns once (a worked move).
    cut_x, cut_y = 114, 118
    captured = f"M{fx} {cut_y} H{cut_x} V{fy + fh} H{fx} Z"
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        '  <defs>\n'
        '   <linearGradient id="free" x1="0" y1="0" x2="0" y2="1">\n'
        '    <stop offset="0" stop-color="#ffb3d6"/><stop offset="1" stop-color="#f78fc4"/>\n'
        '   </linearGradient>\n'
        '   <clipPath id="captured"><path d="' + captured + '"/></clipPath>\n'
        '  </defs>\n'
        f'  <rect x="10" y="12" width="236" height="236" rx="52" fill="#141126"/>\n'
        f'  <rect x="10" y="8" width="236" height="236" rx="52" fill="#231e40" stroke="{OUTLINE}" stroke-width="5"/>\n'
        f'  <rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" rx="10" fill="url(#free)"/>\n'
        '  <g clip-path="url(#captured)">\n'
        f'   <rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" fill="#8fd5ff"/>\n'
        '   <circle cx="70" cy="138" r="13" fill="#fff2a8"/>\n'
        '   <path d="M30 196 Q70 160 112 178 T176 170 V230 H30 Z" fill="#7ed36a"/>\n'
        '   <path d="M30 206 Q80 186 120 200 T176 196 V230 H30 Z" fill="#4fae4f"/>\n'
        '  </g>\n'
        f'  <rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" rx="10" fill="none" stroke="#fff3d6" stroke-width="7"/>\n'
        # The line: thick and light with a dark edge, as drawn over the free area in play.
        f'  <path d="M{fx} {cut_y} H{cut_x} V{fy + fh}" fill="none" stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>\n'
        f'  <path d="M{fx} {cut_y} H{cut_x} V{fy + fh}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
        '  <ellipse cx="170" cy="197" rx="40" ry="9" fill="#000000" fill-opacity="0.28"/>\n'
        + hero(170, 148, 1.05) +
        '</svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    svg = os.path.join(OUT, "plonkwise.svg")
    with open(svg, "w") as f:
        f.write(icon())
    for size in PNG_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(OUT, f"plonkwise-{size}.png"), svg], check=True)


if __name__ == "__main__":
    main()
