#include "Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Node.h"
#include "enemies/SnakeEnemyController.h"
#include "geometry/GeometryUtility.h"
#include "level/GameController.h"
#include "playfield/EnemyControllerBase.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"

namespace autoplay {

using engine::Vec2;
using plonk::EnemyControllerBase;
using plonk::GameAreaManager;
using plonk::SwipeControl;

namespace {

constexpr float FIELD_W = 900.0f, FIELD_H = 1350.0f;
/// Kept between an enemy's reach and the line, on top of how far it may stray from its course.
constexpr float MARGIN = 30.0f;
/// Share of an enemy's speed by which its position grows uncertain each second (it turns).
constexpr float STRAY = 0.45f;
constexpr float MAX_STRAY = 260.0f;
/// Fastest believable movement; a jump faster than this is a teleport, not a velocity.
constexpr float MAX_SPEED = 900.0f;
/// Seconds between two plannings while nothing safe is found.
constexpr int REPLAN_FRAMES = 8;
/// How much of the margin each fruitless planning gives up, and at most (game-area units).
constexpr float RELAX_STEP = 4.0f;
constexpr float MAX_RELAX = 80.0f;

Vec2 step(Dir d, float cs) {
    switch (d) {
    case Dir::Up: return {0, cs};
    case Dir::Down: return {0, -cs};
    case Dir::Left: return {-cs, 0};
    case Dir::Right: return {cs, 0};
    default: return {0, 0};
    }
}

Dir opposite(Dir d) {
    switch (d) {
    case Dir::Up: return Dir::Down;
    case Dir::Down: return Dir::Up;
    case Dir::Left: return Dir::Right;
    case Dir::Right: return Dir::Left;
    default: return Dir::None;
    }
}

const char* keyOf(Dir d) {
    switch (d) {
    case Dir::Up: return "up";
    case Dir::Down: return "down";
    case Dir::Left: return "left";
    case Dir::Right: return "right";
    default: return "";
    }
}

Dir fromSwipe(GameAreaManager::SWIPE_DIRECTION s) {
    switch (s) {
    case SwipeControl::SD_UP: return Dir::Up;
    case SwipeControl::SD_DOWN: return Dir::Down;
    case SwipeControl::SD_LEFT: return Dir::Left;
    case SwipeControl::SD_RIGHT: return Dir::Right;
    default: return Dir::None;
    }
}

Dir towards(Vec2 from, Vec2 to) {
    if (to.x > from.x) return Dir::Right;
    if (to.x < from.x) return Dir::Left;
    if (to.y > from.y) return Dir::Up;
    if (to.y < from.y) return Dir::Down;
    return Dir::None;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vec2::distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

} // namespace

Polyline::Polyline(const std::vector<Vec2>& path) : points(path) {
    for (Vec2 p : path) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    corners.push_back(0);
    for (size_t k = 1; k + 1 < path.size(); ++k)
        if (towards(path[k - 1], path[k]) != towards(path[k], path[k + 1])) corners.push_back(k);
}

float Polyline::farFrom(Vec2 q) const {
    float dx = std::max({low.x - q.x, 0.0f, q.x - high.x}), dy = std::max({low.y - q.y, 0.0f, q.y - high.y});
    return std::sqrt(dx * dx + dy * dy);
}

float Polyline::distance(Vec2 q, size_t drawn) const {
    // By straight runs, so a long leg costs one distance.
    float d = 1e9f;
    size_t a = 0;
    for (size_t k : corners) {
        if (k == 0) continue;
        if (k + 1 >= drawn) break;
        d = std::min(d, segmentDistance(q, points[a], points[k]));
        a = k;
    }
    if (drawn >= 1) d = std::min(d, segmentDistance(q, points[a], points[drawn - 1]));
    return d;
}

namespace {

/// Everything on the field a player sees moving: the enemies, and the pieces of a snake's body
/// that trail its head.
std::vector<EnemyControllerBase*> visibleEnemies(GameAreaManager& area) {
    std::vector<EnemyControllerBase*> out;
    for (EnemyControllerBase* e : area.enemies) {
        if (!e) continue;
        out.push_back(e);
        if (auto* snake = dynamic_cast<plonk::SnakeEnemyController*>(e); snake && snake->alive)
            out.insert(out.end(), snake->bodyPieces.begin(), snake->bodyPieces.end());
    }
    return out;
}

/// Whether an enemy is something the line must keep away from, and how much room it needs.
bool isHazard(const EnemyControllerBase& e) {
    return e.alive && (e.shouldDamagePlayerWhenHit || e.shouldSlowDownPlayer);
}

/// Extra room for kinds that throw things at a distance the line cannot see coming.
float reachBonus(const EnemyControllerBase& e) {
    if (e.enemyID == "FireObstacle") return 150.0f;
    if (e.enemyID == "SpiderEnemy") return 60.0f;
    if (e.node().tag() == "Boss") return 60.0f;
    return 0.0f;
}

bool onBorder(const plonk::MaskImage& m, Vec2 p) { return m.isGamePointOnEdgeGameArea(p) || m.isGamePointOnEdgeFilledArea(p); }

/// Kinds that run along the border of the free area rather than across it.
bool runsTheBorder(const EnemyControllerBase& e) { return e.enemyID == "SparkEnemy"; }

/// Kinds that fly straight once thrown, so where they will be is known, not guessed.
bool fliesStraight(const EnemyControllerBase& e) { return e.enemyID == "Fireball"; }

bool isPit(const EnemyControllerBase& e) { return e.enemyID == "FireObstacle"; }

/// Room between an enemy and the line beyond which more room makes a cut no safer.
constexpr float PLENTY = 120.0f;
/// A fireball's own room: its size and a little to spare, since its course is known.
constexpr float FIREBALL_REACH = 20.0f + 15.0f;
/// Seconds a fire pit is watched for its beat before cutting near it anyway.
constexpr float PIT_WATCH_SECONDS = 12.0f;
/// Most cells of a line that may run alongside the border one cell away (more leave a sliver
/// of free area one cell wide, where the character would be stranded).
constexpr int MAX_HUGGING_CELLS = 2;
/// Frames spent waiting at a start for the sparks to be far enough away along the border.
constexpr int SPARK_WAIT_FRAMES = 150;

/// Distance along the polygon's outline from its first vertex to the point nearest p, and the
/// outline's length.
std::pair<float, float> outlinePosition(const std::vector<Vec2>& polygon, Vec2 p) {
    float along = 0.0f, best = 1e9f, at = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float len = Vec2::distance(a, b);
        float d = segmentDistance(p, a, b);
        if (d < best) {
            best = d;
            at = along + std::min(len, Vec2::distance(a, p));
        }
        along += len;
    }
    return {at, along};
}

/// The point at the given distance along the polygon's outline from its first vertex.
Vec2 pointAlong(const std::vector<Vec2>& polygon, float at) {
    float length = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) length += Vec2::distance(polygon[i], polygon[(i + 1) % polygon.size()]);
    if (length <= 0.0f) return polygon.empty() ? Vec2{} : polygon.front();
    at = std::fmod(std::fmod(at, length) + length, length);
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float len = Vec2::distance(a, b);
        if (at <= len && len > 0.0f) return a + (b - a) * (at / len);
        at -= len;
    }
    return polygon.front();
}

