#include "Autoplayer.h"

#include <algorithm>
#include <cmath>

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
    std::map<const void*, Seen> now;
    for (EnemyControllerBase* e : area.enemies) {
        if (!e || !e->alive) continue;
        Seen s;
        s.position = e->getRectPosition();
        auto it = seen_.find(e);
        if (it != seen_.end() && dt > 0.0f) {
            Vec2 v = (s.position - it->second.position) * (1.0f / dt);
            float speed = std::sqrt(v.x * v.x + v.y * v.y);
            // A teleport keeps the old estimate; otherwise the estimate follows the movement.
            if (speed > MAX_SPEED) v = it->second.velocity;
            s.velocity = it->second.known ? it->second.velocity * 0.6f + v * 0.4f : v;
            s.known = true;
        }
        now[e] = s;
    }
    seen_ = std::move(now);
}

float Autoplayer::clearanceOf(GameAreaManager& area, const std::vector<Vec2>& path, size_t drawnAlready, float delay) const {
    const float tick = std::max(area.playerUpdateTick, 0.01f);
    const size_t n = path.size();
    const float total = delay + static_cast<float>(n - std::min(n, drawnAlready)) * tick + 0.25f;
    // The path's corners: the line is a polyline through them, the last one the tip.
    float worst = 1e9f;
    const auto& outline = area.world.mask->getUnfilledAreaEdges();
    for (EnemyControllerBase* e : area.enemies) {
        if (!e || !isHazard(*e)) continue;
        auto it = seen_.find(e);
        Vec2 p0 = e->getRectPosition();
        Vec2 v = it != seen_.end() ? it->second.velocity : Vec2{0, 0};
        float speed = std::sqrt(v.x * v.x + v.y * v.y);
        float reach = e->getColliderRadius() + MARGIN + reachBonus(*e);
        if (runsTheBorder(*e)) {
            // It meets only the line's first point: when a line starts it turns for that point by
            // the shorter way round, so the line must close before it gets there.
            speed = std::max(speed, 300.0f);
            float toStart = outlineDistance(outline, p0, path.front(), 0) - reach;
            float c = toStart - speed * (total + 0.4f);
            // No margin is given up for these: a run along the border is as sure as it is fast.
            worst = std::min(worst, c < 0.0f ? c - 1000.0f : c);
            continue;
        }
        for (float t = 0.0f; t <= total; t += 0.1f) {
            size_t drawn = drawnAlready;
            if (t > delay) drawn += static_cast<size_t>((t - delay) / tick) + 1;
            drawn = std::min(drawn, n);
            if (drawn < 2) continue;
            Vec2 q{std::clamp(p0.x + v.x * t, 0.0f, FIELD_W), std::clamp(p0.y + v.y * t, 0.0f, FIELD_H)};
            float stray = std::min(MAX_STRAY, STRAY * std::max(speed, 60.0f) * t);
            float d = 1e9f;
            // Walk the drawn part by straight runs, so a long leg costs one distance.
            size_t a = 0;
            for (size_t k = 1; k < drawn; ++k) {
                bool last = k + 1 == drawn;
                bool turn = !last && towards(path[k - 1], path[k]) != towards(path[k], path[k + 1]);
                if (turn || last) {
                    d = std::min(d, segmentDistance(q, path[a], path[k]));
                    a = k;
                }
            }
            worst = std::min(worst, d - reach - stray);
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
            for (EnemyControllerBase* e : area.enemies)
                if (e && e->alive && e->shouldStopPlayer && Vec2::distance(e->getRectPosition(), next) < e->getColliderRadius() + cs)
                    return false;
            plan.path.push_back(next);
            p = next;
        }
    }
    return false;
}

