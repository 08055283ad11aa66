// The game's event hub: what the play field tells enemies, bosses and text fields. Handlers run in
// the order they were added. A scene change clears the play events; the language event keeps its
// handlers, since text fields of every scene (the persistent ones too) remove themselves.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"

namespace plonk {

class GlobalGameEvents {
public:
    /// (damage dealt, hit points left) after a boss move that the boss survives.
    static inline engine::Event<float, float> onBossHitEvent;
    static inline engine::Event<> onBossDefeatedEvent;
    /// The id of an enemy caught by a capture.
    static inline engine::Event<const std::string&> onEnemyKilledEvent;
    /// The first point of a new line, in game-area space.
    static inline engine::Event<engine::Vec2> onMoveStartedEvent;
    static inline engine::Event<> onSuccessfulMoveFillStartedEvent;
    static inline engine::Event<> onSuccessfulMoveFillEndedEvent;
    /// The player switched language; every localised text refreshes.
    static inline engine::Event<> onLanguageChangedEvent;

    static void OnBossHit(float damage, float hitPointsLeft) { onBossHitEvent.raise(damage, hitPointsLeft); }
    static void OnBossDefeated() { onBossDefeatedEvent.raise(); }
    static void OnEnemyKilled(const std::string& enemyId) { onEnemyKilledEvent.raise(enemyId); }
    static void DispatchOnMoveStarted(engine::Vec2 firstPoint) { onMoveStartedEvent.raise(firstPoint); }
    static void OnSuccessfulMoveFillStarted() { onSuccessfulMoveFillStartedEvent.raise(); }
    static void OnSuccessfulMoveFillEnded() { onSuccessfulMoveFillEndedEvent.raise(); }
    static void OnLanguageChanged() { onLanguageChangedEvent.raise(); }

    /// Removes every handler but those of the language event.
    static void clearAllGameEvents() {
        onBossHitEvent.clear();
        onBossDefeatedEvent.clear();
        onEnemyKilledEvent.clear();
        onMoveStartedEvent.clear();
        onSuccessfulMoveFillStartedEvent.clear();
        onSuccessfulMoveFillEndedEvent.clear();
    }
};

} // namespace plonk
