#!/usr/bin/env python3
"""Writes content/Data/Episodes/episode_N.json (the regular tier) and episode_N_T.json (tiers 1 to 3).

Each episode is a table of ten levels, the tenth its boss. A level lists its enemies as
(kind, where, overrides): `where` is a named spot inside the field (SPOTS) or, for enemies that
run along the border, an edge point "edge:N" (the same eight points as the character's starts).
The layout is checked before anything is written: every interior enemy keeps its distance from
the character's start so no level opens with a hit. Edit the tables and run the script again
rather than editing the files by hand.

The higher tiers are built from the regular tables (TIERS): the same places and kinds, met again
by a player who knows them. Their enemy records already make everything faster; on top of that a
tier raises the goals and adds enemies from the episode's pool: within an episode the goal rises
one point a level and the enemies grow in number from level 1 to 9, and a small table measured
with the autoplayer mends the levels that still came out quicker than the one before."""
import json
import math
import os
import random

FIELD_W, FIELD_H = 900, 1350

# The eight border points, by start index: top row left to right, the middle of the left and
# right sides, bottom row left to right (game-area units, y up).
EDGE_POINTS = [(0, 1350), (450, 1350), (900, 1350), (0, 675), (900, 675), (0, 0), (450, 0), (900, 0)]

# Interior spots, far enough from the border that a new enemy has room to move.
SPOTS = {
    "c": (450, 675), "n": (450, 1080), "s": (450, 280), "w": (210, 675), "e": (690, 675),
    "nw": (230, 1060), "ne": (670, 1060), "sw": (230, 300), "se": (670, 300),
    "nnw": (300, 880), "nne": (600, 880), "ssw": (300, 470), "sse": (600, 470),
    "top": (450, 1200), "bottom": (450, 160),
}

# A start this close to an interior enemy would cost a life in the first second.
MIN_START_DISTANCE = 300

BOSS_SPOT = (450, 760)

