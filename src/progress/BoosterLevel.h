// What the boosters need to know of the level being played. Progress sits below the play field
// and the level, so the level implements this and hands itself to BoostersManager::setLevel.
#pragma once

namespace plonk {

class BoosterLevel {
public:
    virtual ~BoosterLevel() = default;
    /// A level is being played (its controller exists and has not ended).
    virtual bool isLevelRunning() const = 0;
    /// Play is held (pause screen, a booster intro, a modal screen, the start delay).
    virtual bool isGamePaused() const = 0;
    /// The play field takes the player's input.
    virtual bool isInputEnabled() const = 0;
    /// Holds play (before the buy-booster screen opens).
    virtual void pauseGame() = 0;
};

} // namespace plonk