/// A fingerprint of the outline, to tell when it has changed.
double outlineSignature(const std::vector<Vec2>& polygon) {
    double sum = static_cast<double>(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) sum += (polygon[i].x * 3.0 + polygon[i].y * 7.0) * static_cast<double>(i % 13 + 1);
    return sum;
}

/// The outline's edge (from vertex i to i + 1) that p lies on, or -1.
int edgeOf(const std::vector<Vec2>& polygon, Vec2 p) {
    for (size_t i = 0; i < polygon.size(); ++i)
        if (segmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]) < 0.5f) return static_cast<int>(i);
    return -1;
}

/// The corners passed walking the outline from p to q the shorter way, then q itself, and the
/// length of that walk. Off the outline it is the straight way.
std::pair<std::vector<Vec2>, float> walkAlong(const std::vector<Vec2>& polygon, Vec2 p, Vec2 q) {
    const int n = static_cast<int>(polygon.size());
    const int i = edgeOf(polygon, p), j = edgeOf(polygon, q);
    if (i < 0 || j < 0 || i == j) return {{q}, Vec2::distance(p, q)};
    std::vector<Vec2> forwards, backwards;
    float ahead = 0.0f, behind = 0.0f;
    Vec2 at = p;
    for (int k = (i + 1) % n;; k = (k + 1) % n) {
        forwards.push_back(polygon[static_cast<size_t>(k)]);
        ahead += Vec2::distance(at, polygon[static_cast<size_t>(k)]);
        at = polygon[static_cast<size_t>(k)];
        if (k == j) break;
    }
    forwards.push_back(q);
    ahead += Vec2::distance(at, q);
    at = p;
    for (int k = i;; k = (k - 1 + n) % n) {
        backwards.push_back(polygon[static_cast<size_t>(k)]);
        behind += Vec2::distance(at, polygon[static_cast<size_t>(k)]);
        at = polygon[static_cast<size_t>(k)];
        if (k == (j + 1) % n) break;
    }
    backwards.push_back(q);
    behind += Vec2::distance(at, q);
    return ahead <= behind ? std::pair{forwards, ahead} : std::pair{backwards, behind};
}

