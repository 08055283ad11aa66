// The play-field controller, part 4: boosters, completing a move, spawning into the roster and
// pop-ups.
#include "playfield/GameAreaManager.h"

#include <algorithm>
#include <cmath>

#include "data/SystemDataManager.h"
#include "playfield/EnemyControllerBase.h"
#include "playfield/EnemySpawner.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Trace.h"
#include "geometry/EdgesUtils.h"
#include "geometry/GeometryUtility.h"
#include "playfield/BouncyChunk.h"
#include "playfield/GameAreaManagerSupport.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/ScoreFloater.h"
#include "playfield/Shaker.h"
#include "progress/BoostersManager.h"
#include "services/AnalyticsCache.h"

namespace plonk {

using engine::Vec2;
using namespace field_support;

// ---------------------------------------------------------------------------------------------
// Boosters

void GameAreaManager::onBoosterActivated(BoosterType b) {
    // The tutorial boxes are passed before anything else, so this happens for every booster type,
    // with or without an intro.
    if (isShowingBoosterTutorial) tutorials.passBoosterBoxes();
    BoosterIntroPanel* intro = nullptr;
    switch (b) {
    // The hook's factor wins over the booster's own parameter. With neither at hand the factor
    // stays 1, which is also the value onBoosterDeactivated() restores.
    case BoosterType::SlowdownEnemies: {
        float factor = 1.0f;
        if (hooks.boosterParameter) factor = hooks.boosterParameter(b, "slowDownFactor");
        else if (Booster* booster = boosters ? boosters->getBooster(b) : nullptr) factor = booster->getParameter("slowDownFactor");
        if (SystemDataManager::instance) SystemDataManager::instance->setSlowdownFactor(factor);
        showNode(slowDownOverlay, true);
        world.setMusicPitch(0.8f);
        intro = slowDownIntro;
        break;
    }
    case BoosterType::Invulnerability:
        if (playerLine) playerLine->updateInvulnerabilityToggle();
        showNode(invulnerabilityOverlay, true);
        intro = invulnerabilityIntro;
        break;
    case BoosterType::FreeStyleSwipe:
        switchControls(ControlsSchemeType::Swipe);
        showNode(freeSwipeOverlay, true);
        if (playerLine) playerLine->updateCursorAnimation(CursorAnimState::Idle, SwipeControl::SD_TOUCH);
        intro = freeSwipeIntro;
        break;
    }
    // The level stands still while the intro plays; the booster's time does not run meanwhile.
    if (!intro) return;
    // An intro that is still showing has to give up its handler before the two fields are
    // overwritten. Otherwise its end would call onIntroAnimationComplete() and release the pause
    // in the middle of the new intro.
    dropBoosterIntro();
    currentBoosterIntro = intro;
    // The handler is in place and the level is held before the intro starts, so its end always
    // finds something to release.
    introHandle_ = intro->addHandler([this] { onIntroAnimationComplete(); });
    if (LevelFlow* flow = world.levelFlow()) flow->setGamePaused(true);
    intro->showIntro();
}

void GameAreaManager::onIntroAnimationComplete() {
    dropBoosterIntro();
    if (LevelFlow* flow = world.levelFlow()) flow->setGamePaused(false);
}

// Leaves the pause alone, because it also runs just before a new intro takes the pause over.
// Calling it with no intro showing does nothing.
void GameAreaManager::dropBoosterIntro() {
    if (!currentBoosterIntro) return;
    currentBoosterIntro->removeHandler(introHandle_);
    currentBoosterIntro->hideIntro();
    currentBoosterIntro = nullptr;
    introHandle_ = 0;
}

void GameAreaManager::onBoosterRunningOutOfTime(BoosterType b) {
    if (b == BoosterType::Invulnerability && playerLine) playerLine->setInvulnerabilityRunningOut();
}

// Takes back, type by type, what onBoosterActivated() switched on. A new booster type needs a case
// in both methods.
void GameAreaManager::onBoosterDeactivated(BoosterType b) {
    switch (b) {
    case BoosterType::SlowdownEnemies:
        if (SystemDataManager::instance) SystemDataManager::instance->setSlowdownFactor(1.0f);
        showNode(slowDownOverlay, false);
        world.setMusicPitch(1.0f);
        break;
    case BoosterType::Invulnerability:
        if (playerLine) playerLine->updateInvulnerabilityToggle();
        showNode(invulnerabilityOverlay, false);
        break;
    case BoosterType::FreeStyleSwipe:
        switchControls(ControlsSchemeType::Crossy);
        showNode(freeSwipeOverlay, false);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Completing a move

void GameAreaManager::finaliseDrawing() {
    // A line of fewer than four points, or a field without a mask, captures nothing but still gets
    // the reset at the end.
    if (linePoints.size() >= 4 && world.mask) {
        GlobalGameEvents::OnSuccessfulMoveFillStarted();
        std::vector<Vec2> handed = linePoints;
        int moveScore = 0;
        if (isBoss) {
            VertexList chunk = world.mask->getSmallestAreaOfFill(linePoints);
            if (bouncyEffectChunk)
                bouncyEffectChunk->generateFromVertices(chunk, [this](const VertexList& c) { onBossChunkAnimFinished(c); });
            notifyEnemiesGridChange(chunk);
            engine::Trace::emit("move_completed", {{"points", pointsJson(handed)}, {"captured", pointsJson(chunk)},
                                                   {"move", 0.0}, {"total", 0.0}, {"score", 0}});
        } else {
            world.mask->fillRegion(linePoints);
            // Whole percents count, rounded down: a move of 0.127 of the field pays for 12
            // percent, and one below 0.01 pays nothing and shows no floater.
            moveScore = static_cast<int>(std::floor(world.mask->getLastMoveFillRate() * 100.0f)) * SCORE_PER_PERCENTAGE;
            // Has to follow fillRegion(), because the floater is placed by the area that call has
            // just captured.
            spawnFillScore(moveScore);
            if (LevelFlow* flow = world.levelFlow()) flow->increaseScore(moveScore);
            VertexList captured = world.mask->getLastFilledAreaEdges();
            engine::Trace::emit("move_completed", {{"points", pointsJson(handed)}, {"captured", pointsJson(captured)},
                                                   {"move", world.mask->getLastMoveFillRate()},
                                                   {"total", world.mask->getFillRate()}, {"score", moveScore}});
            // The sweep comes before processCompletedMove(), so this move's catches are handled
            // before the flow is told the new total.
            notifyEnemiesGridChange(captured);
            if (LevelFlow* flow = world.levelFlow()) flow->processCompletedMove(world.mask->getFillRate());
            // fillRegion() changes the texture but does not ask for its upload or move the edge
            // lines. Without a chunk effect that is done right away.
            if (bouncyEffectChunk) bouncyEffectChunk->generateFromVertices(captured);
            else world.mask->applyTextureChanges();
        }
        playEffect(COMPLETE_LINE_SFX_ID);
        int movePercent = static_cast<int>(world.mask->getLastMoveFillRate() * 100.0f);
        int totalPercent = static_cast<int>(world.mask->getFillRate() * 100.0f);
        // A boss move does not fill the mask, so the rates read above do not describe it. The
        // shake and the collectible hook get 0 for both percents instead.
        if (isBoss) movePercent = totalPercent = 0;
        if (Shaker::ins) Shaker::ins->Shake(shakeSetups.getSetupForFillRate(movePercent));
        if (hooks.collectibleCheckOnMoveFill) hooks.collectibleCheckOnMoveFill(movePercent, totalPercent);
    }
    // Runs for rejected lines too, so the next touch starts from an empty line with all three
    // drawing flags down.
    linePoints.clear();
    if (playerLine) playerLine->hideStartMarker();
    isValidTouch = hasStartedDrawing = isMoving = false;
}

// Hands the captured polygon to the roster, which calls back with the enemies to kill. The running
// total is then reported once per move, even when nothing was caught.
void GameAreaManager::notifyEnemiesGridChange(const std::vector<Vec2>& filledChunk) {
    roster.sweep(filledChunk, [this](EnemyControllerBase* e) { killEnemy(e); });
    if (hooks.collectibleCheckOnEnemyKilled) hooks.collectibleCheckOnEnemyKilled(enemiesKilledCounter);
}

// Books one catch: the roster first, then the event, the trace, the achievement hook and the
// counters. It does not destroy the enemy or take it off the roster itself. Call it once per
// catch, since the counters move on each call.
void GameAreaManager::killEnemy(EnemyControllerBase* e) {
    if (!e) return;
    roster.recordCatch(*e);
    GlobalGameEvents::OnEnemyKilled(e->enemyID);
    engine::Trace::emit("enemy_killed", {{"id", e->enemyID}});
    if (hooks.reportAchievementStep) hooks.reportAchievementStep("CAPTURED_MOBS");
    // One mob moves from left to captured in both the level and the episode, so each pair keeps
    // its sum.
    --AnalyticsCache::level.mobleft;
    --AnalyticsCache::episode.mobleft;
    ++AnalyticsCache::level.mobcaptured;
    ++AnalyticsCache::episode.mobcaptured;
}

void GameAreaManager::killAllEnemies() { roster.catchAll(); }

bool GameAreaManager::hasKilledAllEnemiesForLevelCompleteCheck() const { return roster.allCaughtForLevelComplete(); }

// Starts a level's set of enemies from its placement data; anything but an array counts as no
// enemies. The counters are set and the old list is emptied even if nothing can be spawned
// afterwards.
void GameAreaManager::spawnEnemies(const nlohmann::json& enemiesData) {
    int n = enemiesData.is_array() ? static_cast<int>(enemiesData.size()) : 0;
    AnalyticsCache::level.mobleft = n;
    // The level count is replaced while the episode count grows: levels with 5 and then 7
    // placements add 12 to the episode.
    AnalyticsCache::episode.mobleft += n;
    enemies.clear();
    if (!enemiesContainer || n == 0) return;
    EnemySpawner* spawner = world.enemySpawner();
    if (!spawner) return;
    for (const auto& placement : enemiesData)
        if (EnemyControllerBase* e = spawner->spawnEnemy(placement, *enemiesContainer, *this)) {
            e->layout = layout;
            // Writing the position back to itself is not idle: it runs the setter again now that
            // the enemy has its layout.
            e->setRectPosition(e->getRectPosition());
            roster.add(*e);
            engine::Trace::emit("enemy_spawned", {{"id", e->enemyID}, {"x", e->getRectPosition().x}, {"y", e->getRectPosition().y}});
        }
}

// Adds a single enemy during play and leaves the list and the mob counters as they are. The result
// is null without a container or a spawner, or when the spawner makes nothing.
EnemyControllerBase* GameAreaManager::spawnEnemy(const std::string& templateName, Vec2 startPos) {
    EnemySpawner* spawner = world.enemySpawner();
    if (!enemiesContainer || !spawner) return nullptr;
    EnemyControllerBase* e = spawner->spawnEnemy(templateName, *enemiesContainer, startPos, *this);
    if (e) {
        e->layout = layout;
        e->setRectPosition(startPos);
        roster.add(*e);
        engine::Trace::emit("enemy_spawned", {{"id", e->enemyID}, {"x", startPos.x}, {"y", startPos.y}});
    }
    return e;
}

CollectibleControllerBase* GameAreaManager::spawnCollectible(const std::string& templateName, Vec2 startPos) {
    EnemySpawner* spawner = world.enemySpawner();
    if (!enemiesContainer || !spawner) return nullptr;
    CollectibleControllerBase* c = spawner->spawnCollectible(templateName, *enemiesContainer, startPos, *this);
    if (c) {
        // The layout goes in before the position, in the same order as for enemies.
        c->layout = layout;
        c->setRectPosition(startPos);
        roster.add(*c);
    }
    return c;
}

void GameAreaManager::removeEnemy(size_t index) { roster.remove(index); }

void GameAreaManager::removeEnemy(EnemyControllerBase* enemy) { roster.remove(enemy); }

// Does nothing once the field is being torn down, so a late call cannot change the roster while it
// is being taken apart.
void GameAreaManager::forgetEnemy(EnemyControllerBase* enemy) {
    if (!tearingDown_) roster.forget(enemy);
}

void GameAreaManager::findObstacles() { roster.collectBlocks(node().scene()); }

// The search has to come first, as the goal icon is taken from the boss it finds. Without a boss
// the icon stays as it was.
void GameAreaManager::refreshBoss() {
    roster.findBoss(node().scene());
    if (currentBoss && hooks.setGoalIcon) hooks.setGoalIcon(currentBoss->goalIconSprite);
}

namespace {
// Picks the node a floater hangs from: the caller's parent, else the flow's pop-up layer, else the
// enemies' container. With none of them there is no floater and the result is null. The position
// is in game-area space and is converted to canvas space here.
ScoreFloater* makeFloater(const GameAreaManager& field, engine::Node* parent, Vec2 position) {
    engine::Node* target = parent;
    // Reads the plain field, not levelFlow(), because a missing flow has a fallback here and must
    // not be reported as a wiring fault.
    if (!target && field.world.flow) target = field.world.flow->popUpLayer();
    if (!target && field.enemiesContainer) target = field.enemiesContainer;
    if (!target) return nullptr;
    ScoreFloater* f = ScoreFloater::spawn(engine::TemplateLibrary::shared(), *target, field.layout.toCanvas(position));
    if (f) f->node().transform().depth = -50.0f; // above the field, the line and the enemies
    return f;
}
} // namespace

// Uses the mask's last captured polygon, so it belongs between one fillRegion() and the next.
void GameAreaManager::spawnFillScore(int moveScore) {
    if (!world.mask) return;
    spawnScore(EdgesUtils::getCenterOfPolygon(world.mask->getLastFilledAreaEdges()), moveScore);
}

void GameAreaManager::spawnScore(Vec2 position, int scoreValue, engine::Node* parent) {
    if (scoreValue <= 0) return;
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initScore(scoreValue, false);
}

void GameAreaManager::spawnHPLostEffect(Vec2 position, int hpLost, engine::Node* parent) {
    // The loss is handed over negated, so 3 lost points arrive as -3. Unlike a score, a value of 0
    // is not filtered out.
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initHP(-hpLost);
}

void GameAreaManager::spawnFloatingTextEffect(Vec2 position, const std::string& txt, engine::Node* parent) {
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initText(txt);
}

// The second half of a boss move, run when the chunk effect is over. It pays the score, then sends
// the chunk's share of the field on as the strength of the hit.
void GameAreaManager::onBossChunkAnimFinished(const std::vector<Vec2>& chunk) {
    if (!world.mask) return;
    float area = GeometryUtility::getAreaOfPolygon(chunk);
    float norm = world.mask->getFullArea() > 0.0f ? area / world.mask->getFullArea() : 0.0f;
    // Pays 100 for each whole percent and at least 10: a share of 0.125 gives 12 * 100 = 1200,
    // while 0.004 rounds down to 0 and gives 10.
    if (LevelFlow* flow = world.levelFlow()) flow->increaseScore(std::max(10, static_cast<int>(std::floor(norm * 100.0f)) * 100));
    shootBossProjectile(EdgesUtils::getCenterOfPolygon(chunk), norm);
}

// With a hook the hit lands when the projectile calls back; without one it lands at once. Both
// ways end in onBossProjectileReached().
void GameAreaManager::shootBossProjectile(Vec2 initialPos, float normMoveArea) {
    if (hooks.shootProjectile) {
        hooks.shootProjectile(initialPos, normMoveArea, [this](float norm) { onBossProjectileReached(norm); });
        return;
    }
    onBossProjectileReached(normMoveArea);
}

void GameAreaManager::onBossProjectileReached(float normMoveArea) {
    // Passes the share of this one hit, whereas an ordinary move passes the total filled so far.
    if (LevelFlow* flow = world.levelFlow()) flow->processCompletedMove(normMoveArea);
}

} // namespace plonk
