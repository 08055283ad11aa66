#!/usr/bin/env python3
"""Writes the art (content/Art/Enemies/...) and animation sets (content/Animations) of the ghost,
spider, eyeball, morpher, fireball and the obstacles (block, spike, poo, fire pit), with their web,
shadow and effect visuals and the summary-screen icons. Rig space is y-up with the origin at the
figure's centre; sizes are canvas units (a collider radius of 45 game units is about 100 wide).
Run from anywhere after changing a colour or a shape."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "content", "Art", "Enemies")
ANIM = os.path.join(HERE, "..", "content", "Animations")
OUTLINE = "#2a1f3d"


def write(path, w, h, body):
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def eyes(cx, cy, gap, rx, ry, pupil):
    out = ""
    for x in (cx - gap, cx + gap):
        out += f'  <ellipse cx="{x}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>\n'
        out += f'  <circle cx="{x + 1}" cy="{cy + 2}" r="{pupil}" fill="{OUTLINE}"/>\n'
        out += f'  <circle cx="{x - 2}" cy="{cy - 2}" r="{pupil * 0.35:.1f}" fill="#ffffff"/>\n'
    return out


def art():
    # Ghost: a sheet with a wavy hem (its marking), pale and a little see-through.
    hem = "M10 50 C10 20 30 6 52 6 C74 6 94 20 94 50 L94 100 Q86 90 78 100 Q70 110 62 100 Q54 90 46 100 Q38 110 30 100 Q22 90 10 100 Z"
    write("Ghost/Body.svg", 104, 112,
          f'  <path d="{hem}" fill="#b9a9e8"/>\n'
          '  <path d="M22 50 C22 26 36 14 52 14 C68 14 84 26 84 50 L84 92 Q70 84 52 92 Q34 100 22 90 Z" fill="#ece6ff"/>\n'
          f'  <path d="{hem}" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          + eyes(52, 46, 16, 10, 14, 6) +
          f'  <ellipse cx="52" cy="72" rx="7" ry="9" fill="{OUTLINE}"/>\n')
    # Spider: a dark round body, eight legs, four eyes in a row and two fangs.
    legs = ""
    for side in (-1, 1):
        for k, (dy, reach) in enumerate(((-18, 44), (-4, 48), (10, 46), (24, 40))):
            x0 = 50 + side * 20
            x1 = 50 + side * reach
            y0 = 48 + dy * 0.5
            legs += (f'  <path d="M{x0} {y0} Q{50 + side * (reach - 6)} {y0 - 16} {x1} {y0 + 10 + k * 4}" fill="none" '
                     f'stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>\n')
    write("Spider/Body.svg", 100, 96,
          legs +
          '  <ellipse cx="50" cy="50" rx="28" ry="26" fill="#4b2a6b"/>\n'
          '  <ellipse cx="47" cy="45" rx="23" ry="20" fill="#7b4fa6"/>\n'
          f'  <ellipse cx="50" cy="50" rx="28" ry="26" fill="none" stroke="{OUTLINE}" stroke-width="5"/>\n'
          + "".join(f'  <circle cx="{x}" cy="42" r="{r}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/><circle cx="{x}" cy="43" r="{r * 0.45:.1f}" fill="{OUTLINE}"/>\n'
                    for x, r in ((34, 5), (44, 7), (56, 7), (66, 5))) +
          f'  <path d="M42 62 L45 72 L48 62 M52 62 L55 72 L58 62" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n')
    # Spider web: a round net, gooey and light (it slows).
    spokes = "".join(f'  <line x1="40" y1="40" x2="{40 + 34 * c:.1f}" y2="{40 + 34 * s:.1f}" stroke="#ffffff" stroke-width="3"/>\n'
                     for c, s in ((1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1), (0.707, -0.707)))
    write("Spider/Web.svg", 80, 80,
          '  <circle cx="40" cy="40" r="36" fill="#dfe9ff" fill-opacity="0.35" stroke="#5b6b8f" stroke-width="4"/>\n' + spokes +
          '  <circle cx="40" cy="40" r="24" fill="none" stroke="#ffffff" stroke-width="3"/>\n'
          '  <circle cx="40" cy="40" r="12" fill="none" stroke="#ffffff" stroke-width="3"/>\n')
    # Eyeball: one big eye with veins; the iris is a separate part that looks where it rolls.
    write("Eyeball/Ball.svg", 92, 92,
          '  <circle cx="46" cy="46" r="41" fill="#e6d9d2"/>\n'
          '  <circle cx="43" cy="42" r="36" fill="#fffaf5"/>\n'
          '  <path d="M10 40 Q18 44 20 52 M80 30 Q72 36 74 44 M70 78 Q66 70 58 72" fill="none" stroke="#e0556a" stroke-width="3" stroke-linecap="round"/>\n'
          f'  <circle cx="46" cy="46" r="41" fill="none" stroke="{OUTLINE}" stroke-width="5"/>\n')
    write("Eyeball/Iris.svg", 44, 44,
          f'  <circle cx="22" cy="22" r="18" fill="#3aa7c9" stroke="{OUTLINE}" stroke-width="4"/>\n'
          f'  <circle cx="22" cy="22" r="9" fill="{OUTLINE}"/>\n'
          '  <circle cx="17" cy="16" r="4" fill="#ffffff"/>\n')
    # Morpher: a four-pointed star blob with a zigzag band; its shadow is the same shape, dark.
    star = "M50 4 Q60 36 96 50 Q60 64 50 96 Q40 64 4 50 Q40 36 50 4 Z"
    write("Morpher/Body.svg", 100, 100,
          f'  <path d="{star}" fill="#1f9e8f"/>\n'
          '  <path d="M50 14 Q58 40 84 50 Q58 58 50 80 Q42 58 16 50 Q42 40 50 14 Z" fill="#5fe0c8"/>\n'
          f'  <path d="M26 58 L36 50 L44 58 L50 50 L56 58 L64 50 L74 58" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="{star}" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          + eyes(50, 38, 9, 6, 8, 3.5))
    write("Morpher/Shadow.svg", 100, 100, f'  <path d="{star}" fill="#1b2a3a" fill-opacity="0.55"/>\n')
    # Fireball: a flame drop with tongues (it hurts) and a fierce face.
    flame = "M24 4 Q30 16 36 12 Q34 22 42 24 Q46 38 36 46 Q24 54 12 46 Q2 38 6 24 Q14 22 12 12 Q18 16 24 4 Z"
    write("Fireball/Body.svg", 48, 52,
          f'  <path d="{flame}" fill="#ff6a1f"/>\n'
          '  <ellipse cx="24" cy="36" rx="11" ry="9" fill="#ffd23f"/>\n'
          f'  <path d="{flame}" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M16 32 L21 34 M32 32 L27 34" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>\n')
    # Block: a square rock with cracks.
    write("Obstacles/Block.svg", 112, 112,
          '  <rect x="5" y="5" width="102" height="102" rx="14" fill="#6f6a80"/>\n'
          '  <rect x="5" y="5" width="92" height="90" rx="12" fill="#a29cb5"/>\n'
          f'  <path d="M30 20 L42 44 L34 62 M78 60 L66 76 L72 94" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n'
          f'  <rect x="5" y="5" width="102" height="102" rx="14" fill="none" stroke="{OUTLINE}" stroke-width="5"/>\n')
    # Spike: a metal star of eight spikes around a rivet.
    pts = []
    for i in range(16):
        r = 44 if i % 2 == 0 else 20
        a = math.pi * 2 * i / 16
        pts.append(f"{46 + r * math.cos(a):.1f},{46 + r * math.sin(a):.1f}")
    spike = " ".join(pts)
    write("Obstacles/Spike.svg", 92, 92,
          f'  <polygon points="{spike}" fill="#8d96a8" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          '  <circle cx="46" cy="46" r="16" fill="#c9d0dc"/>\n'
          f'  <circle cx="46" cy="46" r="16" fill="none" stroke="{OUTLINE}" stroke-width="4"/>\n'
          f'  <circle cx="46" cy="46" r="5" fill="{OUTLINE}"/>\n')
    # Poo: a round, gooey swirl mound.
    write("Obstacles/Poo.svg", 84, 76,
          '  <path d="M8 66 Q4 52 20 48 Q14 34 30 30 Q28 14 44 8 Q44 20 56 24 Q70 28 62 40 Q80 44 76 60 Q76 70 60 70 L22 70 Q10 70 8 66 Z" fill="#8a5a2b"/>\n'
          '  <path d="M18 60 Q18 52 30 52 L62 52 Q70 54 66 62 Z M28 42 Q30 36 40 36 L54 36 Q58 40 54 44 Z" fill="#b37a43"/>\n'
          f'  <path d="M8 66 Q4 52 20 48 Q14 34 30 30 Q28 14 44 8 Q44 20 56 24 Q70 28 62 40 Q80 44 76 60 Q76 70 60 70 L22 70 Q10 70 8 66 Z" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
          + eyes(42, 50, 10, 6, 7, 3))
    write("Obstacles/PooSplat.svg", 90, 50,
          '  <path d="M10 40 Q4 26 20 24 Q24 8 40 14 Q52 4 62 16 Q82 14 80 32 Q88 44 70 44 L20 44 Z" fill="#8a5a2b" fill-opacity="0.8" '
          f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n')
    # Fire pit: a ring of stones holding flames.
    write("Obstacles/FirePit.svg", 112, 112,
          '  <ellipse cx="56" cy="64" rx="50" ry="40" fill="#5b4a43"/>\n'
          '  <ellipse cx="56" cy="64" rx="34" ry="24" fill="#2a1f1f"/>\n'
          f'  <path d="M56 12 Q64 30 72 26 Q70 40 80 44 Q80 64 56 70 Q32 64 32 44 Q42 40 40 26 Q48 30 56 12 Z" fill="#ff6a1f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'
          '  <path d="M56 36 Q62 46 66 46 Q66 60 56 62 Q46 60 46 46 Q50 46 56 36 Z" fill="#ffd23f"/>\n'
          + "".join(f'  <circle cx="{x}" cy="{y}" r="9" fill="#8e8a99" stroke="{OUTLINE}" stroke-width="4"/>\n'
                    for x, y in ((14, 64), (26, 86), (56, 98), (86, 86), (98, 64))))
    # Wall hit of the eyeball: a small star burst.
    write("Effects/WallHit.svg", 60, 60,
          f'  <polygon points="30,2 36,22 58,22 40,34 48,56 30,42 12,56 20,34 2,22 24,22" fill="#fff3a6" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n')
    # Summary icons: the bodies again at a fixed size.
    for name, src in (("Ghost", "Ghost/Body"), ("Spider", "Spider/Body"), ("Eyeball", "Eyeball/Ball"), ("Morpher", "Morpher/Body"),
                      ("Fireball", "Fireball/Body"), ("Block", "Obstacles/Block"), ("Spike", "Obstacles/Spike"),
                      ("Poo", "Obstacles/Poo"), ("FirePit", "Obstacles/FirePit")):
        with open(os.path.join(ART, src + ".svg")) as f:
            text = f.read()
        os.makedirs(os.path.join(ART, "Icons"), exist_ok=True)
        with open(os.path.join(ART, "Icons", name + ".svg"), "w") as f:
            f.write(text)


def keys(*pairs, curve="inOutQuad"):
    out = []
    for i, (t, v) in enumerate(pairs):
        k = {"time": t, "value": v}
        if i + 1 < len(pairs) and curve != "linear":
            k["curve"] = curve
        out.append(k)
    return out


def common_clips(part, breath=1.4, squash=(1.05, 0.95), move_bob=6):
    """Idle (breathing), Move (a bobbing step), Death (squash and fade) and Appear (pop in)."""
    return {
        "Idle": {"duration": breath, "timelines": {part: {"scale": keys((0, [1, 1]), (breath / 2, list(squash)), (breath, [1, 1]))}}},
        "Move": {"duration": 0.5, "timelines": {part: {
            "scale": keys((0, [1, 1]), (0.25, [squash[1], squash[0]]), (0.5, [1, 1])),
            "position": keys((0, [0, 0]), (0.25, [0, move_bob]), (0.5, [0, 0]))}}},
        "Death": {"duration": 0.4, "timelines": {part: {
            "scale": keys((0, [1, 1]), (0.12, [1.25, 0.75]), (0.4, [0.2, 0.2])),
            "alpha": keys((0, 1), (0.4, 0))}}},
        "Appear": {"duration": 0.3, "timelines": {part: {
            "scale": keys((0, [0.2, 0.2]), (0.2, [1.12, 1.12]), (0.3, [1, 1])),
            "alpha": keys((0, 0), (0.15, 1))}}},
    }


def save(name, data):
    with open(os.path.join(ANIM, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def clips():
    ghost = common_clips("body", breath=1.8, squash=(1.03, 0.97), move_bob=10)
    ghost["Move"]["timelines"]["body"]["alpha"] = keys((0, 0.85), (0.25, 0.7), (0.5, 0.85))
    save("GhostEnemy", {"parts": [{"name": "body", "sprite": "Enemies/Ghost/Body", "alpha": 0.85}], "clips": ghost})

    spider = common_clips("body", breath=1.0, squash=(1.06, 0.94), move_bob=3)
    spider["Move"]["duration"] = 0.3
    spider["Move"]["timelines"]["body"] = {"rotation": keys((0, 0), (0.075, -6), (0.225, 6), (0.3, 0)),
                                           "scale": keys((0, [1, 1]), (0.15, [1.04, 0.96]), (0.3, [1, 1]))}
    save("SpiderEnemy", {"parts": [{"name": "body", "sprite": "Enemies/Spider/Body"}], "clips": spider})

    web = common_clips("web", breath=1.2, squash=(1.04, 1.04))
    web["Move"] = {"duration": 0.4, "timelines": {"web": {"rotation": keys((0, 0), (0.4, 180), curve="linear")}}}
    save("SpiderWeb", {"parts": [{"name": "web", "sprite": "Enemies/Spider/Web"}], "clips": web})

    eye = common_clips("ball", breath=1.2, squash=(1.03, 0.97))
    # The iris looks the way the eyeball rolls; the ball spins a little.
    for name, (dx, dy) in {"N": (0, 1), "NE": (0.7, 0.7), "E": (1, 0), "SE": (0.7, -0.7), "S": (0, -1),
                           "SW": (-0.7, -0.7), "W": (-1, 0), "NW": (-0.7, 0.7)}.items():
        at = [round(14 * dx, 1), round(14 * dy, 1)]
        eye["Roll_" + name] = {"duration": 0.6, "timelines": {
            "iris": {"position": keys((0, at), (0.3, [round(at[0] * 1.15, 1), round(at[1] * 1.15, 1)]), (0.6, at))},
            "ball": {"scale": keys((0, [1, 1]), (0.3, [1.04, 0.96]), (0.6, [1, 1]))}}}
    eye["Death"]["timelines"]["iris"] = {"alpha": keys((0, 1), (0.2, 0))}
    save("EyeballEnemy", {"parts": [{"name": "ball", "sprite": "Enemies/Eyeball/Ball"},
                                    {"name": "iris", "parent": "ball", "sprite": "Enemies/Eyeball/Iris"}], "clips": eye})

    morph = common_clips("body", breath=1.6, squash=(1.05, 0.95))
    morph["PreMorph"] = {"duration": 0.5, "timelines": {"body": {
        "scale": keys((0, [1, 1]), (0.2, [0.8, 1.2]), (0.35, [1.2, 0.8]), (0.5, [0.9, 0.9])),
        "rotation": keys((0, 0), (0.5, 90))}}}
    morph["Morph"] = {"duration": 0.4, "timelines": {"body": {
        "rotation": keys((0, 0), (0.4, 360), curve="linear"), "alpha": keys((0, 0.7), (0.2, 0.45), (0.4, 0.7))}}}
    save("MorpherEnemy", {"parts": [{"name": "body", "sprite": "Enemies/Morpher/Body"}], "clips": morph})
    shadow = common_clips("shadow", breath=1.0, squash=(1, 1))
    shadow["Idle"] = {"duration": 0.8, "timelines": {"shadow": {"alpha": keys((0, 0.8), (0.8, 0)),
                                                                "scale": keys((0, [1, 1]), (0.8, [0.6, 0.6]))}}}
    save("MorpherShadow", {"parts": [{"name": "shadow", "sprite": "Enemies/Morpher/Shadow"}], "clips": shadow})

    fire = common_clips("flame", breath=0.4, squash=(1.1, 0.9), move_bob=2)
    fire["Move"]["duration"] = 0.2
    fire["Move"]["timelines"]["flame"] = {"scale": keys((0, [1, 1]), (0.1, [0.88, 1.14]), (0.2, [1, 1]))}
    save("Fireball", {"parts": [{"name": "flame", "sprite": "Enemies/Fireball/Body"}], "clips": fire})

    for name, sprite, breath, squash in (("BlockObstacle", "Obstacles/Block", 2.0, (1.01, 0.99)),
                                         ("SpikeObstacle", "Obstacles/Spike", 1.0, (1.06, 1.06)),
                                         ("PooObstacle", "Obstacles/Poo", 1.4, (1.06, 0.94)),
                                         ("FireObstacle", "Obstacles/FirePit", 0.6, (1.03, 1.05))):
        c = common_clips("body", breath=breath, squash=squash, move_bob=0)
        if name == "SpikeObstacle":
            c["Idle"]["timelines"]["body"]["rotation"] = keys((0, 0), (breath, 22.5))
        save(name, {"parts": [{"name": "body", "sprite": "Enemies/" + sprite}], "clips": c})

    save("EyeballWallHit", {"parts": [{"name": "burst", "sprite": "Enemies/Effects/WallHit"}], "clips": {
        "Play": {"duration": 0.4, "timelines": {"burst": {"scale": keys((0, [0.3, 0.3]), (0.15, [1.2, 1.2]), (0.4, [0.8, 0.8])),
                                                          "alpha": keys((0, 1), (0.15, 1), (0.4, 0))}}}}})
    save("PooSplat", {"parts": [{"name": "splat", "sprite": "Enemies/Obstacles/PooSplat"}], "clips": {
        "Play": {"duration": 1.0, "timelines": {"splat": {"scale": keys((0, [0.4, 0.4]), (0.2, [1.1, 1.0]), (1.0, [1, 1])),
                                                          "alpha": keys((0, 1), (0.6, 1), (1.0, 0))}}}}})


if __name__ == "__main__":
    art()
    clips()