/// The way along the outline from p to q for something running forwards (+1) or backwards (-1)
/// along it, or the shorter way when the direction is not known (0).
float outlineDistance(const std::vector<Vec2>& polygon, Vec2 p, Vec2 q, int direction) {
    auto [sp, length] = outlinePosition(polygon, p);
    float sq = outlinePosition(polygon, q).first;
    float forwards = std::fmod(sq - sp + 2.0f * length, length);
    if (direction > 0) return forwards;
    if (direction < 0) return length - forwards;
    return std::min(forwards, length - forwards);
}

} // namespace

void Autoplayer::watchEnemies(GameAreaManager& area, float dt) {
    now_ += dt;
    const auto& outline = area.world.mask->getUnfilledAreaEdges();
    std::map<const void*, Seen> now;
    std::vector<EnemyControllerBase*> thrown;
    for (EnemyControllerBase* e : visibleEnemies(area)) {
        if (!e) continue;
        auto it = seen_.find(e);
        if (!e->alive) {
            // What is gone for now (a caught spark before it comes back) is remembered as it was.
            if (it != seen_.end()) now[e] = it->second;
            continue;
        }
        Seen s;
        s.position = e->getRectPosition();
        s.firstSeen = now_;
        if (it != seen_.end()) {
            s.firstSeen = it->second.firstSeen;
            s.topSpeed = it->second.topSpeed;
            s.along = it->second.along;
            s.alongDirection = it->second.alongDirection;
        } else if (fliesStraight(*e)) {
            thrown.push_back(e);
        }
        if (it != seen_.end() && dt > 0.0f) {
            Vec2 v = (s.position - it->second.position) * (1.0f / dt);
            float speed = std::sqrt(v.x * v.x + v.y * v.y);
            // A teleport keeps the old estimate; otherwise the estimate follows the movement.
            if (speed > MAX_SPEED) v = it->second.velocity;
            else s.topSpeed = std::max(s.topSpeed, speed);
            s.velocity = it->second.known ? it->second.velocity * 0.6f + v * 0.4f : v;
            s.known = true;
        }
        if (runsTheBorder(*e) && !outline.empty()) {
            auto [at, length] = outlinePosition(outline, s.position);
            if (s.along >= 0.0f && length > 0.0f) {
                float moved = std::fmod(at - s.along + 1.5f * length, length) - 0.5f * length;
                if (std::fabs(moved) > 1.0f && std::fabs(moved) < 100.0f) s.alongDirection = moved > 0.0f ? 1 : -1;
            }
            s.along = at;
        }
        now[e] = s;
    }
    seen_ = std::move(now);

    // The fire pits: a fireball that appears on a pit starts a ring (or joins the one that just
    // started); the ring's directions are read once its fireballs have flown a few frames.
    std::map<const void*, Pit> pits;
    for (EnemyControllerBase* e : area.enemies)
        if (e && e->alive && isPit(*e)) {
            auto it = pits_.find(e);
            pits[e] = it != pits_.end() ? it->second : Pit{};
            pits[e].position = e->getRectPosition();
        }
    pits_ = std::move(pits);
    for (EnemyControllerBase* ball : thrown) {
        Pit* from = nullptr;
        for (auto& [id, pit] : pits_)
            if (Vec2::distance(pit.position, ball->getRectPosition()) < 40.0f) from = &pit;
        if (!from) continue;
        if (now_ - from->lastRing > 0.5f) {
            if (from->lastRing >= 0.0f) from->period = now_ - from->lastRing;
            from->lastRing = now_;
            from->ringBalls.clear();
            from->angles.clear();
            ++from->ringsSeen;
        }
        from->ringBalls.push_back(ball);
    }
    for (auto& [id, pit] : pits_) {
        if (pit.ringBalls.empty() || !pit.angles.empty() || now_ - pit.lastRing < 3.5f * std::max(dt, 0.001f)) continue;
        const float gap = 2.0f * std::numbers::pi_v<float> / static_cast<float>(pit.ringBalls.size());
        float speed = 0.0f;
        for (const void* ball : pit.ringBalls) {
            auto it = seen_.find(ball);
            if (it == seen_.end() || !it->second.known) continue;
            Vec2 d = it->second.position - pit.position;
            pit.angles.push_back(std::atan2(d.y, d.x));
            speed = std::max(speed, std::sqrt(it->second.velocity.x * it->second.velocity.x + it->second.velocity.y * it->second.velocity.y));
        }
        if (pit.angles.empty()) {
            pit.ringBalls.clear();
            continue;
        }
        pit.ballSpeed = std::max(pit.ballSpeed, speed);
        float base = std::fmod(pit.angles.front() + 4.0f * std::numbers::pi_v<float>, gap);
        if (pit.lastBase >= 0.0f) {
            pit.increment = std::fmod(base - pit.lastBase + 2.0f * gap, gap);
            pit.turnKnown = true;
        }
        pit.lastBase = base;
    }
}

