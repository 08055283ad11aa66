#!/usr/bin/env python3
"""Writes content/Data/enemies_setup*.json: one record per enemy kind for each tier.

The base numbers are the regular tier; each higher tier makes enemies faster, shortens the
intervals between their actions and raises the caps of what bosses keep in play. Edit the tables
here and run the script again rather than editing the four files by hand."""
import json
import os

# speed factor, interval factor (lower is more often), cap increase, score factor
TIERS = [("", 1.00, 1.00, 0, 1.0), ("_1", 1.15, 0.90, 1, 1.5), ("_2", 1.30, 0.80, 2, 2.0), ("_3", 1.50, 0.70, 3, 3.0)]

SPEED_KEYS = {"speed", "berserkStateSpeed", "webSpeed", "maxSpeed", "minSpeed", "projectileSpeed",
              "shurikenBaseSpeed", "fliesSpeed", "eyesBaseSpeed"}
INTERVAL_KEYS = {"changeDirectionInterval", "sludgesSpawnInterval", "berserkSludgesSpawnInterval", "shootInterval",
                 "waitTime", "shootingTime", "pooSpawnInterval", "fliesSpawnInterval", "warpIntervalBase",
                 "jumpInterval", "eyesShootingInterval", "moveInterval", "respawnTimeInterval"}
CAP_KEYS = {"pooAmountCap", "fliesAmountCap", "slimesAmountCap", "spidersAmountCap", "projectileAmount"}

