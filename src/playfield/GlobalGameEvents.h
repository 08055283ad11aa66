// The level's event hub: what the play field tells enemies, bosses and text fields. Every scene
// change clears the first six events; the language event keeps its subscribers (text fields of
// every scene listen to it and remove themselves when they go). It lives with the play field, the
// lowest part of the level that raises its events, so that the field and the enemies can raise
// them without reaching up to the level; the language event belongs to the translations and is
// reached here under its hub name.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "localisation/LanguageEvents.h"

namespace plonk {

class GlobalGameEvents {
public:
    /// (damage, hit points left) after a boss move that the boss survives.
    static inline engine::Event<float, float> onBossHitEvent;
    static inline engine::Event<> onBossDefeatedEvent;
    /// The caught enemy's id.
    static inline engine::Event<const std::string&> onEnemyKilledEvent;
    /// The line's first point, game-area space.
    static inline engine::Event<engine::Vec2> onMoveStartedEvent;
    static inline engine::Event<> onSuccessfulMoveFillStartedEvent;
    static inline engine::Event<> onSuccessfulMoveFillEndedEvent;
    static inline engine::Event<>& onLanguageChangedEvent = LanguageEvents::onLanguageChangedEvent;

    static void OnBossHit(float damage, float hpLeft) { onBossHitEvent.raise(damage, hpLeft); }
    static void OnBossDefeated() { onBossDefeatedEvent.raise(); }
    static void OnEnemyKilled(const std::string& enemyId) { onEnemyKilledEvent.raise(enemyId); }
    static void DispatchOnMoveStarted(engine::Vec2 p) { onMoveStartedEvent.raise(p); }
    static void OnSuccessfulMoveFillStarted() { onSuccessfulMoveFillStartedEvent.raise(); }
    static void OnSuccessfulMoveFillEnded() { onSuccessfulMoveFillEndedEvent.raise(); }
    static void OnLanguageChanged() { LanguageEvents::OnLanguageChanged(); }

    /// Drops every handler of the play-field events (not of the language event).
    static void clearAllGameEvents();
};

} // namespace plonk
