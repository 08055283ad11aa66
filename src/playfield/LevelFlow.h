// What the play field (and what stands on it) asks of the level it is played in: the pause, the
// score and lives, the boss level's rules and the layer pop-ups float on. The play field owns this
// interface and the level controller implements it, so the field never depends on the level.
#pragma once

namespace engine {
class Node;
}

namespace plonk {

class LevelFlow {
public:
    virtual ~LevelFlow() = default;
    virtual bool isGamePaused() const = 0;
    /// Holds or releases the level (a booster's intro holds it until its animation ends).
    virtual void setGamePaused(bool paused) = 0;
    virtual bool isBossLevel() const = 0;
    virtual void increaseScore(int amount) = 0;
    virtual void loseLife() = 0;
    /// A capture (or a boss hit) of this share of the field, 0..1, has been completed.
    virtual void processCompletedMove(float normFillRatio) = 0;
    /// The node pop-ups hang from, above the whole game; may be none.
    virtual engine::Node* popUpLayer() const = 0;
};

} // namespace plonk
