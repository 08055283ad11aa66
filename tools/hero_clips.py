#!/usr/bin/env python3
"""Writes the animation sets of the player character (HeroBody, HeroFace), its shield, the score
pop-up and the hurt flash into content/Animations. Rig space is y-up, origin at the figure's
centre; the face and body sets share durations where they play together (Idle, Hurt) so the two
skeletons stay in step."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Animations")


def keys(*pairs, curve="inOutQuad"):
    out = []
    for i, (t, v) in enumerate(pairs):
        k = {"time": t, "value": v}
        if i + 1 < len(pairs) and curve != "linear":
            k["curve"] = curve
        out.append(k)
    return out


def sprite(name):
    return [{"time": 0, "value": name}]


def dumps(v, indent=0):
    """JSON with anything short kept on one line, so keyframes read as rows."""
    flat = json.dumps(v)
    if len(flat) + indent <= 100 or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [f'{pad}{json.dumps(k)}: {dumps(x, indent + 2)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def save(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(dumps(data) + "\n")


BREATH = 1.6
# Keyed positions replace the setup position, so clips of the body's base repeat its height.
ROOT_Y = -40
HURT = 0.5
HURT_SHAKE = keys((0, [0, 0]), (0.06, [-5, 0]), (0.14, [5, 0]), (0.22, [-4, 0]), (0.3, [4, 0]), (0.4, [-2, 0]), (0.5, [0, 0]))


def move_clip(dx, dy):
    """A hopping step towards (dx, dy): squash at the start (every turn restarts the clip), a small
    hop, a lean and the sprout blown back."""
    d = 0.36
    stretch = [0.95, 1.06] if dy else [1.05, 0.95]
    lean = -7 * dx
    tl = {
        "root": {
            "scale": keys((0, [1.16, 0.84]), (0.08, stretch), (0.18, [1, 1]), (0.27, [1.03, 0.97]), (d, [1, 1])),
            "position": keys((0, [0, ROOT_Y]), (0.18, [0, ROOT_Y + 3]), (d, [0, ROOT_Y])),
        },
        "body": {"rotation": keys((0, 0), (0.1, lean), (d, lean))},
        "sprout": {"rotation": keys((0, 4 * dx), (0.18, 14 * dx + (6 if dy else 0)), (d, 4 * dx))},
        "footL": {"position": keys((0, [-20 + 4 * dx, 2 - 2 * (dy < 0)]), (0.09, [-20 + 6 * dx, 9]), (0.18, [-20 + 4 * dx, 2]), (d, [-20 + 4 * dx, 2]))},
        "footR": {"position": keys((0, [20 + 4 * dx, 2]), (0.18, [20 + 4 * dx, 2]), (0.27, [20 + 6 * dx, 9]), (d, [20 + 4 * dx, 2 - 2 * (dy < 0)]))},
        "shadow": {"scale": keys((0, [1.1, 1]), (0.18, [0.92, 1]), (d, [1.1, 1]))},
    }
    return {"duration": d, "timelines": tl}


def body_set():
    skins = {s: {"body": f"Hero/Body{s}"} for s in ["Mint", "Sky", "Coral", "Plum"]}
    skins["Gold"] = {"body": "Hero/BodyGold", "sprout": "Hero/Crown"}
    return {
        "parts": [
            {"name": "shadow", "sprite": "Hero/Shadow", "position": [0, -42]},
            {"name": "root", "position": [0, ROOT_Y]},
            {"name": "sprout", "parent": "root", "sprite": "Hero/Sprout", "position": [3, 92]},
            {"name": "footL", "parent": "root", "sprite": "Hero/Foot", "position": [-20, 2]},
            {"name": "footR", "parent": "root", "sprite": "Hero/Foot", "position": [20, 2]},
            {"name": "body", "parent": "root", "sprite": "Hero/Body", "position": [0, 42]},
        ],
        "skins": skins,
        "clips": {
            "Idle": {"duration": BREATH, "timelines": {
                "root": {"scale": keys((0, [1, 1]), (BREATH / 2, [1.04, 0.96]), (BREATH, [1, 1]))},
                "sprout": {"rotation": keys((0, -4), (BREATH / 2, 6), (BREATH, -4))},
            }},
            "MoveN": move_clip(0, 1),
            "MoveS": move_clip(0, -1),
            "MoveW": move_clip(-1, 0),
            "MoveE": move_clip(1, 0),
            "Hurt": {"duration": HURT, "timelines": {
                "root": {"scale": keys((0, [1.18, 0.82]), (0.12, [0.94, 1.06]), (0.26, [1.04, 0.96]), (HURT, [1, 1])),
                         "position": [dict(k, value=[k["value"][0], ROOT_Y]) for k in HURT_SHAKE]},
                "body": {"tint": keys((0, [1, 0.55, 0.55]), (HURT, [1, 0.8, 0.8]))},
                "sprout": {"rotation": keys((0, -20), (0.15, 18), (0.3, -10), (HURT, 0))},
            }},
        },
    }


def face_set():
    scared = {}
    for name, (dx, dy) in {"N": (0, 1), "S": (0, -1), "W": (-1, 0), "E": (1, 0)}.items():
        look = [4.5 * dx, 3.5 * dy]
        scared["Scared" + name] = {"duration": 0.24, "timelines": {
            "face": {"position": keys((0, [3 * dx - 1.5, 6 + 2 * dy]), (0.06, [3 * dx + 1.5, 6 + 2 * dy]), (0.12, [3 * dx - 1.5, 6 + 2 * dy]),
                                      (0.18, [3 * dx + 1.5, 6 + 2 * dy]), (0.24, [3 * dx - 1.5, 6 + 2 * dy]), curve="linear")},
            "eyes": {"sprite": sprite("Hero/EyesScared")},
            "pupils": {"sprite": sprite("Hero/PupilsScared"), "position": keys((0, look), (0.24, look))},
            "mouth": {"sprite": sprite("Hero/MouthScared"), "scale": keys((0, [1, 1]), (0.12, [1.1, 0.9]), (0.24, [1, 1]))},
            "cheeks": {"alpha": keys((0, 0), (0.24, 0))},
        }}
    return {
        "parts": [
            {"name": "face", "position": [0, 6]},
            {"name": "cheeks", "parent": "face", "sprite": "Hero/Cheeks", "position": [0, -8]},
            {"name": "eyes", "parent": "face", "sprite": "Hero/Eyes", "position": [0, 10]},
            {"name": "pupils", "parent": "eyes", "sprite": "Hero/Pupils"},
            {"name": "mouth", "parent": "face", "sprite": "Hero/Mouth", "position": [0, -15]},
        ],
        "clips": {
            "Idle": {"duration": BREATH, "timelines": {
                "face": {"position": keys((0, [0, 6]), (BREATH / 2, [0, 4.5]), (BREATH, [0, 6]))},
                "eyes": {"scale": keys((0, [1, 1]), (1.3, [1, 1]), (1.36, [1.05, 0.1]), (1.44, [1, 1]), (BREATH, [1, 1]))},
            }},
            **scared,
            "Hurt": {"duration": HURT, "timelines": {
                "face": {"position": [dict(k, value=[k["value"][0], 6]) for k in HURT_SHAKE]},
                "eyes": {"sprite": sprite("Hero/EyesHurt")},
                "pupils": {"alpha": keys((0, 0), (HURT, 0))},
                "mouth": {"sprite": sprite("Hero/MouthHurt")},
            }},
        },
    }


def shield_set():
    return {
        "parts": [{"name": "ring", "sprite": "Hero/Shield"}],
        "clips": {
            "ShieldAnimation": {"duration": 1.2, "timelines": {"ring": {
                "scale": keys((0, 1), (0.6, 1.06), (1.2, 1)),
                "alpha": keys((0, 0.8), (0.6, 1), (1.2, 0.8)),
                "rotation": keys((0, 0), (1.2, -30), curve="linear"),
            }}},
            "ShieldAnimationDisappear": {"duration": 0.36, "timelines": {"ring": {
                "alpha": keys((0, 1), (0.18, 0.15), (0.36, 1)),
                "scale": keys((0, 1), (0.18, 0.96), (0.36, 1)),
            }}},
        },
    }


def floater(d, end, rot=0, pop=1.25):
    rise = d * 0.6
    return {"duration": d, "timelines": {"label": {
        "position": keys((0, [0, 0]), (rise, [end[0] * 0.8, end[1] * 0.8]), (d, end)),
        "scale": keys((0, 0.4), (0.12, pop), (0.26, 1), (d, 1)),
        "rotation": keys((0, 0), (0.26, rot), (d, rot)),
        "alpha": keys((0, 1), (rise, 1), (d, 0)),
    }}}


def floater_set():
    return {
        "parts": [{"name": "label"}],
        "clips": {
            "ScoreFloater0": floater(1.0, [0, 120]),
            "ScoreFloater1": floater(1.0, [-50, 110], rot=6),
            "ScoreFloater2": floater(1.0, [50, 110], rot=-6),
            "ScoreFloater3": floater(1.1, [0, 160], pop=1.4),
            "TextFloater": floater(1.4, [0, 90], pop=1.1),
        },
    }


def hurt_set():
    return {
        "parts": [{"name": "flash", "alpha": 0}],
        "clips": {"Hurt": {"duration": 0.45, "timelines": {"flash": {
            "alpha": keys((0, 0), (0.06, 0.5), (0.12, 0.5), (0.45, 0)),
        }}}},
    }


if __name__ == "__main__":
    save("HeroBody", body_set())
    save("HeroFace", face_set())
    save("Shield", shield_set())
    save("ScoreFloater", floater_set())
    save("HurtOverlay", hurt_set())