float Autoplayer::ringClearance(const Pit& pit, const Polyline& line, size_t drawnAlready, float delay, float tick) const {
    const std::vector<Vec2>& path = line.points;
    if (pit.period <= 0.0f || pit.ballSpeed <= 0.0f) return 1e9f;
    const size_t n = path.size();
    const float total = delay + static_cast<float>(n - std::min(n, drawnAlready)) * tick + 0.25f;
    if (float bound = line.farFrom(pit.position) - pit.ballSpeed * total - FIREBALL_REACH; bound > PLENTY) return bound;
    float worst = 1e9f;
    for (float t = 0.0f; t <= total; t += 0.08f) {
        size_t drawn = drawnAlready;
        if (t > delay) drawn += static_cast<size_t>((t - delay) / tick) + 1;
        drawn = std::min(drawn, n);
        if (drawn < 2) continue;
        for (int k = 1; k < 8; ++k) {
            // Only rings still to come: those already out are seen flying.
            const float fired = pit.lastRing + static_cast<float>(k) * pit.period;
            if (fired > now_ + t) break;
            if (fired <= now_) continue;
            const float radius = pit.ballSpeed * (now_ + t - fired);
            if (pit.turnKnown) {
                for (float a : pit.angles) {
                    float theta = a + static_cast<float>(k) * pit.increment;
                    Vec2 ball = pit.position + Vec2{std::cos(theta), std::sin(theta)} * radius;
                    worst = std::min(worst, line.distance(ball, drawn) - FIREBALL_REACH);
                }
            } else {
                // Which way the ring will point is not known yet: the whole circle counts.
                float nearest = line.distance(pit.position, drawn), farthest = 0.0f;
                for (size_t i : line.corners)
                    if (i < drawn) farthest = std::max(farthest, Vec2::distance(pit.position, path[i]));
                farthest = std::max(farthest, Vec2::distance(pit.position, path[drawn - 1]));
                worst = std::min(worst, std::max(nearest - radius, radius - farthest) - FIREBALL_REACH);
            }
        }
    }
    return worst;
}