# (goal %, player start index, gradient id, enemies, chest rule or None)
# Chest rule: (condition, parameter, chest drop probability %).
EPISODES = [
    {   # 1 Meadow: one gentle kind at a time, then pairs; blocks teach bouncing.
        "bonus": 5000, "boss": ("MaggotBoss", 60, 6, "candy"),
        "levels": [
            (60, 6, "candy", [("SlimeEnemy", "n", {"speed": 110})], None),
            (62, 1, "dusk", [("SlimeEnemy", "nw", {}), ("SlimeEnemy", "se", {})], None),
            (62, 5, "sunset", [("FlyEnemy", "ne", {"speed": 170})], ("capture", 1, 40)),
            (64, 2, "candy", [("FlyEnemy", "sw", {}), ("FlyEnemy", "nnw", {})], None),
            (65, 3, "default", [("BlockObstacle", "c", {}), ("SlimeEnemy", "ne", {})], ("totalFill", 30, 50)),
            (66, 7, "dusk", [("SlimeEnemy", "nw", {}), ("FlyEnemy", "nne", {})], None),
            (68, 0, "sunset", [("BlockObstacle", "nne", {}), ("BlockObstacle", "ssw", {}),
                               ("FlyEnemy", "e", {}), ("FlyEnemy", "sw", {})], ("singleMoveFill", 12, 60)),
            (66, 4, "candy", [("SlimeEnemy", "w", {}), ("SlimeEnemy", "se", {}), ("FlyEnemy", "n", {})], None),
            (72, 6, "dusk", [("BlockObstacle", "c", {}), ("SlimeEnemy", "nw", {"speed": 170}),
                             ("SlimeEnemy", "ne", {}), ("FlyEnemy", "sse", {}), ("FlyEnemy", "top", {})],
             ("levelPlayTime", 45, 50)),
        ],
    },
    {   # 2 Seaside: ghosts drift through blocks, eyeballs rebound at an angle, green slimes.
        "bonus": 6000, "boss": ("RoyalSlimeBoss", 65, 6, "ember"),
        "levels": [
            (62, 6, "ember", [("GhostEnemy", "n", {"speed": 100})], None),
            (66, 0, "sunset", [("GhostEnemy", "se", {}), ("SlimeEnemy", "nne", {})], ("capture", 1, 40)),
            (64, 7, "toxic", [("EyeballEnemy", "nw", {"speed": 240})], None),
            (68, 1, "ember", [("EyeballEnemy", "c", {}), ("BlockObstacle", "ssw", {}), ("BlockObstacle", "nne", {}),
                              ("GhostEnemy", "ne", {})],
             ("totalFill", 35, 50)),
            (70, 5, "candy", [("SlimeEnemyGreen", "ne", {}), ("FlyEnemy", "c", {}), ("SlimeEnemy", "n", {})], None),
            (72, 3, "sunset", [("GhostEnemy", "ne", {}), ("GhostEnemy", "se", {}), ("EyeballEnemy", "c", {"angle": 30}),
                               ("FlyEnemy", "sw", {})],
             ("singleMoveFill", 12, 60)),
            (72, 2, "toxic", [("SlimeEnemyGreen", "sw", {}), ("SlimeEnemyGreen", "w", {}), ("FlyEnemy", "ssw", {}),
                              ("EyeballEnemy", "ne", {})],
             None),
            (72, 4, "ember", [("EyeballEnemy", "nw", {}), ("EyeballEnemy", "sw", {"angle": 60}),
                              ("GhostEnemy", "n", {}), ("BlockObstacle", "c", {})], ("levelPlayTime", 50, 50)),
            (78, 6, "candy", [("GhostEnemy", "nw", {"speed": 140}), ("EyeballEnemy", "ne", {}),
                              ("SlimeEnemyGreen", "nnw", {}), ("FlyEnemy", "e", {}), ("EyeballEnemy", "sw", {"angle": 60})], None),
        ],
    },
    {   # 3 Forest: spiders and their webs; poo slows; the earlier kinds return in mixes.
        "bonus": 7000, "boss": ("SpiderQueenBoss", 70, 1, "candy"),
        "levels": [
            (65, 6, "candy", [("SpiderEnemy", "n", {"speed": 90})], None),
            (68, 2, "dusk", [("SpiderEnemy", "sw", {}), ("BlockObstacle", "c", {}), ("SlimeEnemy", "ne", {"speed": 110})], ("capture", 1, 40)),
            (68, 5, "glacier", [("SpiderEnemy", "ne", {}), ("SpiderEnemy", "nnw", {})], None),
            (70, 1, "sunset", [("GhostEnemy", "ssw", {}), ("SpiderEnemy", "e", {}), ("SpiderEnemy", "nw", {}),
                               ("PooObstacle", "nnw", {}), ("PooObstacle", "sse", {})], ("totalFill", 40, 50)),
            (70, 7, "candy", [("EyeballEnemy", "nw", {}), ("EyeballEnemy", "c", {"angle": 30}),
                              ("SpiderEnemy", "n", {})], None),
            (72, 0, "glacier", [("SlimeEnemyGreen", "se", {}), ("SlimeEnemyGreen", "e", {}),
                                ("SpiderEnemy", "ssw", {}), ("PooObstacle", "c", {})], ("singleMoveFill", 15, 60)),
            (76, 3, "dusk", [("GhostEnemy", "ne", {}), ("GhostEnemy", "se", {}), ("FlyEnemy", "nne", {}),
                             ("FlyEnemy", "sse", {}), ("EyeballEnemy", "sw", {}),
                             ("SpiderEnemy", "n", {})], None),
            (74, 4, "sunset", [("SpiderEnemy", "nw", {}), ("SpiderEnemy", "sw", {}), ("EyeballEnemy", "n", {}),
                               ("BlockObstacle", "nnw", {}), ("BlockObstacle", "sse", {})], ("levelPlayTime", 55, 60)),
            (80, 6, "candy", [("SpiderEnemy", "nw", {"speed": 140}), ("SpiderEnemy", "ne", {}),
                              ("GhostEnemy", "c", {}), ("EyeballEnemy", "top", {}),
                              ("SlimeEnemyGreen", "w", {}), ("EyeballEnemy", "se", {"angle": 30})], None),
        ],
    },
    {   # 4 Desert: sparks run the border, spikes hurt on contact; sparks join every mix.
        "bonus": 8000, "boss": ("SnakeBoss", 75, 6, "lagoon"),
        "levels": [
            (68, 6, "lagoon", [("SparkEnemy", "edge:1", {"speed": 450}), ("SlimeEnemy", "n", {"speed": 110})], None),
            (70, 0, "glacier", [("SparkEnemy", "edge:7", {}), ("SpikeObstacle", "nne", {}),
                                ("SpikeObstacle", "ssw", {}), ("FlyEnemy", "se", {})], ("capture", 1, 40)),
            (70, 2, "forest", [("SpikeObstacle", "nnw", {}), ("SpikeObstacle", "c", {}), ("SpikeObstacle", "sse", {}),
                               ("SlimeEnemy", "sw", {})], None),
            (72, 5, "lagoon", [("SparkEnemy", "edge:2", {}), ("SparkEnemy", "edge:6", {"clockwise": False}),
                               ("GhostEnemy", "ne", {}), ("SlimeEnemy", "nw", {})],
             ("totalFill", 40, 50)),
            (72, 1, "dusk", [("SparkEnemy", "edge:5", {}), ("EyeballEnemy", "c", {}), ("SpikeObstacle", "nnw", {})],
             None),
            (74, 7, "glacier", [("SpiderEnemy", "nw", {}), ("SparkEnemy", "edge:0", {}), ("SpikeObstacle", "nne", {}),
                                ("SpikeObstacle", "ssw", {})], ("singleMoveFill", 15, 60)),
            (76, 3, "forest", [("GhostEnemy", "ne", {}), ("GhostEnemy", "se", {}), ("SparkEnemy", "edge:4", {}),
                               ("EyeballEnemy", "sw", {}), ("SpikeObstacle", "c", {})], None),
            (76, 4, "lagoon", [("SparkEnemy", "edge:0", {}), ("SparkEnemy", "edge:7", {"clockwise": False}),
                               ("EyeballEnemy", "nw", {}), ("SlimeEnemyGreen", "sw", {})], ("levelPlayTime", 60, 60)),
            (82, 6, "default", [("SparkEnemy", "edge:0", {"speed": 700}), ("SparkEnemy", "edge:2", {"clockwise": False}),
                                ("SpiderEnemy", "ne", {}), ("GhostEnemy", "nw", {}),
                                ("SpikeObstacle", "nnw", {}), ("SpikeObstacle", "sse", {}), ("EyeballEnemy", "sw", {})], None),
        ],
    },
    {   # 5 Glacier: pink slimes turn berserk, morphers jump between spots; older kinds return.
        "bonus": 9000, "boss": ("SkullBoss", 80, 1, "ember"),
        "levels": [
            (70, 6, "ember", [("PinkSlimeEnemy", "n", {"speed": 120})], None),
            (72, 1, "sunset", [("MorpherEnemy", "s", {"waitTime": 4}), ("SlimeEnemy", "ne", {"speed": 110})], ("capture", 1, 40)),
            (72, 5, "desert", [("PinkSlimeEnemy", "ne", {}), ("BlockObstacle", "nnw", {}), ("BlockObstacle", "sse", {})],
             None),
            (74, 2, "toxic", [("MorpherEnemy", "sw", {}), ("GhostEnemy", "c", {})], ("totalFill", 45, 50)),
            (74, 7, "ember", [("PinkSlimeEnemy", "nw", {}), ("SlimeEnemyGreen", "c", {}), ("SlimeEnemyGreen", "sw", {}),
                              ("SparkEnemy", "edge:1", {})],
             None),
            (76, 0, "sunset", [("MorpherEnemy", "se", {}), ("EyeballEnemy", "e", {}), ("EyeballEnemy", "ssw", {"angle": 60})],
             ("singleMoveFill", 15, 60)),
            (80, 3, "desert", [("PinkSlimeEnemy", "ne", {}), ("SpiderEnemy", "se", {}), ("SpikeObstacle", "c", {}),
                               ("SpikeObstacle", "nnw", {}), ("EyeballEnemy", "n", {}), ("SlimeEnemyGreen", "sw", {})], None),
            (78, 4, "toxic", [("MorpherEnemy", "nw", {}), ("MorpherEnemy", "sw", {"waitTime": 2.5}),
                              ("SparkEnemy", "edge:6", {})], ("levelPlayTime", 60, 60)),
            (84, 6, "ember", [("PinkSlimeEnemy", "nw", {"berserkStateSpeed": 450}), ("MorpherEnemy", "ne", {}),
                              ("SlimeEnemyGreen", "c", {}), ("SparkEnemy", "edge:0", {}),
                              ("BlockObstacle", "nne", {}), ("EyeballEnemy", "sw", {})], None),
        ],
    },
    {   # 6 Volcano: fire obstacles shoot rings of fireballs; every kind is in play by the end.
        "bonus": 10000, "boss": ("NinjaBearBoss", 85, 6, "glacier"),
        "levels": [
            (72, 6, "glacier", [("FireObstacle", "n", {"projectileAmount": 3}), ("SlimeEnemy", "se", {"speed": 110})], None),
            (74, 0, "lagoon", [("FireObstacle", "c", {}), ("SlimeEnemy", "se", {})], ("capture", 1, 40)),
            (74, 7, "toxic", [("FireObstacle", "nnw", {}), ("FireObstacle", "sse", {"angleOffset": 22}),
                              ("BlockObstacle", "c", {}), ("FlyEnemy", "nw", {})], None),
            (76, 2, "glacier", [("FireObstacle", "c", {}), ("SparkEnemy", "edge:5", {}),
                                ("SparkEnemy", "edge:4", {"clockwise": False}), ("EyeballEnemy", "sw", {})],
             ("totalFill", 45, 50)),
            (80, 5, "forest", [("FireObstacle", "nne", {}), ("PinkSlimeEnemy", "sw", {}), ("SpikeObstacle", "c", {}),
                               ("SlimeEnemyGreen", "ne", {}), ("FlyEnemy", "se", {})], None),
            (78, 1, "lagoon", [("MorpherEnemy", "s", {}), ("FireObstacle", "c", {}), ("EyeballEnemy", "sw", {}),
                               ("SlimeEnemy", "nw", {})],
             ("singleMoveFill", 15, 60)),
            (82, 3, "toxic", [("FireObstacle", "nne", {}), ("FireObstacle", "ssw", {"angleOffset": 22}),
                              ("GhostEnemy", "ne", {}), ("GhostEnemy", "se", {}), ("EyeballEnemy", "n", {})], None),
            (82, 4, "glacier", [("SpiderEnemy", "nw", {}), ("SpiderEnemy", "sw", {}), ("FireObstacle", "c", {}),
                                ("SparkEnemy", "edge:1", {}), ("SpikeObstacle", "nnw", {})], ("levelPlayTime", 60, 60)),
            (87, 6, "lagoon", [("FireObstacle", "nnw", {}), ("FireObstacle", "sse", {"angleOffset": 22}),
                               ("MorpherEnemy", "ne", {}), ("PinkSlimeEnemy", "nw", {}),
                               ("SparkEnemy", "edge:0", {}), ("EyeballEnemy", "e", {}), ("EyeballEnemy", "sw", {})], None),
        ],
    },
]

