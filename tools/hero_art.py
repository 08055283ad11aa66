#!/usr/bin/env python3
"""Writes the player character's SVG parts, its shield, the line's start marker and the free-style
touch markers under content/Art. Run from the repository root after changing a colour or shape."""
import os

OUTLINE = "#2a1f3d"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Art")

# Player level skins: name -> (main colour, shade colour). The first is the starting figure.
SKINS = {
    "": ("#ffc93c", "#f08a1c"),
    "Mint": ("#7be0b0", "#2fa57a"),
    "Sky": ("#7cc6ff", "#3a86d6"),
    "Coral": ("#ff9a8a", "#e0556a"),
    "Plum": ("#c59bff", "#8456d6"),
    "Gold": ("#ffe066", "#d9a21b"),
}


def write(path, w, h, body):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def body(main, shade):
    # Shade first, the lit part over it offset up-left, then the outline on top: a soft two-tone
    # ball without clip paths.
    return (f'  <ellipse cx="46" cy="44" rx="41" ry="38.5" fill="{shade}"/>\n'
            f'  <ellipse cx="43" cy="39.5" rx="37" ry="33.5" fill="{main}"/>\n'
            f'  <ellipse cx="27" cy="22" rx="10" ry="6.5" fill="#ffffff" fill-opacity="0.65" transform="rotate(-30 27 22)"/>\n'
            f'  <ellipse cx="46" cy="44" rx="41" ry="38.5" fill="none" stroke="{OUTLINE}" stroke-width="5"/>\n')


def main():
    for name, (m, s) in SKINS.items():
        write(f"Hero/Body{name}.svg", 92, 88, body(m, s))
    write("Hero/Foot.svg", 28, 18, f'  <ellipse cx="14" cy="9" rx="11.5" ry="6.5" fill="{OUTLINE}"/>\n')
    write("Hero/Shadow.svg", 90, 20, '  <ellipse cx="45" cy="10" rx="42" ry="8" fill="#000000" fill-opacity="0.28"/>\n')
    write("Hero/Sprout.svg", 44, 34,
          f'  <path d="M22 32 C22 24 22 18 23 12" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>\n'
          f'  <path d="M23 14 C14 2 4 6 3 12 C8 18 18 18 23 14 Z" fill="#6fd16a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M23 12 C30 0 41 3 41 9 C37 16 28 16 23 12 Z" fill="#9be36b" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n')
    write("Hero/Crown.svg", 48, 34,
          f'  <path d="M5 30 L7 8 L16 18 L24 4 L32 18 L41 8 L43 30 Z" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="4.5" stroke-linejoin="round"/>\n'
          '  <circle cx="24" cy="21" r="4" fill="#ff4f79"/>\n')
    # Face: both eyes in one sprite, pupils over them (moved by the clips to look around).
    write("Hero/Eyes.svg", 64, 40,
          f'  <ellipse cx="18" cy="20" rx="12.5" ry="15.5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4.5"/>\n'
          f'  <ellipse cx="46" cy="20" rx="12.5" ry="15.5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4.5"/>\n')
    write("Hero/EyesScared.svg", 70, 46,
          f'  <ellipse cx="19" cy="23" rx="14.5" ry="18" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4.5"/>\n'
          f'  <ellipse cx="51" cy="23" rx="14.5" ry="18" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4.5"/>\n'
          f'  <path d="M6 3 L26 8 M64 3 L44 8" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>\n')
    write("Hero/EyesHurt.svg", 64, 40,
          f'  <path d="M8 10 L26 20 L8 30 M56 10 L38 20 L56 30" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("Hero/Pupils.svg", 64, 40,
          f'  <circle cx="19" cy="22" r="7.5" fill="{OUTLINE}"/><circle cx="47" cy="22" r="7.5" fill="{OUTLINE}"/>\n'
          '  <circle cx="16.5" cy="18.5" r="2.6" fill="#ffffff"/><circle cx="44.5" cy="18.5" r="2.6" fill="#ffffff"/>\n')
    write("Hero/PupilsScared.svg", 70, 46,
          f'  <circle cx="19" cy="24" r="4.5" fill="{OUTLINE}"/><circle cx="51" cy="24" r="4.5" fill="{OUTLINE}"/>\n')
    write("Hero/Mouth.svg", 30, 18,
          f'  <path d="M4 4 Q15 8 26 4 Q24 15 15 15 Q6 15 4 4 Z" fill="#7a1f3d" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
          '  <ellipse cx="15" cy="12" rx="5" ry="2.5" fill="#ff7a93"/>\n')
    write("Hero/MouthScared.svg", 24, 24,
          f'  <ellipse cx="12" cy="12" rx="7.5" ry="9" fill="#7a1f3d" stroke="{OUTLINE}" stroke-width="3.5"/>\n')
    write("Hero/MouthHurt.svg", 34, 20,
          f'  <path d="M3 14 L9 6 L15 13 L21 6 L27 13 L31 8" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("Hero/Cheeks.svg", 84, 14,
          '  <ellipse cx="10" cy="7" rx="8.5" ry="5" fill="#ff6f91" fill-opacity="0.55"/>\n'
          '  <ellipse cx="74" cy="7" rx="8.5" ry="5" fill="#ff6f91" fill-opacity="0.55"/>\n')
    write("Hero/Shield.svg", 176, 176,
          '  <circle cx="88" cy="88" r="80" fill="#8ff0ff" fill-opacity="0.18" stroke="#1b5e86" stroke-width="9"/>\n'
          '  <circle cx="88" cy="88" r="80" fill="none" stroke="#8ff0ff" stroke-width="5"/>\n'
          '  <path d="M38 52 A62 62 0 0 1 88 26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.85"/>\n')
    write("Field/StartMarker.svg", 56, 56,
          f'  <circle cx="28" cy="28" r="22" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"/>\n'
          f'  <circle cx="28" cy="28" r="10" fill="#ff4f79" stroke="{OUTLINE}" stroke-width="3"/>\n')
    write("Field/TouchValid.svg", 96, 96,
          f'  <circle cx="48" cy="48" r="40" fill="#3fd17a" fill-opacity="0.35" stroke="{OUTLINE}" stroke-width="5"/>\n'
          f'  <path d="M30 50 L43 63 L67 35" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("Field/TouchInvalid.svg", 96, 96,
          f'  <circle cx="48" cy="48" r="40" fill="#ff4f5e" fill-opacity="0.35" stroke="{OUTLINE}" stroke-width="5"/>\n'
          f'  <path d="M33 33 L63 63 M63 33 L33 63" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>\n')


if __name__ == "__main__":
    main()