ENEMIES = [
    # Regular enemies
    {"enemyId": "SlimeEnemy", "scoreValue": 100, "colliderRadius": 45, "respawnTimeInterval": 4, "speed": 150,
     "changeDirectionInterval": 2, "sludgesSpawnInterval": 1, "sludgesStayDuration": 2,
     "sludgesStayDurationVariationRange": 1, "slowdownFactor": 0.5, "slowdownDuration": 1},
    {"enemyId": "SlimeEnemyGreen", "scoreValue": 120, "colliderRadius": 45, "respawnTimeInterval": 4, "speed": 170,
     "changeDirectionInterval": 1.8, "sludgesSpawnInterval": 0.9, "sludgesStayDuration": 2.5,
     "sludgesStayDurationVariationRange": 1, "slowdownFactor": 0.5, "slowdownDuration": 1},
    {"enemyId": "PinkSlimeEnemy", "scoreValue": 200, "colliderRadius": 50, "respawnTimeInterval": 5, "speed": 150,
     "changeDirectionInterval": 2, "sludgesSpawnInterval": 1, "sludgesStayDuration": 2,
     "sludgesStayDurationVariationRange": 1, "berserkSludgesSpawnInterval": 0.7, "berserkStateDuration": 2,
     "berserkStateSpeed": 400, "enableDiagonalMovementOnBerserk": False},
    {"enemyId": "SparkEnemy", "scoreValue": 150, "colliderRadius": 35, "respawnTimeInterval": 4, "speed": 600,
     "clockwise": True},
    {"enemyId": "FlyEnemy", "scoreValue": 80, "colliderRadius": 30, "respawnTimeInterval": 3, "speed": 220},
    {"enemyId": "GhostEnemy", "scoreValue": 150, "colliderRadius": 45, "respawnTimeInterval": 5, "speed": 120,
     "changeDirectionInterval": 9999},
    {"enemyId": "SpiderEnemy", "scoreValue": 150, "colliderRadius": 40, "respawnTimeInterval": 4, "speed": 110,
     "changeDirectionInterval": 2, "shootInterval": 2.5, "shootIntervalVariationRange": 1, "webStayDuration": 4,
     "webStayDurationVariationRange": 1, "webSpeed": 800},
    {"enemyId": "EyeballEnemy", "scoreValue": 120, "colliderRadius": 40, "respawnTimeInterval": 4, "speed": 300,
     "angle": 45, "lifetime": 0, "maxSpeed": 450, "minSpeed": 200, "acceleration": 0, "speedLossPerCollision": 0},
    {"enemyId": "MorpherEnemy", "scoreValue": 250, "colliderRadius": 45, "respawnTimeInterval": 5, "speed": 500,
     "waitTime": 3, "gapBetweenShadows": 120, "minimumTravelDistance": 200},
    # Obstacles
    {"enemyId": "BlockObstacle", "scoreValue": 50, "colliderRadius": 50},
    {"enemyId": "SpikeObstacle", "scoreValue": 50, "colliderRadius": 40},
    {"enemyId": "PooObstacle", "scoreValue": 20, "colliderRadius": 35},
    {"enemyId": "FireObstacle", "scoreValue": 100, "colliderRadius": 50, "shootingTime": 4, "projectileAmount": 4,
     "projectileSpeed": 250, "angleOffset": 0, "angleIncrement": 15},
    {"enemyId": "SpiderEggObstacle", "scoreValue": 60, "colliderRadius": 35, "waitInterval": 5},
    # Bosses
    {"enemyId": "MaggotBoss", "scoreValue": 2000, "colliderRadius": 65, "gameAreaMovementPadding": 150, "speed": 100,
     "changeDirectionInterval": 2, "pooAmountCap": 6, "pooSpawnInterval": 4},
    {"enemyId": "MothBoss", "scoreValue": 3000, "colliderRadius": 90, "gameAreaMovementPadding": 150, "speed": 120,
     "fliesAmountCap": 6, "fliesSpawnInterval": 4, "fliesSpeed": 250, "fliesSpeedVariationRange": 100,
     "fliesScale": 1},
    {"enemyId": "NinjaBearBoss", "scoreValue": 3000, "colliderRadius": 90, "gameAreaMovementPadding": 150,
     "warpDurationBase": 1, "warpDurationDiff": 0, "warpIntervalBase": 4, "warpIntervalDiff": 2,
     "minimumTravelDistance": 300, "shurikenScale": 1, "shurikenBaseSpeed": 400, "shurikenSpeedVariationRange": 100,
     "shurikenLifetimeBase": 3, "shurikenLifetimeVariationRange": 1},
    {"enemyId": "RoyalSlimeBoss", "scoreValue": 3000, "colliderRadius": 110, "gameAreaMovementPadding": 180,
     "speed": 250, "slimesAmountCap": 10, "minionsScale": 1, "jumpInterval": 3, "spawnPerLanding": 3,
     "scaleLossPerLanding": 0.1, "scaleIncreaseRatePerSecond": 0.05, "minimumScale": 0.3},
    {"enemyId": "SkullBoss", "scoreValue": 3000, "colliderRadius": 100, "gameAreaMovementPadding": 180, "speed": 60,
     "eyesShootingInterval": 2, "eyesScale": 1, "eyesBaseSpeed": 300, "eyesSpeedVariationRange": 50},
    {"enemyId": "SnakeBoss", "scoreValue": 3000, "colliderRadius": 70, "gameAreaMovementPadding": 150, "speed": 100},
    {"enemyId": "SpiderQueenBoss", "scoreValue": 3500, "colliderRadius": 100, "gameAreaMovementPadding": 180,
     "speed": 400, "spidersAmountCap": 10, "moveInterval": 3},
]


def scaled(record, speed, interval, cap, score):
    out = {}
    for key, value in record.items():
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            out[key] = value
        elif key in SPEED_KEYS:
            out[key] = round(value * speed, 1)
        elif key in INTERVAL_KEYS and value < 1000:
            out[key] = round(value * interval, 2)
        elif key in CAP_KEYS:
            out[key] = value + cap
        elif key == "scoreValue":
            out[key] = int(round(value * score))
        else:
            out[key] = value
    return out


def main():
    data_dir = os.path.join(os.path.dirname(__file__), "..", "content", "Data")
    os.makedirs(data_dir, exist_ok=True)
    for suffix, speed, interval, cap, score in TIERS:
        doc = {"enemies": [scaled(e, speed, interval, cap, score) for e in ENEMIES]}
        with open(os.path.join(data_dir, "enemies_setup" + suffix + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