# Obstacles the boss levels add so the later bosses fight on a cluttered field.
BOSS_EXTRAS = {
    4: [("SpikeObstacle", "sw", {}), ("SpikeObstacle", "ne", {})],
    5: [("BlockObstacle", "sw", {}), ("BlockObstacle", "ne", {})],
    6: [("FireObstacle", "sw", {}), ("FireObstacle", "ne", {"angleOffset": 22})],
}


def template_counts_for_win(kind, _cache={}):
    """Whether catching this kind counts towards the all-caught win (its template's flag)."""
    if kind not in _cache:
        path = os.path.join(os.path.dirname(__file__), "..", "content", "Templates", kind + ".json")
        with open(path) as f:
            controller = json.load(f)["components"][0]
        _cache[kind] = not controller.get("ignoreForLevelCompleteCheck", False)
    return _cache[kind]


def check_can_be_won_by_catching(level_id, enemies):
    """A level whose every enemy is ignored for the all-caught win is won by its first capture."""
    if not any(template_counts_for_win(kind) for kind, _, _ in enemies):
        raise SystemExit(f"{level_id}: no enemy counts for the all-caught win, so the first capture wins")


def placement(kind, where, overrides, start, level_id):
    out = {"name": kind}
    if where == "boss":
        out["startX"], out["startY"] = BOSS_SPOT
    elif where.startswith("edge:"):
        out["startEdgeIndex"] = int(where[5:])
    else:
        x, y = SPOTS[where]
        sx, sy = EDGE_POINTS[start]
        if math.hypot(x - sx, y - sy) < MIN_START_DISTANCE:
            raise SystemExit(f"{level_id}: {kind} at {where} is too close to start {start}")
        out["startX"], out["startY"] = x, y
    out.update(overrides)
    return out