float Autoplayer::clearanceOf(GameAreaManager& area, const std::vector<Vec2>& path, size_t drawnAlready, float delay,
                              bool* borderRunner, float giveUpBelow) const {
    const Polyline line(path);
    const float tick = std::max(area.playerUpdateTick, 0.01f);
    const size_t n = path.size();
    const float total = delay + static_cast<float>(n - std::min(n, drawnAlready)) * tick + 0.25f;
    // The path's corners: the line is a polyline through them, the last one the tip.
    float worst = 1e9f;
    if (borderRunner) *borderRunner = false;
    const auto& outline = area.world.mask->getUnfilledAreaEdges();
    for (EnemyControllerBase* e : visibleEnemies(area)) {
        if (worst < giveUpBelow) break;
        if (!e || !isHazard(*e)) continue;
        auto it = seen_.find(e);
        const Seen seen = it != seen_.end() ? it->second : Seen{};
        Vec2 p0 = e->getRectPosition();
        Vec2 v = seen.velocity;
        float speed = std::sqrt(v.x * v.x + v.y * v.y);
        float reach = e->getColliderRadius() + MARGIN + reachBonus(*e);
        // A pit whose beat is known is kept clear of through its rings, not by a wide berth.
        if (isPit(*e))
            if (auto pit = pits_.find(e); pit != pits_.end() && pit->second.period > 0.0f) reach = e->getColliderRadius() + MARGIN;
        if (runsTheBorder(*e)) {
            // It meets only the line's first point: when a line starts it turns for that point by
            // the shorter way round, so the line must close before it gets there. Where it will be
            // when the walk to the start is done follows from which way it has been running.
            speed = std::max({speed, seen.topSpeed, 300.0f});
            Vec2 from = p0;
            float unknownWay = 0.0f;
            if (delay > 0.0f) {
                if (seen.alongDirection != 0 && seen.along >= 0.0f) from = pointAlong(outline, seen.along + static_cast<float>(seen.alongDirection) * speed * delay);
                else unknownWay = speed * delay;
            }
            float toStart = outlineDistance(outline, from, path.front(), 0) - reach - unknownWay;
            float c = toStart - speed * (total - delay + 0.4f);
            // No margin is given up for these: a run along the border is as sure as it is fast.
            c = c < 0.0f ? c - 1000.0f : c;
            if (c < worst && borderRunner) *borderRunner = true;
            worst = std::min(worst, c);
            continue;
        }
        // What stands still stays put, and what flies straight keeps its course.
        const bool still = dynamic_cast<const plonk::ObstacleController*>(e) && seen.topSpeed < 1.0f;
        const bool straight = fliesStraight(*e);
        if (straight) reach = FIREBALL_REACH;
        // Too far away to matter at all: past the room that counts as plenty.
        const float farthestTravel = still ? 0.0f : std::max(speed, 60.0f) * total + (straight ? 0.0f : MAX_STRAY);
        if (float bound = line.farFrom(p0) - farthestTravel - reach; bound > PLENTY) {
            worst = std::min(worst, bound);
            continue;
        }
        for (float t = 0.0f; t <= total; t += 0.1f) {
            size_t drawn = drawnAlready;
            if (t > delay) drawn += static_cast<size_t>((t - delay) / tick) + 1;
            drawn = std::min(drawn, n);
            if (drawn < 2) continue;
            Vec2 q{std::clamp(p0.x + v.x * t, 0.0f, FIELD_W), std::clamp(p0.y + v.y * t, 0.0f, FIELD_H)};
            float stray = still || straight ? 0.0f : std::min(MAX_STRAY, STRAY * std::max(speed, 60.0f) * t);
            const float d = line.distance(q, drawn);
            if (d - reach - stray < worst) {
                worst = d - reach - stray;
                if (borderRunner) *borderRunner = false;
            }
        }
    }
    for (const auto& [id, pit] : pits_) {
        if (worst < giveUpBelow) break;
        float c = ringClearance(pit, line, drawnAlready, delay, tick);
        if (c < worst) {
            worst = c;
            if (borderRunner) *borderRunner = false;
        }
    }
    return worst;
}

bool Autoplayer::simulate(GameAreaManager& area, Plan& plan, const std::vector<int>& lengths) const {
    const plonk::MaskImage& m = *area.world.mask;
    const float cs = static_cast<float>(area.gridCellSize);
    plan.path = {plan.start};
    Vec2 p = plan.start;
    for (size_t leg = 0; leg < plan.legs.size(); ++leg) {
        int cells = lengths[leg];
        for (int i = 0; cells < 0 ? i < 400 : i < cells; ++i) {
            Vec2 next = p + step(plan.legs[leg], cs);
            bool border = onBorder(m, next);
            if (plan.path.size() == 1 && border) return false; // that would be a walk, not a line
            if (border) {
                plan.path.push_back(next);
                return true;
            }
            if (!m.isGamePointInsideGameArea(next) || m.isGamePointInsideFilledArea(next) || !m.isGamePointInsideUnfilledArea(next))
                return false;
            for (const EnemyControllerBase* e : stoppers_)
                if (Vec2::distance(e->getRectPosition(), next) < e->getColliderRadius() + cs) return false;
            plan.path.push_back(next);
            p = next;
        }
    }
    return false;
}

namespace {
/// Cells of the line that run alongside the border one cell away from it.
int huggingCells(const plonk::MaskImage& m, const std::vector<Vec2>& path, float cs) {
    int cells = 0;
    for (size_t i = 1; i + 2 < path.size(); ++i) {
        Dir d = towards(path[i - 1], path[i]);
        Dir side = d == Dir::Up || d == Dir::Down ? Dir::Left : Dir::Up;
        if (onBorder(m, path[i] + step(side, cs)) || onBorder(m, path[i] + step(opposite(side), cs))) ++cells;
    }
    return cells;
}
} // namespace

