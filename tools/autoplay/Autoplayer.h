// A cautious player for one level: it looks at what is on screen (the free area, the character,
// the line, where each enemy is, what kind it is and how it has been moving) and answers with
// arrow keys, as a person at a keyboard would. It walks the border to a start point, cuts a
// notch into the free area (in, across, back out) where no enemy is expected to reach the line
// before it closes, and turns for the nearest border when one comes too close anyway.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace plonk {
class GameAreaManager;
class GameController;
} // namespace plonk

namespace autoplay {

enum class Dir { None, Up, Down, Left, Right };

/// A planned cut: a start point on the border and the cells of the line to the border again.
struct Plan {
    engine::Vec2 start;
    std::vector<Dir> legs;          ///< the direction of each leg
    std::vector<engine::Vec2> path; ///< start, then every cell of the line, the last on the border
    float share = 0.0f;             ///< share of the free area it captures (of the whole field)
    int catches = 0;                ///< enemies that count for the win inside the captured part
    float clearance = 0.0f;         ///< least expected distance between an enemy and the line, beyond its reach
    float value = 0.0f;
};

class Autoplayer {
public:
    /// The key to press this frame ("up", "down", "left", "right", "return"), or none.
    std::optional<std::string> decide(plonk::GameController& game, float frameSeconds);

    int plansMade() const { return plansMade_; }

private:
    struct Seen {
        engine::Vec2 position;
        engine::Vec2 velocity;
        bool known = false;
    };
    void watchEnemies(plonk::GameAreaManager& area, float dt);
    std::optional<Plan> choosePlan(plonk::GameAreaManager& area, engine::Vec2 at);
    bool simulate(plonk::GameAreaManager& area, Plan& plan, const std::vector<int>& lengths) const;
    float clearanceOf(plonk::GameAreaManager& area, const std::vector<engine::Vec2>& path, size_t drawnAlready,
                      float delay) const;
    std::optional<std::string> steerDrawing(plonk::GameAreaManager& area);

    std::map<const void*, Seen> seen_;
    std::optional<Plan> plan_;
    int waitFrames_ = 0;
    int startTries_ = 0;
    int plansMade_ = 0;
    int idleFrames_ = 0;
    int drawingFrames_ = 0;
    /// Margin given up after plannings that found nothing safe (game-area units).
    float relax_ = 0.0f;
};

} // namespace autoplay