def level(level_id, goal, start, gradient, enemies, chest):
    check_can_be_won_by_catching(level_id, enemies)
    out = {
        "id": level_id,
        "goalFillRate": goal,
        "enemies": [placement(k, w, o, start, level_id) for k, w, o in enemies],
        "gradientId": gradient,
        "gridPatternName": "",
        "collectibles": [],
        "playerStartIndex": start,
    }
    if chest:
        condition, parameter, probability = chest
        out["collectibles"] = [{"condition": condition, "conditionParameter": parameter,
                                "chestDropProbability": probability}]
    return out


# Per tier: (goal added, enemies added on levels 1-3 / 4-6 / 7-9, boss hit points added, boss
# obstacles added, end bonus factor, the tier's look for its pictures).
TIERS = {
    1: {"goal": 2, "extra": (0, 1, 1), "boss_hp": 5, "boss_extra": 0, "bonus": 1.5},
    2: {"goal": 4, "extra": (1, 1, 2), "boss_hp": 10, "boss_extra": 1, "bonus": 2.0},
    3: {"goal": 6, "extra": (1, 2, 3), "boss_hp": 15, "boss_extra": 2, "bonus": 3.0},
}
# The tier's speed factor of tools/make_enemies_setup.py: a level's own speed override is scaled by
# it, so a kind met slower than its default stays slower than the tier's default, not the regular one.
TIER_SPEED = {1: 1.15, 2: 1.3, 3: 1.5}
SPEED_OVERRIDES = ("speed", "berserkStateSpeed")
HIGHEST_GOAL = 88
# Spots the added enemies take, in order of preference.
EXTRA_SPOTS = ["c", "n", "s", "w", "e", "nw", "ne", "sw", "se", "nnw", "nne", "ssw", "sse", "top", "bottom"]
# How hard a kind is to play around, for the enemies the higher tiers add, as the autoplayer finds
# them (the mean extra time a level takes with the kind in it): 1 gentle (slow, or standing still),
# 2 tricky (webs, rage, jumps), 3 what reaches the line from afar or fast (the spark runs the
# border to the line's start, the eyeball rebounds across the field, the fire pit's rings cross
# it). Levels 1-3 add only gentle kinds, levels 4-6 up to tricky ones, levels 7-9 any.
HARDNESS = {
    "SlimeEnemy": 1, "SlimeEnemyGreen": 1, "FlyEnemy": 1, "GhostEnemy": 1, "BlockObstacle": 1, "PooObstacle": 1,
    "SpikeObstacle": 1,
    "SpiderEnemy": 2, "PinkSlimeEnemy": 2, "MorpherEnemy": 2,
    "SparkEnemy": 3, "EyeballEnemy": 3, "FireObstacle": 3,
}