std::optional<Plan> Autoplayer::choosePlan(GameAreaManager& area, Vec2 at) {
    const plonk::MaskImage& m = *area.world.mask;
    const float cs = static_cast<float>(area.gridCellSize);
    const float tick = std::max(area.playerUpdateTick, 0.01f);
    const bool upOnly = area.tutorials.waitsForSwipeUp();
    const auto& edges = m.getUnfilledAreaEdges();
    stoppers_.clear();
    for (EnemyControllerBase* e : area.enemies)
        if (e && e->alive && e->shouldStopPlayer) stoppers_.push_back(e);

    // A fire pit is watched for two rings (its beat, and how far a ring turns) before any cut;
    // one that never fires is not waited for long.
    for (const auto& [id, pit] : pits_)
        if ((!pit.turnKnown || pit.period <= 0.0f) && pit.ringsSeen < 3) {
            auto it = seen_.find(id);
            if (it != seen_.end() && now_ - it->second.firstSeen < PIT_WATCH_SECONDS) return std::nullopt;
        }

    // Start points: close together along the border edge the character stands on, further apart
    // round the rest of the border (reached by walking round its corners), nearest first.
    std::vector<Vec2> starts{at};
    if (!upOnly) {
        float outlineLength = 0.0f;
        for (size_t i = 0; i < edges.size(); ++i) outlineLength += Vec2::distance(edges[i], edges[(i + 1) % edges.size()]);
        const float spacing = std::max(3.0f * cs, std::round(outlineLength / 48.0f / cs) * cs);
        std::vector<Vec2> near, far;
        for (size_t i = 0; i < edges.size(); ++i) {
            Vec2 a = edges[i], b = edges[(i + 1) % edges.size()];
            bool onIt = segmentDistance(at, a, b) < 0.5f;
            float len = Vec2::distance(a, b);
            Dir d = towards(a, b);
            if (len < 2.0f * cs) continue;
            for (float s = cs; s < len; s += onIt ? 3 * cs : spacing) (onIt ? near : far).push_back(a + step(d, s));
            (onIt ? near : far).push_back(b - step(d, cs));
        }
        std::sort(near.begin(), near.end(), [&](Vec2 x, Vec2 y) { return Vec2::distance(x, at) < Vec2::distance(y, at); });
        if (near.size() > 18) near.resize(18);
        starts.insert(starts.end(), near.begin(), near.end());
        starts.insert(starts.end(), far.begin(), far.end());
        std::vector<Vec2> unique;
        for (Vec2 s : starts)
            if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
        starts = std::move(unique);
    }

    const int depths[] = {3, 6, 10, 15, 22, 32, 48};
    const int widths[] = {3, 6, 10, 18, 30, 50};
    std::vector<Plan> safe;
    for (Vec2 s : starts) {
        for (Dir in : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
            if (upOnly && in != Dir::Up) continue;
            Vec2 first = s + step(in, cs);
            if (onBorder(m, first) || !m.isGamePointInsideUnfilledArea(first) || m.isGamePointInsideFilledArea(first)) continue;
            auto [walkPath, walkLength] = walkAlong(edges, at, s);
            const float walk = walkLength / cs * tick;
            auto consider = [&](Plan plan, const std::vector<int>& lengths) {
                plan.start = s;
                plan.walk = walkPath;
                if (!simulate(area, plan, lengths) || huggingCells(m, plan.path, cs) > MAX_HUGGING_CELLS) return;
                plan.clearance = clearanceOf(area, plan.path, 0, walk, nullptr, -relax_ - 1.0f);
                if (plan.clearance < -relax_) return;
                safe.push_back(std::move(plan));
            };
            Plan across;
            across.legs = {in};
            consider(across, {-1});
            bool vertical = in == Dir::Up || in == Dir::Down;
            for (int d : depths)
                for (int w : widths)
                    for (Dir side : vertical ? std::vector<Dir>{Dir::Left, Dir::Right} : std::vector<Dir>{Dir::Up, Dir::Down}) {
                        Plan notch;
                        notch.legs = {in, side, opposite(in)};
                        consider(notch, {d, w, -1});
                    }
        }
    }
    if (safe.empty()) return std::nullopt;
    for (Plan& plan : safe) plan.outline = outlineSignature(edges);

    // Value: what the cut captures (and catches) for the time it takes, the safer the better.
    const float full = FIELD_W * FIELD_H;
    for (Plan& plan : safe) {
        auto captured = m.getSmallestAreaOfFill(plan.path);
        plan.share = plonk::GeometryUtility::getAreaOfPolygon(captured) / full;
        for (EnemyControllerBase* e : area.enemies)
            if (e && e->alive && e->canBeKilled && !e->ignoreForLevelCompleteCheck &&
                plonk::GeometryUtility::IsPointInPolygon2(e->getRectPosition(), captured))
                ++plan.catches;
        float walked = 0.0f;
        Vec2 from = at;
        for (Vec2 corner : plan.walk) {
            walked += Vec2::distance(from, corner);
            from = corner;
        }
        float seconds = walked / cs * tick + static_cast<float>(plan.path.size()) * tick + 0.6f;
        float gain = plan.share * 100.0f + (area.isBoss ? 0.0f : 5.0f * static_cast<float>(plan.catches));
        plan.value = gain / seconds * (0.6f + 0.4f * std::min(1.0f, plan.clearance / PLENTY));
        if (plan.share < 0.004f) plan.value *= 0.2f;
    }
    return *std::max_element(safe.begin(), safe.end(), [](const Plan& a, const Plan& b) { return a.value < b.value; });
}

