/*
 * Empties the handler lists one by one, so a new play-field event needs its own line here.
 */
#include "playfield/GlobalGameEvents.h"

namespace plonk {

void GlobalGameEvents::clearAllGameEvents() {
    onBossHitEvent.clear();
    onBossDefeatedEvent.clear();
    onEnemyKilledEvent.clear();
    onMoveStartedEvent.clear();
    onSuccessfulMoveFillStartedEvent.clear();
    onSuccessfulMoveFillEndedEvent.clear();
}

} // namespace plonk