def hardest_added(index):
    """The hardest kind a tier may add to level `index` (1-9)."""
    return 1 if index <= 3 else 2 if index <= 6 else 3


# Obstacles each episode's boss level adds in the higher tiers.
BOSS_TIER_OBSTACLES = {1: "BlockObstacle", 2: "BlockObstacle", 3: "PooObstacle", 4: "SpikeObstacle", 5: "BlockObstacle",
                       6: "FireObstacle"}


def episode_pool(number):
    """The kinds an episode's regular levels place, and those of the episodes before it."""
    kinds = []
    for episode in EPISODES[:number]:
        for row in episode["levels"]:
            for kind, _, _ in row[3]:
                if kind not in kinds:
                    kinds.append(kind)
    return kinds


def own_kinds(number):
    """The kinds an episode brings in (not placed by any earlier episode)."""
    before = set(episode_pool(number - 1)) if number > 1 else set()
    return [k for k in episode_pool(number) if k not in before]


def far_enough(where, start):
    if where.startswith("edge:"):
        return True
    x, y = SPOTS[where]
    sx, sy = EDGE_POINTS[start]
    return math.hypot(x - sx, y - sy) >= MIN_START_DISTANCE


# The border points in the order a spark runs them, round the field.
BORDER_RING = [0, 1, 2, 4, 7, 6, 5, 3]