std::optional<std::string> Autoplayer::steerDrawing(GameAreaManager& area) {
    const plonk::MaskImage& m = *area.world.mask;
    const float cs = static_cast<float>(area.gridCellSize);
    if (area.linePoints.empty()) return std::nullopt;
    const Vec2 tip = area.linePoints.back();
    const Dir heading = fromSwipe(area.currentSwipeDir);

    // Where the tip is on the plan, and which way the plan goes on from there.
    std::optional<size_t> at;
    if (plan_)
        for (size_t i = 0; i < plan_->path.size(); ++i)
            if (plan_->path[i] == tip) at = i;
    bool danger = true;
    if (plan_ && at) {
        std::vector<Vec2> whole(area.linePoints.begin(), area.linePoints.end());
        whole.insert(whole.end(), plan_->path.begin() + static_cast<long>(*at) + 1, plan_->path.end());
        danger = clearanceOf(area, whole, area.linePoints.size(), 0.0f) < -MARGIN * 0.5f;
    }
    if (!danger) {
        if (*at + 1 < plan_->path.size()) {
            Dir want = towards(tip, plan_->path[*at + 1]);
            if (want != heading) return std::string(keyOf(want));
        }
        return std::nullopt;
    }
    // Off the plan or an enemy closing in: make for the border by the safest short way.
    std::optional<Plan> best;
    for (Dir d : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
        if (d == opposite(heading)) continue;
        Plan escape;
        escape.start = tip;
        escape.legs = {d};
        escape.path = {tip};
        Vec2 p = tip;
        bool reached = false;
        for (int i = 0; i < 400; ++i) {
            Vec2 next = p + step(d, cs);
            if (onBorder(m, next)) {
                escape.path.push_back(next);
                reached = true;
                break;
            }
            if (!m.isGamePointInsideUnfilledArea(next) || m.isGamePointInsideFilledArea(next)) break;
            escape.path.push_back(next);
            p = next;
        }
        if (!reached) continue;
        std::vector<Vec2> whole(area.linePoints.begin(), area.linePoints.end());
        whole.insert(whole.end(), escape.path.begin() + 1, escape.path.end());
        // Shorter is better, and one that runs along the border a cell away leaves a sliver.
        escape.clearance = clearanceOf(area, whole, area.linePoints.size(), 0.0f) - static_cast<float>(escape.path.size()) * 2.0f -
                           20.0f * static_cast<float>(std::max(0, huggingCells(m, whole, cs) - MAX_HUGGING_CELLS));
        if (!best || escape.clearance > best->clearance) best = escape;
    }
    if (!best) return std::nullopt;
    Plan replan = *best;
    replan.path.insert(replan.path.begin(), area.linePoints.begin(), area.linePoints.end() - 1);
    plan_ = replan;
    if (best->legs[0] != heading) return std::string(keyOf(best->legs[0]));
    return std::nullopt;
}

