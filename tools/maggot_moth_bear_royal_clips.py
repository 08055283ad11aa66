#!/usr/bin/env python3
"""Writes the animation sets of the maggot (head and body pieces), the moth, the ninja bear with
its shadow, shuriken and warp cloud, the royal slime, and the boss shot and its impact into
content/Animations. Rig space is y-up, origin at the figure's centre. Each boss set holds every
state its behaviour plays; states that end a figure (the deaths, "Disappear") hold it invisible."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Animations")
DIRS = "ENWS"


def keys(*pairs, curve="inOutQuad"):
    out = []
    for i, (t, v) in enumerate(pairs):
        k = {"time": t, "value": v}
        if i + 1 < len(pairs) and curve != "linear":
            k["curve"] = curve
        out.append(k)
    return out


def sprite(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def clip(duration, timelines=None, events=None):
    c = {"duration": duration}
    if timelines:
        c["timelines"] = timelines
    if events:
        c["events"] = events
    return c


def sound(t, name):
    return {"time": t, "name": "playSound", "text": name}


def breathe(part, d=1.6, amount=0.05):
    return {part: {"scale": keys((0, [1, 1]), (d / 2, [1 + amount, 1 - amount]), (d, [1, 1]))}}


def pop_death(part, d=0.5):
    return {part: {"scale": keys((0, [1, 1]), (d * 0.3, [1.25, 1.25]), (d, [0.1, 0.1])),
                   "alpha": keys((0, 1), (d * 0.5, 1), (d, 0), curve="linear"),
                   "rotation": keys((0, 0), (d, 90))}}


def appear(part, d=0.35):
    return {part: {"scale": keys((0, [0.2, 0.2]), (d * 0.7, [1.12, 1.12]), (d, [1, 1])),
                   "alpha": keys((0, 0), (d * 0.4, 1), curve="linear")}}


def hurt_shake(part, d=0.5, hurt_sprite=None, normal_sprite=None):
    t = {"position": keys((0, [0, 0]), (0.06, [-9, 0]), (0.12, [9, 0]), (0.18, [-6, 0]), (0.24, [5, 0]), (0.32, [0, 0]), curve="linear"),
         "tint": keys((0, [1, 0.55, 0.55, 1]), (d, [1, 1, 1, 1]), curve="linear")}
    if hurt_sprite:
        t["sprite"] = sprite((0, hurt_sprite), (d * 0.9, normal_sprite))
    return {part: t}


def merge(*timelines):
    out = {}
    for t in timelines:
        for part, props in t.items():
            out.setdefault(part, {}).update(props)
    return out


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


def crawl(part, tilt):
    # Inchworm squash along the way of travel, leaning toward it.
    return {part: {"scale": keys((0, [1, 1]), (0.25, [1.1, 0.9]), (0.5, [1, 1])),
                   "rotation": keys((0, tilt), (0.25, tilt * 1.6), (0.5, tilt))}}


def maggot_head():
    tilt = {"E": -6, "W": 6, "N": 0, "S": 0}
    clips = {"Idle": clip(1.6, breathe("head")), "Move": clip(0.5, crawl("head", 0)),
             "Appear": clip(0.35, appear("head")), "Death": clip(0.6, pop_death("head", 0.6))}
    for d in DIRS:
        clips["Move" + d] = clip(0.5, crawl("head", tilt[d]))
        clips["Hurt" + d] = clip(0.5, hurt_shake("head", 0.5, "Enemies/Maggot/HeadHurt", "Enemies/Maggot/Head"))
        clips["Die" + d] = clip(0.9, merge(hurt_shake("head", 0.3, "Enemies/Maggot/HeadHurt", "Enemies/Maggot/HeadHurt"),
                                           {"head": {"scale": keys((0, [1, 1]), (0.4, [1.3, 0.7]), (0.9, [0.05, 0.05])),
                                                     "alpha": keys((0, 1), (0.6, 1), (0.9, 0), curve="linear")},
                                            "shadow": {"alpha": keys((0, 1), (0.9, 0), curve="linear")}}))
    save("MaggotHead", {"parts": [{"name": "shadow", "sprite": "Enemies/Maggot/Shadow", "position": [0, -52]},
                                  {"name": "head", "sprite": "Enemies/Maggot/Head"}], "clips": clips})


def maggot_piece():
    wobble = {"piece": {"scale": keys((0, [1, 1]), (0.25, [0.92, 1.08]), (0.5, [1, 1])),
                        "position": keys((0, [0, 0]), (0.25, [0, 4]), (0.5, [0, 0]))}}
    die = merge({"piece": {"scale": keys((0, [1, 1]), (0.2, [1.35, 1.35]), (0.45, [0.05, 0.05])),
                           "alpha": keys((0, 1), (0.3, 1), (0.45, 0), curve="linear"),
                           "tint": keys((0, [1, 0.6, 0.6, 1]), (0.45, [1, 1, 1, 1]), curve="linear")},
                 "shadow": {"alpha": keys((0, 1), (0.45, 0), curve="linear")}})
    clips = {"Idle": clip(1.6, breathe("piece")), "Move": clip(0.5, wobble), "MoveS": clip(0.5, wobble),
             "HurtS": clip(0.5, hurt_shake("piece")), "DieS": clip(0.45, die, [sound(0.05, "EnemyBounce")]),
             "Death": clip(0.45, die), "Appear": clip(0.35, appear("piece"))}
    save("MaggotPiece", {"parts": [{"name": "shadow", "sprite": "Enemies/Maggot/Shadow", "position": [0, -40], "scale": [0.8, 0.8]},
                                   {"name": "piece", "sprite": "Enemies/Maggot/Segment"}],
                         "skins": {"Tail": {"piece": "Enemies/Maggot/Tail"}}, "clips": clips})


def moth():
    flap = {"wingL": {"rotation": keys((0, 10), (0.2, -22), (0.4, 10)), "scale": keys((0, [1, 1]), (0.2, [0.85, 1]), (0.4, [1, 1]))},
            "wingR": {"rotation": keys((0, -10), (0.2, 22), (0.4, -10)), "scale": keys((0, [-1, 1]), (0.2, [-0.85, 1]), (0.4, [-1, 1]))},
            "body": {"position": keys((0, [0, 0]), (0.2, [0, 8]), (0.4, [0, 0]))}}
    hidden = {"cocoon": {"alpha": keys((0, 0))}}
    birth = {"cocoon": {"alpha": keys((0, 1), (1.2, 1), (1.5, 0), curve="linear"),
                        "rotation": keys((0, 0), (0.15, -8), (0.3, 8), (0.45, -8), (0.6, 8), (0.75, -10), (0.9, 10), (1.05, 0), curve="linear"),
                        "scale": keys((0, [1, 1]), (1.1, [1.1, 0.95]), (1.5, [1.5, 1.5]))},
             "body": {"alpha": keys((0, 0), (1.1, 0), (1.3, 1), curve="linear"), "scale": keys((0, [0.3, 0.3]), (1.1, [0.3, 0.3]), (1.6, [1.1, 1.1]), (1.8, [1, 1]))},
             "wingL": {"alpha": keys((0, 0), (1.2, 0), (1.4, 1), curve="linear"), "rotation": keys((0, 40), (1.2, 40), (1.8, 0))},
             "wingR": {"alpha": keys((0, 0), (1.2, 0), (1.4, 1), curve="linear"), "rotation": keys((0, -40), (1.2, -40), (1.8, 0))}}
    hurt = merge(hidden, hurt_shake("body", 0.5, "Enemies/Moth/BodyHurt", "Enemies/Moth/Body"),
                 {"wingL": {"rotation": keys((0, 30), (0.5, 0))}, "wingR": {"rotation": keys((0, -30), (0.5, 0))}})
    death = merge(hidden, {"root": {"scale": keys((0, [1, 1]), (0.3, [1.2, 1.2]), (0.8, [0.05, 0.05])),
                                    "rotation": keys((0, 0), (0.8, 180)), "alpha": keys((0, 1), (0.5, 1), (0.8, 0), curve="linear")}})
    clips = {"Idle": clip(0.4, merge(hidden, flap)), "Move": clip(0.4, merge(hidden, flap)), "Birth": clip(1.8, birth, [sound(1.1, "BossImpact")]),
             "Hurt": clip(0.5, hurt), "Death": clip(0.8, death), "Appear": clip(0.35, merge(hidden, appear("root")))}
    save("Moth", {"parts": [{"name": "root"},
                            {"name": "wingL", "parent": "root", "sprite": "Enemies/Moth/Wing", "position": [-62, 10]},
                            {"name": "wingR", "parent": "root", "sprite": "Enemies/Moth/Wing", "position": [62, 10], "scale": [-1, 1]},
                            {"name": "body", "parent": "root", "sprite": "Enemies/Moth/Body"},
                            {"name": "cocoon", "sprite": "Enemies/Moth/Cocoon"}], "clips": clips})


def bear():
    idle = {"root": {"scale": keys((0, [1, 1]), (0.8, [1.03, 0.97]), (1.6, [1, 1]))},
            "head": {"position": keys((0, [0, 58]), (0.8, [0, 54]), (1.6, [0, 58]))},
            "pawL": {"position": keys((0, [-66, -6]), (0.8, [-68, -10]), (1.6, [-66, -6]))},
            "pawR": {"position": keys((0, [66, -6]), (0.8, [68, -10]), (1.6, [66, -6]))}}
    attack = {"root": {"scale": keys((0, [1, 1]), (0.25, [1.08, 0.9]), (0.4, [0.95, 1.08]), (0.7, [1, 1])),
                       "rotation": keys((0, 0), (0.25, 10), (0.4, -14), (0.7, 0))},
              "pawR": {"position": keys((0, [66, -6]), (0.25, [40, 60]), (0.4, [96, 40]), (0.7, [66, -6]))},
              "pawL": {"position": keys((0, [-66, -6]), (0.25, [-40, 60]), (0.4, [-96, 40]), (0.7, [-66, -6]))}}
    disappear = {"root": {"scale": keys((0, [1, 1]), (0.15, [1.1, 0.85]), (0.4, [0.2, 1.6]), (0.5, [0.05, 1.8])),
                          "rotation": keys((0, 0), (0.5, 540)), "alpha": keys((0, 1), (0.3, 1), (0.45, 0), curve="linear")}}
    appear_ = {"root": {"scale": keys((0, [0.05, 1.8]), (0.25, [1.15, 0.85]), (0.45, [1, 1])),
                        "rotation": keys((0, -360), (0.25, 0)), "alpha": keys((0, 0), (0.15, 1), curve="linear")}}
    hurt = merge(hurt_shake("root", 0.6), {"head": {"sprite": sprite((0, "Enemies/NinjaBear/HeadHurt"), (0.55, "Enemies/NinjaBear/Head")),
                                                    "rotation": keys((0, 12), (0.3, -8), (0.6, 0))}})
    clips = {"Idle": clip(1.6, idle), "Move": clip(1.6, idle),
             "Attack": clip(0.7, attack, [{"time": 0.4, "name": "ThrowShuriken"}, sound(0.4, "EnemyBounce")]),
             "Disappear": clip(0.5, disappear, [{"time": 0.4, "name": "Disappear"}]),
             "Appear": clip(0.45, appear_), "Hurt": clip(0.6, hurt), "Death": clip(0.7, pop_death("root", 0.7))}
    save("NinjaBear", {"parts": [{"name": "root"},
                                 {"name": "body", "parent": "root", "sprite": "Enemies/NinjaBear/Body", "position": [0, -20]},
                                 {"name": "pawL", "parent": "root", "sprite": "Enemies/NinjaBear/Paw", "position": [-66, -6]},
                                 {"name": "pawR", "parent": "root", "sprite": "Enemies/NinjaBear/Paw", "position": [66, -6]},
                                 {"name": "head", "parent": "root", "sprite": "Enemies/NinjaBear/Head", "position": [0, 58]}], "clips": clips})
    save("NinjaBearShadow", {"parts": [{"name": "shadow", "sprite": "Enemies/NinjaBear/Shadow", "position": [0, -96]}],
                             "clips": {"Idle": clip(1.6, {"shadow": {"scale": keys((0, [1, 1]), (0.8, [1.04, 1]), (1.6, [1, 1]))}})}})
    save("WarpCloud", {"parts": [{"name": "cloud", "sprite": "Enemies/NinjaBear/WarpCloud"}],
                       "clips": {"Puff": clip(0.8, {"cloud": {"scale": keys((0, [1, 1]), (0.4, [1.12, 0.92]), (0.8, [1, 1])),
                                                                "rotation": keys((0, -4), (0.4, 4), (0.8, -4))}})}})
    spin = {"star": {"rotation": keys((0, 0), (0.3, -360), curve="linear")}}
    save("Shuriken", {"parts": [{"name": "star", "sprite": "Enemies/NinjaBear/Shuriken"}],
                      "clips": {"Idle": clip(0.3, spin), "Move": clip(0.3, spin), "Death": clip(0.3, pop_death("star", 0.3)),
                                "Appear": clip(0.2, appear("star", 0.2))}})


def royal_slime():
    idle = {"body": {"scale": keys((0, [1, 1]), (0.9, [1.05, 0.95]), (1.8, [1, 1]))},
            "face": {"position": keys((0, [0, 10]), (0.9, [0, 5]), (1.8, [0, 10]))},
            "crown": {"position": keys((0, [0, 104]), (0.9, [0, 96]), (1.8, [0, 104]))}}
    jump = {"body": {"scale": keys((0, [1, 1]), (0.28, [1.22, 0.72]), (0.4, [0.85, 1.2]), (0.5, [1, 1]))},
            "face": {"position": keys((0, [0, 10]), (0.28, [0, -16]), (0.4, [0, 24]), (0.5, [0, 10]))},
            "crown": {"position": keys((0, [0, 104]), (0.28, [0, 62]), (0.4, [0, 130]), (0.5, [0, 104]))},
            "shadow": {"scale": keys((0, [1, 1]), (0.28, [1.2, 1]), (0.5, [0.7, 0.7]))}}
    land = {"body": {"scale": keys((0, [1.35, 0.65]), (0.15, [0.9, 1.1]), (0.3, [1.05, 0.95]), (0.45, [1, 1]))},
            "face": {"position": keys((0, [0, -20]), (0.15, [0, 18]), (0.45, [0, 10]))},
            "crown": {"position": keys((0, [0, 50]), (0.15, [0, 116]), (0.45, [0, 104])), "rotation": keys((0, -14), (0.2, 10), (0.45, 0))}}
    hurt = merge(hurt_shake("body", 0.6), {"face": {"sprite": sprite((0, "Enemies/RoyalSlime/FaceHurt"), (0.55, "Enemies/RoyalSlime/Face"))},
                                           "crown": {"rotation": keys((0, 18), (0.3, -10), (0.6, 0))}})
    death = merge(pop_death("body", 0.8), {"face": {"alpha": keys((0, 1), (0.3, 0), curve="linear")},
                                           "crown": {"position": keys((0, [0, 104]), (0.5, [0, 200]), (0.8, [0, 150])),
                                                     "rotation": keys((0, 0), (0.8, 200)), "alpha": keys((0, 1), (0.6, 1), (0.8, 0), curve="linear")}})
    clips = {"Idle": clip(1.8, idle), "Move": clip(1.8, idle), "Jump": clip(0.5, jump, [{"time": 0.32, "name": "Jump"}]),
             "Land": clip(0.45, land), "Hurt": clip(0.6, hurt), "Death": clip(0.8, death), "Appear": clip(0.35, appear("body"))}
    save("RoyalSlime", {"parts": [{"name": "shadow", "sprite": "Enemies/RoyalSlime/Shadow", "position": [0, -86]},
                                  {"name": "body", "sprite": "Enemies/RoyalSlime/Body"},
                                  {"name": "face", "parent": "body", "sprite": "Enemies/RoyalSlime/Face", "position": [0, 10]},
                                  {"name": "crown", "parent": "body", "sprite": "Enemies/RoyalSlime/Crown", "position": [0, 104]}],
                        "clips": clips})


def shot():
    save("BossShot", {"parts": [{"name": "star", "sprite": "Effects/BossShot"}],
                      "clips": {"Fly": clip(0.4, {"star": {"rotation": keys((0, 0), (0.4, -360), curve="linear"),
                                                           "scale": keys((0, [1, 1]), (0.2, [1.25, 1.25]), (0.4, [1, 1]))}})}})
    save("BossImpact", {"parts": [{"name": "ring", "sprite": "Effects/BossImpact"}],
                        "clips": {"Burst": clip(0.5, {"ring": {"scale": keys((0, [0.3, 0.3]), (0.5, [1.5, 1.5])),
                                                               "alpha": keys((0, 1), (0.2, 1), (0.5, 0), curve="linear")}})}})


def main():
    maggot_head()
    maggot_piece()
    moth()
    bear()
    royal_slime()
    shot()


if __name__ == "__main__":
    main()
