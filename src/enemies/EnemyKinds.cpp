/*
 * Turns a component type name and a template's fields into a ready component. The readers below
 * each fill one class from a FieldReader, and the two kind() helpers wrap such a reader into a
 * table row whose build function creates the object, applies the shared readers its base classes
 * call for and then the row's own. enemyKinds() holds the finished rows and registerEnemyKinds()
 * passes their names and build functions to a registry. The scalar reads give the member's current
 * value as the fallback, so a class's initial values double as the template defaults. A new kind
 * needs its include, a reader if it adds fields, and a row.
 */
#include "enemies/EnemyKinds.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "playfield/BlockObstacleController.h"
#include "enemies/BossAttackProjectile.h"
#include "enemies/BossMinions.h"
#include "enemies/EyeballEnemyController.h"
#include "enemies/FireObstacleController.h"
#include "enemies/FireballController.h"
#include "enemies/FlyEnemyController.h"
#include "enemies/GhostEnemyController.h"
#include "enemies/MaggotEnemyController.h"
#include "enemies/MorpherEnemyController.h"
#include "enemies/MothEnemyController.h"
#include "enemies/NinjaBearEnemyController.h"
#include "enemies/PinkSlimeEnemyController.h"
#include "enemies/PooObstacleController.h"
#include "enemies/RoyalSlimeEnemyController.h"
#include "enemies/SkullEnemyController.h"
#include "enemies/SkullEyeController.h"
#include "enemies/SlimeEnemyController.h"
#include "enemies/SludgeController.h"
#include "enemies/SnakeEnemyController.h"
#include "enemies/SparkEnemyController.h"
#include "enemies/SpiderEnemyController.h"
#include "enemies/SpiderQueenEnemyController.h"
#include "enemies/SpikeObstacleController.h"