std::optional<std::string> Autoplayer::decide(plonk::GameController& game, float dt) {
    GameAreaManager* area = game.gameAreaManager;
    if (!area || !area->world.mask || !area->playerLine) return std::nullopt;
    watchEnemies(*area, dt);
    if (area->tutorials.isShowingBoosterTutorial) {
        // The box points at one booster button and holds play until it is used: press that
        // button's key, as a player who reads the box would.
        if (++idleFrames_ % 20 != 0) return std::nullopt;
        const engine::Node* boxes[] = {area->tutorials.tutorialBooster1, area->tutorials.tutorialBooster2,
                                       area->tutorials.tutorialBooster3};
        for (int i = 0; i < 3; ++i)
            if (boxes[i] && boxes[i]->activeSelf()) return std::to_string(i + 1);
        return std::nullopt;
    }
    if (area->tutorials.holdsCharacter()) return ++idleFrames_ % 20 == 0 ? std::optional<std::string>("return") : std::nullopt;
    if (game.gamePaused || !area->inputEnabled) return std::nullopt;
    // A life lost ends the plan even when the line that cost it began and ended between two looks
    // (a spark on the start point hits in the line's first frame): the player looks again first.
    if (game.lives < lives_) {
        plan_.reset();
        waitFrames_ = 30;
        drawingFrames_ = 0;
    }
    lives_ = game.lives;
    if (area->hasStartedDrawing) {
        startTries_ = 0;
        ++drawingFrames_;
        return steerDrawing(*area);
    }
    if (drawingFrames_ > 0) {
        // A line that ended within a few frames (it met the border again at once, or was hit)
        // is not tried again straight away: the player looks again first. Any line that ended
        // ends its plan: the field has changed under it.
        plan_.reset();
        if (drawingFrames_ < 8) waitFrames_ = 30;
        drawingFrames_ = 0;
    }
    // A capture (or anything else that changed the free area's outline) makes a plan stale.
    if (plan_ && plan_->outline != outlineSignature(area->world.mask->getUnfilledAreaEdges())) plan_.reset();

    const Vec2 at = area->playerLine->getStartPointPos();
    const Dir walking = fromSwipe(area->currentSwipeDir);
    if (plan_ && plan_->start != at) {
        // Walking to the start, turning at each corner of the border on the way; a plan that has
        // gone stale while walking, or a walk that has left its course, is dropped.
        auto& walk = plan_->walk;
        while (walk.size() > 1 && walk.front() == at) walk.erase(walk.begin());
        const Vec2 target = walk.empty() ? plan_->start : walk.front();
        if (++idleFrames_ > 900 || (target.x != at.x && target.y != at.y)) plan_.reset();
        else {
            Dir want = towards(at, target);
            if (want != walking) return std::string(keyOf(want));
            return std::nullopt;
        }
    }
    if (plan_ && plan_->start == at) {
        // At the start: go in only if it is still safe, and on the step's beat, since a line starts
        // only on a step that comes within two frames of the key.
        bool spark = false;
        if (clearanceOf(*area, plan_->path, 0, 0.0f, &spark) < -relax_ || startTries_ > 40 + SPARK_WAIT_FRAMES) {
            // A spark too near along the border runs on: wait here for it to pass, pacing to and
            // fro if the character is walking, as long as nothing else is in the way.
            if (spark && ++startTries_ <= SPARK_WAIT_FRAMES) {
                if (walking != Dir::None) return std::string(keyOf(opposite(walking)));
                return std::nullopt;
            }
            plan_.reset();
            startTries_ = 0;
            waitFrames_ = 2;
            return std::nullopt;
        }
        ++startTries_;
        // Arriving while walking, the key for the way in stops the walk here (or starts the line).
        if (walking != Dir::None && walking != plan_->legs[0]) return std::string(keyOf(plan_->legs[0]));
        const float untilStep = area->playerUpdateTick - area->playerUpdateTimer;
        if (untilStep <= 1.5f * dt || startTries_ > 12) {
            return std::string(keyOf(plan_->legs[0]));
        }
        return std::nullopt;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return std::nullopt;
    }
    idleFrames_ = 0;
    plan_ = choosePlan(*area, at);
    ++plansMade_;
    if (!plan_) {
        // Nothing is safe: after a while a player takes a little more risk rather than wait on.
        relax_ = std::min(MAX_RELAX, relax_ + RELAX_STEP);
        waitFrames_ = REPLAN_FRAMES;
        return std::nullopt;
    }
    relax_ = 0.0f;
    if (plan_->start != at) return std::string(keyOf(towards(at, plan_->start)));
    return std::nullopt;
}

} // namespace autoplay