std::optional<Plan> Autoplayer::choosePlan(GameAreaManager& area, Vec2 at) {
    const plonk::MaskImage& m = *area.world.mask;
    const float cs = static_cast<float>(area.gridCellSize);
    const float tick = std::max(area.playerUpdateTick, 0.01f);
    const bool upOnly = area.tutorials.waitsForSwipeUp();
    const auto& edges = m.getUnfilledAreaEdges();

    // Start points: along the border edges the character stands on, nearest first.
    std::vector<Vec2> starts{at};
    if (!upOnly) {
        for (size_t i = 0; i < edges.size(); ++i) {
            Vec2 a = edges[i], b = edges[(i + 1) % edges.size()];
            bool onIt = segmentDistance(at, a, b) < 0.5f;
            if (!onIt) continue;
            float len = Vec2::distance(a, b);
            Dir d = towards(a, b);
            for (float s = cs; s < len; s += 3 * cs) starts.push_back(a + step(d, s));
            starts.push_back(b - step(d, cs));
        }
        std::sort(starts.begin(), starts.end(), [&](Vec2 x, Vec2 y) { return Vec2::distance(x, at) < Vec2::distance(y, at); });
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        if (starts.size() > 18) starts.resize(18);
    }

    const int depths[] = {3, 6, 10, 15, 22, 32, 48};
    const int widths[] = {3, 6, 10, 18, 30, 50};
    std::vector<Plan> safe;
    for (Vec2 s : starts) {
        for (Dir in : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
            if (upOnly && in != Dir::Up) continue;
            Vec2 first = s + step(in, cs);
            if (onBorder(m, first) || !m.isGamePointInsideUnfilledArea(first) || m.isGamePointInsideFilledArea(first)) continue;
            const float walk = Vec2::distance(s, at) / cs * tick;
            auto consider = [&](Plan plan, const std::vector<int>& lengths) {
                plan.start = s;
                if (!simulate(area, plan, lengths)) return;
                plan.clearance = clearanceOf(area, plan.path, 0, walk);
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

    // Value: what the cut captures (and catches) for the time it takes, the safer the better.
    const float full = FIELD_W * FIELD_H;
    for (Plan& plan : safe) {
        auto captured = m.getSmallestAreaOfFill(plan.path);
        plan.share = plonk::GeometryUtility::getAreaOfPolygon(captured) / full;
        for (EnemyControllerBase* e : area.enemies)
            if (e && e->alive && e->canBeKilled && !e->ignoreForLevelCompleteCheck &&
                plonk::GeometryUtility::IsPointInPolygon2(e->getRectPosition(), captured))
                ++plan.catches;
        float seconds = Vec2::distance(plan.start, at) / cs * tick + static_cast<float>(plan.path.size()) * tick + 0.6f;
        float gain = plan.share * 100.0f + (area.isBoss ? 0.0f : 5.0f * static_cast<float>(plan.catches));
        plan.value = gain / seconds * (0.6f + 0.4f * std::min(1.0f, plan.clearance / 120.0f));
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
        escape.clearance = clearanceOf(area, whole, area.linePoints.size(), 0.0f) - static_cast<float>(escape.path.size()) * 2.0f;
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
    if (area->tutorials.holdsCharacter()) return ++idleFrames_ % 20 == 0 ? std::optional<std::string>("return") : std::nullopt;
    if (game.gamePaused || !area->inputEnabled) return std::nullopt;
    if (area->hasStartedDrawing) {
        startTries_ = 0;
        ++drawingFrames_;
        return steerDrawing(*area);
    }
    if (drawingFrames_ > 0) {
        // A line that ended within a few frames (it met the border again at once, or was hit)
        // is not tried again straight away: the player looks again first.
        if (drawingFrames_ < 8) {
            plan_.reset();
            waitFrames_ = 30;
        }
        drawingFrames_ = 0;
    }

    const Vec2 at = area->playerLine->getStartPointPos();
    const Dir walking = fromSwipe(area->currentSwipeDir);
    if (plan_ && plan_->start != at) {
        // Walking to the start; a plan that has gone stale while walking is dropped.
        if (++idleFrames_ > 600) plan_.reset();
        else {
            Dir want = towards(at, plan_->start);
            if (want != walking) return std::string(keyOf(want));
            return std::nullopt;
        }
    }
    if (plan_ && plan_->start == at) {
        // At the start: go in only if it is still safe, and on the step's beat, since a line starts
        // only on a step that comes within two frames of the key.
        // Arriving while walking, the key for the way in stops the walk here (or starts the line).
        if (walking != Dir::None && walking != plan_->legs[0]) return std::string(keyOf(plan_->legs[0]));
        if (clearanceOf(*area, plan_->path, 0, 0.0f) < -relax_ || ++startTries_ > 40) {
            plan_.reset();
            startTries_ = 0;
            waitFrames_ = 2;
            return std::nullopt;
        }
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
