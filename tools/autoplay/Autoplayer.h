// A cautious player for one level: it looks at what is on screen (the free area, the character,
// the line, where each enemy is, what kind it is and how it has been moving) and answers with
// arrow keys, as a person at a keyboard would. It walks the border (round corners too) to a start
// point, cuts a notch into the free area (in, across, back out) where no enemy is expected to
// reach the line before it closes, and turns for the nearest border when one comes too close
// anyway. It learns what it can see repeat: the beat of each fire pit's rings and how far each
// ring turns, and which way each spark runs, and it waits at the start for a spark to pass.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace plonk {
class GameAreaManager;
class GameController;
class EnemyControllerBase;
} // namespace plonk

namespace autoplay {

enum class Dir { None, Up, Down, Left, Right };

/// A planned cut: a start point on the border and the cells of the line to the border again.
struct Plan {
    engine::Vec2 start;
    std::vector<engine::Vec2> walk; ///< the border's corners to pass on the way to the start, then the start
    std::vector<Dir> legs;          ///< the direction of each leg
    std::vector<engine::Vec2> path; ///< start, then every cell of the line, the last on the border
    float share = 0.0f;             ///< share of the free area it captures (of the whole field)
    int catches = 0;                ///< enemies that count for the win inside the captured part
    float clearance = 0.0f;         ///< least expected distance between an enemy and the line, beyond its reach
    float value = 0.0f;
    double outline = 0.0;           ///< fingerprint of the free area's outline it was planned on
};

/// A line's cells with the indices where it turns, so distances are taken by straight runs.
struct Polyline {
    explicit Polyline(const std::vector<engine::Vec2>& path);
    /// Distance from q to the first `drawn` cells of the line.
    float distance(engine::Vec2 q, size_t drawn) const;
    /// Distance from q to the box round the whole line: no cell of it is nearer.
    float farFrom(engine::Vec2 q) const;
    const std::vector<engine::Vec2>& points;
    std::vector<size_t> corners;
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
};

class Autoplayer {
public:
    /// The key to press this frame ("up", "down", "left", "right", "return", or a booster button's
    /// "1" to "3"), or none.
    std::optional<std::string> decide(plonk::GameController& game, float frameSeconds);

    int plansMade() const { return plansMade_; }

private:
    struct Seen {
        engine::Vec2 position;
        engine::Vec2 velocity;
        bool known = false;
        /// Fastest it has been seen to move (game-area units per second); 0 for what stands still.
        float topSpeed = 0.0f;
        float firstSeen = 0.0f;
        /// For what runs the border: where along the free area's outline, and which way it runs
        /// (+1 along the outline's order, -1 against it, 0 not known yet).
        float along = -1.0f;
        int alongDirection = 0;
    };
    /// What has been seen of one fire pit's rings.
    struct Pit {
        engine::Vec2 position;
        float lastRing = -1.0f; ///< when the last ring came out (seconds of play)
        float period = 0.0f;    ///< seconds between rings, once two have been seen
        std::vector<const void*> ringBalls;
        std::vector<float> angles; ///< radians of the last ring's fireballs, once they are seen flying
        float lastBase = -1.0f;    ///< the last ring's turn, radians within one gap between fireballs
        float increment = 0.0f;    ///< how far each ring turns from the last, radians
        bool turnKnown = false;
        float ballSpeed = 0.0f;
        int ringsSeen = 0;
    };
    void watchEnemies(plonk::GameAreaManager& area, float dt);
    std::optional<Plan> choosePlan(plonk::GameAreaManager& area, engine::Vec2 at);
    bool simulate(plonk::GameAreaManager& area, Plan& plan, const std::vector<int>& lengths) const;
    /// Least expected room between any hazard and the line (negative: it may be hit). A spark
    /// that limits it sets `borderRunner`.
    /// It stops looking once the room is below `giveUpBelow`.
    float clearanceOf(plonk::GameAreaManager& area, const std::vector<engine::Vec2>& path, size_t drawnAlready,
                      float delay, bool* borderRunner = nullptr, float giveUpBelow = -1e9f) const;
    float ringClearance(const Pit& pit, const Polyline& line, size_t drawnAlready, float delay, float tick) const;
    std::optional<std::string> steerDrawing(plonk::GameAreaManager& area);

    std::map<const void*, Seen> seen_;
    std::map<const void*, Pit> pits_;
    /// What stops the line (blocks), gathered once for each planning.
    std::vector<const plonk::EnemyControllerBase*> stoppers_;
    /// Seconds of play watched.
    float now_ = 0.0f;
    std::optional<Plan> plan_;
    int waitFrames_ = 0;
    int startTries_ = 0;
    int plansMade_ = 0;
    int idleFrames_ = 0;
    int drawingFrames_ = 0;
    int lives_ = 1 << 30;
    /// Margin given up after plannings that found nothing safe (game-area units).
    float relax_ = 0.0f;
};

} // namespace autoplay