def near_on_border(point, start):
    """Whether border point `point` is the start or one of its two neighbours on the border: a
    spark starting there can reach the character at the start in its first seconds."""
    i, j = BORDER_RING.index(point), BORDER_RING.index(start)
    return (i - j) % 8 in (0, 1, 7)


def clear_of_sparks(enemies, start):
    return not any(w.startswith("edge:") and near_on_border(int(w[5:]), start) for _, w, _ in enemies)


def hardness_of(enemies):
    return sum(HARDNESS[kind] for kind, _, _ in enemies)


# Enemies a tier level may add beyond its count to keep the episode's hardness rising (they do not
# raise the count the next level starts from).
MAX_EVENING_UP = 2


# The measured corrections. The rules above leave a few dips in a tier's curve: the time a level
# takes turns on where the enemies stand and which way they first run as much as on how many
# there are. These tables mend them, per tier and level number in every episode, as measured by
# the autoplayer (scripts/autoplay, seeds 1 to 3, 18 runs a cell): goal points added to the
# level, and enemies added to it (drawn like the others) or, when negative, that many of the
# tier's last additions left out. Measure again after changing a tier's rules or a regular level.
GOAL_CORRECTION = {(2, 2): -3, (2, 6): 3}
ADDED_CORRECTION = {(1, 4): -1, (1, 6): 2, (1, 7): 2,
                    (2, 4): 1, (2, 5): -1, (2, 6): 2, (2, 8): 1,
                    (3, 3): 1, (3, 7): 1}


