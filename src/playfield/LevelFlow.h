// What the play field (and the enemies standing on it) ask of the level it is played in: the
// pause, the score and lives, the goal and the boss level's rules, and the layer pop-ups float on. The play field owns this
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
    /// The level's goal: a percentage, or on the boss level the boss's hit points.
    virtual int getGoalFillRate() const = 0;
    /// A beaten boss ends the level (every enemy is caught, the summary follows).
    virtual void bossTriggerLevelComplete() = 0;
    /// A beaten boss comes back in its second form with its hit points restored.
    virtual void startBossSecondPhase() = 0;
};

} // namespace plonk