namespace plonk {

using engine::FieldReader;
using engine::ReferenceKind;

// Works on an object that already holds its initial values and passes each one back as the
// fallback, so a template lists just what differs. A key added here becomes valid for every kind
// derived from EnemyControllerBase, because the row builder runs this reader for all of them,
// directly or through readBossTemplateFields.
void readEnemyTemplateFields(EnemyControllerBase& e, FieldReader& f) {
    e.enemyID = f.getString("enemyID", e.enemyID);
    e.shouldDamagePlayerWhenHit = f.getBool("shouldDamagePlayerWhenHit", e.shouldDamagePlayerWhenHit);
    e.shouldReducePlayerLife = f.getBool("shouldReducePlayerLife", e.shouldReducePlayerLife);
    e.shouldStopPlayer = f.getBool("shouldStopPlayer", e.shouldStopPlayer);
    e.shouldSlowDownPlayer = f.getBool("shouldSlowDownPlayer", e.shouldSlowDownPlayer);
    e.canBeKilled = f.getBool("canBeKilled", e.canBeKilled);
    e.shouldStopWhileChunkBouncing = f.getBool("shouldStopWhileChunkBouncing", e.shouldStopWhileChunkBouncing);
    e.slowdownFactor = f.getFloat("slowdownFactor", e.slowdownFactor);
    e.slowdownDuration = f.getFloat("slowdownDuration", e.slowdownDuration);
    e.scoreValue = f.getInt("scoreValue", e.scoreValue);
    e.colliderRadius = f.getFloat("colliderRadius", e.colliderRadius);
    e.shouldRespawn = f.getBool("shouldRespawn", e.shouldRespawn);
    e.respawnTimeInterval = f.getFloat("respawnTimeInterval", e.respawnTimeInterval);
    e.ignoreForLevelCompleteCheck = f.getBool("ignoreForLevelCompleteCheck", e.ignoreForLevelCompleteCheck);
    e.ignoreForLevelCompleteTracker = f.getBool("ignoreForLevelCompleteTracker", e.ignoreForLevelCompleteTracker);
    e.deathEffectPrefab = f.getReference(ReferenceKind::Template, "deathEffectPrefab", e.deathEffectPrefab);
    e.deathAnimationName = f.getString("deathAnimationName", e.deathAnimationName);
}

// Runs the enemy reader itself, which is why the row builder picks either this function or
// readEnemyTemplateFields for a class and does not call both.
void readBossTemplateFields(BossEnemyController& b, FieldReader& f) {
    readEnemyTemplateFields(b, f);
    // The icon is looked up as art, while the other references read in these functions name
    // templates; the kind has to match what the key points to.
    b.goalIconSprite = f.getReference(ReferenceKind::Art, "goalIconSprite", b.goalIconSprite);
    b.shouldRedirectProjectile = f.getBool("shouldRedirectProjectile", b.shouldRedirectProjectile);
}

namespace {

/// A row for class T: builds a T, reads the fields its bases share, then the kind's own with
/// `own(T&, FieldReader&)`.
template <typename T, typename Own>
EnemyKind kind(const char* componentType, Own own) {
    // The reader is captured by value because the lambda outlives this call: it is kept in the
    // static table and run whenever a template of this type is built.
    return {componentType, typeid(T), [own](FieldReader& f) -> std::unique_ptr<engine::Component> {
                auto c = std::make_unique<T>();
                // The boss test has to come first. A boss is an EnemyControllerBase too, so with
                // the tests swapped it would match the enemy branch and its goalIconSprite and
                // shouldRedirectProjectile would stay unread. The choice is made at compile time,
                // so a class with neither base, such as BossAttackProjectile, compiles without any
                // conversion to an enemy.
                if constexpr (std::is_base_of_v<BossEnemyController, T>) readBossTemplateFields(*c, f);
                else if constexpr (std::is_base_of_v<EnemyControllerBase, T>) readEnemyTemplateFields(*c, f);
                // Runs after the shared readers, so a kind's reader can rely on the common fields
                // being filled and has the last word on a member that both set.
                own(*c, f);
                return c;
            }};
}

/// A row for a kind that adds no fields of its own.
template <typename T>
EnemyKind kind(const char* componentType) {
    // The empty reader takes no key, so such a kind accepts exactly the fields of its shared
    // readers and nothing more.
    return kind<T>(componentType, [](T&, FieldReader&) {});
}

/// The movement margin is a field of every boss, but only the maggot, the moth, the ninja bear and
/// the royal slime take it from their template (at most MAX_PADDING). The other bosses take it from
/// their enemy record alone, and a template of theirs that sets it is refused as an unknown key.
void readTemplateMovementPadding(BossEnemyController& b, FieldReader& f) {
    // The cap is applied to the result of the read, so it also limits the class's initial value
    // when the key is absent. A larger template value is cut down to MAX_PADDING without an error.
    b.gameAreaMovementPadding = std::min(f.getFloat("gameAreaMovementPadding", b.gameAreaMovementPadding), BossEnemyController::MAX_PADDING);
}

// Takes the common slime base, so it serves as the plain slime's own reader and as the first step
// of readPinkSlime.
void readSlime(SlimeControllerBase& c, FieldReader& f) {
    // Lists are read without a fallback: whatever the reader returns replaces the member,
    // including entries the class might have started with.
    c.sludgePrefabs = f.getReferenceList(ReferenceKind::Template, "sludgePrefabs");
    c.sludgesSpawnTimeVariation = f.getFloat("sludgesSpawnTimeVariation", c.sludgesSpawnTimeVariation);
}

// A row has room for one reader of its own, so the fields shared with the plain slime are pulled
// in by calling readSlime here rather than by the table.
void readPinkSlime(PinkSlimeEnemyController& c, FieldReader& f) {
    readSlime(c, f);
    c.berserkSludgesSpawnTimeVariation = f.getFloat("berserkSludgesSpawnTimeVariation", c.berserkSludgesSpawnTimeVariation);
}

// The speed is a vector here, so the template gives the direction along with the pace; the ghost,
// spider and morpher readers take a single number under the same key.
void readSludge(SludgeController& c, FieldReader& f) {
    c.speed = f.getVec2("speed", c.speed);
    c.moveDuration = f.getFloat("moveDuration", c.moveDuration);
    c.stayDuration = f.getFloat("stayDuration", c.stayDuration);
    c.shouldFade = f.getBool("shouldFade", c.shouldFade);
}

void readSpark(SparkEnemyController& c, FieldReader& f) {
    c.shouldDetectUserMoveStart = f.getBool("shouldDetectUserMoveStart", c.shouldDetectUserMoveStart);
}

void readFly(FlyEnemyController& c, FieldReader& f) { c.tickAngleRange = f.getFloat("tickAngleRange", c.tickAngleRange); }

void readGhost(GhostEnemyController& c, FieldReader& f) {
    c.speed = f.getFloat("speed", c.speed);
    c.changeDirectionInterval = f.getFloat("changeDirectionInterval", c.changeDirectionInterval);
    c.oscillationRange = f.getFloat("oscillationRange", c.oscillationRange);
    c.oscillationSpeed = f.getFloat("oscillationSpeed", c.oscillationSpeed);
}

// The stay time and speed of the webs are settings of the spider that shoots them, so they belong
// in the spider's template, not in the templates listed in webPrefabs.
void readSpider(SpiderEnemyController& c, FieldReader& f) {
    c.webPrefabs = f.getReferenceList(ReferenceKind::Template, "webPrefabs");
    c.speed = f.getFloat("speed", c.speed);
    c.changeDirectionInterval = f.getFloat("changeDirectionInterval", c.changeDirectionInterval);
    c.shootInterval = f.getFloat("shootInterval", c.shootInterval);
    c.shootIntervalVariationRange = f.getFloat("shootIntervalVariationRange", c.shootIntervalVariationRange);
    c.webStayDuration = f.getFloat("webStayDuration", c.webStayDuration);
    c.webStayDurationVariationRange = f.getFloat("webStayDurationVariationRange", c.webStayDurationVariationRange);
    c.webSpeed = f.getFloat("webSpeed", c.webSpeed);
}

// Takes fewer keys than EyeballEnemyController::populateFromJSON. The keys maxSpeed, minSpeed,
// acceleration and speedLossPerCollision are known only to a placement or record, and a template
// that sets one is refused.
void readEyeball(EyeballEnemyController& c, FieldReader& f) {
    c.wallHitEffectPrefab = f.getReference(ReferenceKind::Template, "wallHitEffectPrefab", c.wallHitEffectPrefab);
    c.shouldLookAtMovementDirection = f.getBool("shouldLookAtMovementDirection", c.shouldLookAtMovementDirection);
    c.shouldDieAfterTime = f.getBool("shouldDieAfterTime", c.shouldDieAfterTime);
    c.lifetime = f.getFloat("lifetime", c.lifetime);
    // One key sets all four speeds: "speed": 6 leaves initial, current, maximum and minimum at 6.
    // The has() test keeps the four members untouched when the key is absent; without it the
    // fallback would overwrite the other three with currentSpeed.
    if (f.has("speed")) c.initialSpeed = c.currentSpeed = c.maxSpeed = c.minSpeed = f.getFloat("speed", c.currentSpeed);
    c.angle = f.getFloat("angle", c.angle);
}

void readMorpher(MorpherEnemyController& c, FieldReader& f) {
    c.clonePrefab = f.getReference(ReferenceKind::Template, "clonePrefab", c.clonePrefab);
    c.speed = f.getFloat("speed", c.speed);
    // The template key and the member differ in name: "waitTime" fills warpInterval. A template
    // that says "warpInterval" instead is refused, so keep the key when renaming the member.
    c.warpInterval = f.getFloat("waitTime", c.warpInterval);
    c.gapBetweenShadows = f.getFloat("gapBetweenShadows", c.gapBetweenShadows);
    c.minimumTravelDistance = f.getFloat("minimumTravelDistance", c.minimumTravelDistance);
}

void readFireball(FireballController& c, FieldReader& f) {
    c.speed = f.getVec2("speed", c.speed);
    c.despawnEffect = f.getReference(ReferenceKind::Template, "despawnEffect", c.despawnEffect);
}

// Shared by the block and the spike rows through their common base class, so a field added here
// becomes a valid key for both.
void readSquareObstacle(SquareObstacleController& c, FieldReader& f) {
    c.shouldRejectPlayerLine = f.getBool("shouldRejectPlayerLine", c.shouldRejectPlayerLine);
}

void readPoo(PooObstacleController& c, FieldReader& f) {
    c.collisionEffectPrefab = f.getReference(ReferenceKind::Template, "collisionEffectPrefab", c.collisionEffectPrefab);
}

// Sets the pit's starting values, which FireObstacleController::populateFromJSON may override
// later. This is the one place where both components of projectileSpeed can be given, since the
// placement key of that name is a single number for x. A shootingTime of 0 or less makes a pit
// that never shoots.
void readFirePit(FireObstacleController& c, FieldReader& f) {
    c.fireballPrefab = f.getReference(ReferenceKind::Template, "fireballPrefab", c.fireballPrefab);
    c.shootingTime = f.getFloat("shootingTime", c.shootingTime);
    c.projectileAmount = f.getInt("projectileAmount", c.projectileAmount);
    c.projectileSpeed = f.getVec2("projectileSpeed", c.projectileSpeed);
    c.angleOffset = f.getFloat("angleOffset", c.angleOffset);
    c.angleIncrement = f.getFloat("angleIncrement", c.angleIncrement);
}

void readMaggot(MaggotEnemyController& m, FieldReader& f) {
    readTemplateMovementPadding(m, f);
    m.mothPrefab = f.getReference(ReferenceKind::Template, "mothPrefab", m.mothPrefab);
    m.pooPrefab = f.getReference(ReferenceKind::Template, "pooPrefab", m.pooPrefab);
    m.bodyPieceExplosionEffect = f.getReference(ReferenceKind::Template, "bodyPieceExplosionEffect", m.bodyPieceExplosionEffect);
    // Read as a plain string, unlike the three template references above it, so it is not treated
    // as the name of a template.
    m.bodyContainer = f.getString("bodyContainer", m.bodyContainer);
}

void readMaggotBody(MaggotBodyEnemyController& b, FieldReader& f) {
    b.followDistance = f.getFloat("followDistance", b.followDistance);
    b.followLag = f.getFloat("followLag", b.followLag);
}

// The fly is described twice, by a template reference and by a separate plain string id, so a
// change of fly has to consider both keys.
void readMoth(MothEnemyController& m, FieldReader& f) {
    readTemplateMovementPadding(m, f);
    m.flyEnemyPrefab = f.getReference(ReferenceKind::Template, "flyEnemyPrefab", m.flyEnemyPrefab);
    m.flyEnemyId = f.getString("flyEnemyId", m.flyEnemyId);
    m.tickAngleRange = f.getFloat("tickAngleRange", m.tickAngleRange);
}

void readNinjaBear(NinjaBearEnemyController& b, FieldReader& f) {
    readTemplateMovementPadding(b, f);
    b.shurikenPrefab = f.getReference(ReferenceKind::Template, "shurikenPrefab", b.shurikenPrefab);
    b.warpCloudPrefab = f.getReference(ReferenceKind::Template, "warpCloudPrefab", b.warpCloudPrefab);
    b.shadow = f.getString("shadow", b.shadow);
}

void readShuriken(ShurikenController& s, FieldReader& f) { s.shouldDieAfterTime = f.getBool("shouldDieAfterTime", s.shouldDieAfterTime); }

void readRoyalSlime(RoyalSlimeEnemyController& r, FieldReader& f) {
    readTemplateMovementPadding(r, f);
    r.slimeEnemyPrefab = f.getReference(ReferenceKind::Template, "slimeEnemyPrefab", r.slimeEnemyPrefab);
}

void readSkull(SkullEnemyController& c, FieldReader& f) {
    c.eyeBallEnemyPrefab = f.getReference(ReferenceKind::Template, "eyeBallEnemyPrefab", c.eyeBallEnemyPrefab);
    c.tickAngleRange = f.getFloat("tickAngleRange", c.tickAngleRange);
}

// Reads a list of [x, y] pairs in template order, so [[0, 1], [2.5, 3]] gives the points (0, 1)
// and (2.5, 3). A malformed value is reported through the reader and gives an empty list; an empty
// array gives an empty list with no report, and the caller decides whether that is allowed.
std::vector<engine::Vec2> readPoints(FieldReader& f, const std::string& key) {
    std::vector<engine::Vec2> points;
    const nlohmann::json& raw = f.getRaw(key);
    if (!raw.is_array()) {
        f.error("\"" + key + "\" should be an array of [x, y]");
        return points;
    }
    for (const auto& p : raw) {
        // The order of the tests matters: the elements may be indexed only once the entry is known
        // to be an array of exactly two. Whole numbers and fractions both count as numbers.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            f.error("\"" + key + "\" should hold [x, y] pairs");
            // Drops the points gathered so far, so one bad entry voids the whole list. With [[0,
            // 1], [2]] the caller gets no points, not a path cut short after (0, 1).
            return {};
        }
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return points;
}

void readSnake(SnakeEnemyController& c, FieldReader& f) {
    c.targetPoints = readPoints(f, "targetPoints");
    // Catches the empty array, which readPoints accepts, as well as the empty result of a
    // malformed list.
    if (c.targetPoints.empty()) f.error("a snake needs at least one waypoint in \"targetPoints\"");
    c.bodyContainer = f.getString("bodyContainer", c.bodyContainer);
}

void readSnakeBody(SnakeBodyEnemyController& c, FieldReader& f) { c.followDistance = f.getFloat("followDistance", c.followDistance); }

void readSpiderQueen(SpiderQueenEnemyController& c, FieldReader& f) {
    c.eggPrefab = f.getReference(ReferenceKind::Template, "eggPrefab", c.eggPrefab);
}

void readSpiderEgg(SpiderEggController& c, FieldReader& f) {
    c.spiderEnemyPrefab = f.getReference(ReferenceKind::Template, "spiderEnemyPrefab", c.spiderEnemyPrefab);
}

// Has to read everything the projectile needs, because the row builder finds neither enemy base on
// this class and runs no shared reader before it.
void readBossProjectile(BossAttackProjectile& p, FieldReader& f) {
    p.attackEffectPrefab = f.getReference(ReferenceKind::Template, "attackEffectPrefab", p.attackEffectPrefab);
    p.speed = f.getFloat("speed", p.speed);
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers to its rows. The list is const: kinds are added here in the source, not
// at run time.
const std::vector<EnemyKind>& enemyKinds() {
    // Each row pairs a class with the reader written for that class or one of its bases; a
    // mismatched pair does not compile. The string is what templates write, so renaming a class
    // must leave it alone or change the templates too.
    static const std::vector<EnemyKind> kinds = {
        // Regular enemies.
        kind<SlimeEnemyController>("SlimeEnemyController", readSlime),
        kind<PinkSlimeEnemyController>("PinkSlimeEnemyController", readPinkSlime),
        kind<SparkEnemyController>("SparkEnemyController", readSpark),
        kind<FlyEnemyController>("FlyEnemyController", readFly),
        kind<GhostEnemyController>("GhostEnemyController", readGhost),
        kind<SpiderEnemyController>("SpiderEnemyController", readSpider),
        kind<EyeballEnemyController>("EyeballEnemyController", readEyeball),
        kind<MorpherEnemyController>("MorpherEnemyController", readMorpher),
        // What they leave and shoot: trails and webs, the fire pit's fireballs.
        kind<SludgeController>("SludgeController", readSludge),
        kind<FireballController>("FireballController", readFireball),
        // Obstacles.
        kind<BlockObstacleController>("BlockObstacleController", readSquareObstacle),
        kind<SpikeObstacleController>("SpikeObstacleController", readSquareObstacle),
        kind<PooObstacleController>("PooObstacleController", readPoo),
        kind<FireObstacleController>("FireObstacleController", readFirePit),
        // Bosses, with their pieces and minions.
        kind<MaggotEnemyController>("MaggotEnemyController", readMaggot),
        kind<MaggotBodyEnemyController>("MaggotBodyEnemyController", readMaggotBody),
        kind<MothEnemyController>("MothEnemyController", readMoth),
        kind<NinjaBearEnemyController>("NinjaBearEnemyController", readNinjaBear),
        kind<ShurikenController>("ShurikenController", readShuriken),
        kind<RoyalSlimeEnemyController>("RoyalSlimeEnemyController", readRoyalSlime),
        kind<SkullEnemyController>("SkullEnemyController", readSkull),
        kind<SkullEyeController>("SkullEyeController"),
        kind<SnakeEnemyController>("SnakeEnemyController", readSnake),
        kind<SnakeBodyEnemyController>("SnakeBodyEnemyController", readSnakeBody),
        kind<SpiderQueenEnemyController>("SpiderQueenEnemyController", readSpiderQueen),
        kind<SpiderEggController>("SpiderEggController", readSpiderEgg),
        // The shot of a boss move: not an enemy, so no enemy fields.
        kind<BossAttackProjectile>("BossAttackProjectile", readBossProjectile),
    };
    return kinds;
}

// Hands over the name and the build function of each row. The type member stays behind in the
// table, for code that walks enemyKinds() itself.
void registerEnemyKinds(engine::ComponentRegistry& registry) {
    for (const EnemyKind& k : enemyKinds()) registry.add(k.componentType, k.build);
}

} // namespace plonk