def tier_level(tier, number, index, row, previous_count, previous_hardness, rng):
    """Level `index` (1-9) of episode `number` in `tier`, from the regular level `row`: the
    regular enemies and the tier's additions, then more (up to MAX_EVENING_UP) while the level is
    not harder than the one before (a regular level may have fewer or gentler enemies than the
    level before it, and a tier level is never easier than the one before)."""
    goal, start, gradient, enemies, chest = row
    setup = TIERS[tier]
    enemies = [(k, w, {key: (round(v * TIER_SPEED[tier]) if key in SPEED_OVERRIDES else v) for key, v in o.items()})
               for k, w, o in enemies]
    wanted = max(len(enemies) + setup["extra"][(index - 1) // 3], previous_count + (1 if index in (4, 7) else 0))
    # The start moves on from the regular one, to the first point that keeps its distance, and
    # where it can, keeps off the border points next to a spark's.
    starts = [s for s in ((start + 3 * tier + k) % 8 for k in range(8)) if all(far_enough(w, s) for _, w, _ in enemies)]
    start = next((s for s in starts if clear_of_sparks(enemies, s)), starts[0])
    allowed = [k for k in episode_pool(number) if HARDNESS[k] <= hardest_added(index)]
    own = [k for k in own_kinds(number) if k in allowed]
    pool = own + [k for k in allowed if k not in own]
    taken = {w for _, w, _ in enemies}
    regular = len(enemies)

    def add(kind):
        if kind == "SparkEnemy":
            where = f"edge:{rng.choice([p for p in range(8) if not near_on_border(p, start)])}"
        else:
            free = [w for w in EXTRA_SPOTS if w not in taken and far_enough(w, start)]
            where = free[rng.randrange(min(4, len(free)))]
            taken.add(where)
        enemies.append((kind, where, {}))

    def any_kind():
        # Mostly the episode's own kinds (those hard enough for the level), now and then an older one.
        return pool[rng.randrange(len(own))] if own and rng.random() < 0.6 else rng.choice(pool)

    evened = 0
    while len(enemies) < wanted or (index > 1 and hardness_of(enemies) <= previous_hardness and evened < MAX_EVENING_UP):
        if len(enemies) >= wanted:
            evened += 1
        add(any_kind())
    if index == 3:
        # Level 3 is often a kind alone or with obstacles, won by catching it: one more gentle
        # enemy that counts keeps it above level 2 (it does not raise the count of level 4).
        add(rng.choice([k for k in episode_pool(number) if HARDNESS[k] == 1 and template_counts_for_win(k)]))
    hardness = hardness_of(enemies)
    # The measured correction: drop the last additions, or add more. The next level builds on the
    # count and hardness from before it, so a correction changes this level alone.
    correction = ADDED_CORRECTION.get((tier, index), 0)
    for _ in range(correction):
        add(any_kind())
    del enemies[max(regular, len(enemies) + min(0, correction)):]
    goal = min(HIGHEST_GOAL, 60 + 2 * (number - 1) + setup["goal"] + (index - 1) + GOAL_CORRECTION.get((tier, index), 0))
    return level(f"t{tier}_e{number}_l{index}", goal, start, gradient, enemies, chest), wanted, hardness


def tier_boss_level(tier, number, episode):
    boss, hp, start, gradient = episode["boss"]
    obstacle = BOSS_TIER_OBSTACLES[number]
    extras = list(BOSS_EXTRAS.get(number, []))
    for where in ("nw", "se", "sw", "ne")[:TIERS[tier]["boss_extra"] + (0 if extras else 1)]:
        if where not in {w for _, w, _ in extras}:
            extras.append((obstacle, where, {}))
    return level(f"t{tier}_e{number}_l10", hp + TIERS[tier]["boss_hp"], start, gradient, [(boss, "boss", {})] + extras, None)


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    out_dir = os.path.join(os.path.dirname(__file__), "..", "content", "Data", "Episodes")
    os.makedirs(out_dir, exist_ok=True)
    for number, episode in enumerate(EPISODES, start=1):
        levels = [level(f"e{number}_l{i}", *row) for i, row in enumerate(episode["levels"], start=1)]
        boss, goal, start, gradient = episode["boss"]
        boss_level = level(f"e{number}_l10", goal, start, gradient, [(boss, "boss", {})] + BOSS_EXTRAS.get(number, []), None)
        levels.append(boss_level)
        assert len(levels) == 10, number
        write(os.path.join(out_dir, f"episode_{number}.json"), {"episodeEndScoreBonus": episode["bonus"], "levels": levels})
        for tier in TIERS:
            levels, count, hardness = [], 0, 0
            for index, row in enumerate(episode["levels"], start=1):
                # Each tier level draws from its own stream, so a change to one level leaves the
                # additions of every other level as they were.
                rng = random.Random(tier * 10000 + number * 100 + index)
                made, count, hardness = tier_level(tier, number, index, row, count, hardness, rng)
                levels.append(made)
            levels.append(tier_boss_level(tier, number, episode))
            bonus = int(episode["bonus"] * TIERS[tier]["bonus"])
            write(os.path.join(out_dir, f"episode_{number}_{tier}.json"), {"episodeEndScoreBonus": bonus, "levels": levels})


if __name__ == "__main__":
    main()
