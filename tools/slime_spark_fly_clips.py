#!/usr/bin/env python3
"""Writes the animation sets of the slimes (SlimeEnemy, with a Green skin, and PinkSlimeEnemy),
their trail puddle (Sludge, with Green and Pink skins), the spark (SparkEnemy) and the fly
(FlyEnemy) into content/Animations. Rig space is y-up with the origin at the enemy's centre; the
slimes squash about their base, so their parts hang from a root at the bottom of the body."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hero_clips import dumps, keys, sprite  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Animations")


def save(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(dumps(data) + "\n")


def appear(root="root", base=None, d=0.3):
    tl = {root: {"scale": keys((0, 0), (d * 0.7, [1.12, 1.12]), (d, [1, 1])),
                 "alpha": keys((0, 0), (d * 0.5, 1), curve="linear")}}
    if base is not None:
        tl[root]["position"] = keys((0, base), (d, base))
    return {"duration": d, "timelines": tl}


def slime_clips(base, face_part="face", hop=8, squash_sound="SlimeSquish", hurt_face="Enemies/Slime/FaceHurt"):
    b = [0, base]
    return {
        "Idle": {"duration": 1.4, "timelines": {
            "root": {"scale": keys((0, [1, 1]), (0.7, [1.06, 0.94]), (1.4, [1, 1]))},
            face_part: {"position": keys((0, [0, 0]), (0.7, [0, -2]), (1.4, [0, 0]))},
        }},
        "Move": {"duration": 0.5, "timelines": {
            "root": {"scale": keys((0, [1.14, 0.86]), (0.12, [0.92, 1.1]), (0.3, [1, 1]), (0.42, [1.06, 0.94]), (0.5, [1.14, 0.86])),
                     "position": keys((0, b), (0.22, [0, base + hop]), (0.42, b), (0.5, b))},
        }},
        "Death": {"duration": 0.45, "timelines": {
            "root": {"scale": keys((0, [1, 1]), (0.12, [1.3, 0.7]), (0.45, [1.6, 0.1])),
                     "alpha": keys((0, 1), (0.3, 1), (0.45, 0), curve="linear")},
            face_part: {"sprite": sprite(hurt_face)},
        }, "events": [{"time": 0, "name": "playSound", "text": squash_sound}]},
        "Appear": appear(base=b),
    }


def slime_set():
    base = -44
    return {
        "parts": [
            {"name": "root", "position": [0, base]},
            {"name": "body", "parent": "root", "sprite": "Enemies/Slime/Body", "position": [0, 44]},
            {"name": "curl", "parent": "body", "sprite": "Enemies/Slime/Curl", "position": [2, 50]},
            {"name": "face", "parent": "body", "sprite": "Enemies/Slime/Face"},
        ],
        "skins": {"Green": {"body": "Enemies/Slime/BodyGreen", "curl": ""}},
        "clips": slime_clips(base),
    }


def pink_set():
    base = -48
    clips = slime_clips(base, hurt_face="Enemies/Slime/FaceHurt")
    # It walks in its calm state, so Idle hops gently; Angry is a quick, high, red hop.
    clips["Idle"] = {"duration": 0.6, "timelines": {
        "root": {"scale": keys((0, [1.1, 0.9]), (0.15, [0.95, 1.06]), (0.4, [1, 1]), (0.6, [1.1, 0.9])),
                 "position": keys((0, [0, base]), (0.28, [0, base + 6]), (0.5, [0, base]), (0.6, [0, base]))},
        "horns": {"rotation": keys((0, 0), (0.3, 3), (0.6, 0))},
    }}
    clips["Angry"] = {"duration": 0.3, "timelines": {
        "root": {"scale": keys((0, [1.2, 0.8]), (0.08, [0.9, 1.14]), (0.2, [1.04, 0.96]), (0.3, [1.2, 0.8])),
                 "position": keys((0, [0, base]), (0.12, [0, base + 14]), (0.24, [0, base]), (0.3, [0, base]))},
        "body": {"sprite": sprite("Enemies/PinkSlime/BodyAngry")},
        "face": {"sprite": sprite("Enemies/PinkSlime/FaceAngry"),
                 "position": keys((0, [-2, 0]), (0.075, [2, 0]), (0.15, [-2, 0]), (0.225, [2, 0]), (0.3, [-2, 0]), curve="linear")},
        "horns": {"tint": keys((0, [1, 0.6, 0.6]), (0.3, [1, 0.6, 0.6]))},
    }}
    return {
        "parts": [
            {"name": "root", "position": [0, base]},
            {"name": "horns", "parent": "root", "sprite": "Enemies/PinkSlime/Horns", "position": [0, 88]},
            {"name": "body", "parent": "root", "sprite": "Enemies/PinkSlime/Body", "position": [0, 48]},
            {"name": "face", "parent": "body", "sprite": "Enemies/PinkSlime/Face"},
        ],
        "clips": clips,
    }


def sludge_set():
    return {
        "parts": [{"name": "puddle", "sprite": "Enemies/Sludge/Sludge"}],
        "skins": {"Green": {"puddle": "Enemies/Sludge/SludgeGreen"}, "Pink": {"puddle": "Enemies/Sludge/SludgePink"}},
        "clips": {
            "Idle": {"duration": 1.0, "timelines": {
                "puddle": {"scale": keys((0, [1, 1]), (0.5, [1.05, 0.95]), (1.0, [1, 1]))}}},
            "Appear": {"duration": 0.25, "timelines": {
                "puddle": {"scale": keys((0, [0.3, 0.3]), (0.25, [1, 1]))}}},
            "Death": {"duration": 0.25, "timelines": {
                "puddle": {"scale": keys((0, [1, 1]), (0.25, [0.4, 0.2])),
                           "alpha": keys((0, 1), (0.25, 0), curve="linear")}}},
        },
    }


def spark_set():
    spin = lambda d: keys((0, 0), (d, -360), curve="linear")
    return {
        "parts": [
            {"name": "glow", "sprite": "Enemies/Spark/Glow", "alpha": 0.8},
            {"name": "root"},
            {"name": "body", "parent": "root", "sprite": "Enemies/Spark/Body"},
            {"name": "face", "parent": "root", "sprite": "Enemies/Spark/Face"},
        ],
        "clips": {
            "Idle": {"duration": 1.2, "timelines": {
                "body": {"rotation": spin(1.2)},
                "glow": {"scale": keys((0, [0.9, 0.9]), (0.6, [1.05, 1.05]), (1.2, [0.9, 0.9]))}}},
            "Move": {"duration": 0.4, "timelines": {
                "body": {"rotation": spin(0.4)},
                "glow": {"scale": keys((0, [0.9, 0.9]), (0.1, [1.1, 1.1]), (0.2, [0.9, 0.9]), (0.3, [1.1, 1.1]), (0.4, [0.9, 0.9]))}}},
            "Attack": {"duration": 0.6, "timelines": {
                "root": {"scale": keys((0, [1, 1]), (0.12, [1.5, 1.5]), (0.3, [1.2, 1.2]), (0.6, [1, 1]))},
                "body": {"sprite": sprite("Enemies/Spark/BodyHot"), "rotation": spin(0.6)},
                "face": {"sprite": sprite("Enemies/Spark/FaceAngry")},
                "glow": {"scale": keys((0, [1, 1]), (0.12, [1.8, 1.8]), (0.6, [1, 1])),
                         "alpha": keys((0, 1), (0.6, 0.8))}},
                "events": [{"time": 0, "name": "playSound", "text": "SparkZap"}]},
            "Death": {"duration": 0.4, "timelines": {
                "root": {"scale": keys((0, [1, 1]), (0.1, [1.3, 1.3]), (0.4, [0, 0])), "rotation": keys((0, 0), (0.4, 180))},
                "glow": {"alpha": keys((0, 0.8), (0.4, 0), curve="linear")}},
                "events": [{"time": 0, "name": "playSound", "text": "SparkZap"}]},
            "Appear": appear(),
        },
    }


def fly_set():
    flap = lambda side: keys((0, 10 * side), (0.06, -25 * side), (0.12, 10 * side))
    return {
        "parts": [
            {"name": "root"},
            {"name": "wingL", "parent": "root", "sprite": "Enemies/Fly/Wing", "position": [-16, 20]},
            {"name": "wingR", "parent": "root", "sprite": "Enemies/Fly/Wing", "position": [16, 20], "scale": [-1, 1]},
            {"name": "body", "parent": "root", "sprite": "Enemies/Fly/Body", "position": [0, -2]},
            {"name": "eyes", "parent": "root", "sprite": "Enemies/Fly/Eyes", "position": [0, 12]},
        ],
        "clips": {
            "Idle": {"duration": 0.12, "timelines": {"wingL": {"rotation": flap(1)}, "wingR": {"rotation": flap(-1)}}},
            "Move": {"duration": 0.48, "timelines": {
                "wingL": {"rotation": keys(*[(t * 0.06, (10 if t % 2 == 0 else -25)) for t in range(9)])},
                "wingR": {"rotation": keys(*[(t * 0.06, (-10 if t % 2 == 0 else 25)) for t in range(9)])},
                "root": {"position": keys((0, [0, 0]), (0.24, [0, 5]), (0.48, [0, 0]))}}},
            "Death": {"duration": 0.4, "timelines": {
                "root": {"rotation": keys((0, 0), (0.4, 200)), "scale": keys((0, [1, 1]), (0.4, [0.3, 0.3])),
                         "alpha": keys((0, 1), (0.4, 0), curve="linear")}},
                "events": [{"time": 0, "name": "playSound", "text": "FlySwat"}]},
            "Appear": appear(),
        },
    }


if __name__ == "__main__":
    save("SlimeEnemy", slime_set())
    save("PinkSlimeEnemy", pink_set())
    save("Sludge", sludge_set())
    save("SparkEnemy", spark_set())
    save("FlyEnemy", fly_set())
