/*
 * Runs one level from loading to its end: it reads the level's data, holds play for a start delay,
 * turns completed moves into fill progress or boss damage, and keeps score and lives. start()
 * loads the level before it launches the delay routine; completion goes through
 * handleLevelComplete and every departure through leaveLevel, and both set ended_. Score and lives
 * pass from level to level through LevelLoadingInfoCache, so they must be written there before the
 * scene is loaded again. The field, the UI, the screens, the app and the hooks may each be absent
 * and are tested before use.
 */
#include "level/GameController.h"

#include <cmath>
#include <cstdio>

#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "playfield/EnemyControllerBase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "geometry/FieldSize.h"
#include "playfield/GlobalGameEvents.h"
#include "level/ScoreUtils.h"
#include "playfield/EnemyControllerBase.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"
#include "playfield/PictureReveal.h"
#include "progress/BoostersManager.h"
#include "services/AnalyticsCache.h"

namespace plonk {

void GameController::awake() { instance = this; }

namespace {
/// FNV-1a over the level's outcome: free polygon, cell grid, score and lives. Runs replayed from
/// the same input and seed must give the same value.
uint64_t stateHash(const MaskImage* mask, int score, int lives) {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        // The multiplication after each xor makes the result depend on byte order, so the sequence
        // of polygon, grid, score and lives must stay fixed for hashes to be comparable.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    };
    if (mask) {
        // Vertices enter in list order as raw float bytes, so the same shape listed from another
        // starting vertex gives another hash.
        for (engine::Vec2 v : mask->getUnfilledAreaEdges()) mix(&v, sizeof v);
        const CellStatusGrid& grid = mask->pixelsStatus();
        for (int j = 0; j < grid.height(); ++j) mix(grid.row(j), static_cast<size_t>(grid.width()));
    }
    mix(&score, sizeof score);
    mix(&lives, sizeof lives);
    return h;
}
} // namespace

const MaskImage* GameController::fieldMask() const { return gameAreaManager ? gameAreaManager->world.mask : nullptr; }

void GameController::traceFinalState() const {
    if (!engine::Trace::enabled()) return;
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stateHash(fieldMask(), currentScore, lives)));
    // Living enemies whose centre has left the field: there should never be any.
    int outside = 0, living = 0;
    nlohmann::json outsideIds = nlohmann::json::array();
    if (gameAreaManager)
        for (const EnemyControllerBase* e : gameAreaManager->enemies) {
            if (!e || !e->alive) continue;
            ++living;
            engine::Vec2 p = e->getRectPosition();
            // Written as a negated "inside" test so that a NaN position, which fails every
            // comparison, counts as outside. A centre exactly on the border counts as inside.
            if (!(p.x >= 0.0f && p.x <= GAME_AREA_WIDTH && p.y >= 0.0f && p.y <= GAME_AREA_HEIGHT)) {
                ++outside;
                outsideIds.push_back({e->enemyID, p.x, p.y});
            }
        }
    engine::Trace::emit("level_state", {{"hash", hex}, {"score", currentScore}, {"lives", lives},
                                        {"enemies", living}, {"enemiesOutside", outside}, {"outside", outsideIds}});
}

void GameController::onDestroy() {
    // Both registrations are withdrawn only while they still name this controller, so one that has
    // registered since then keeps its place.
    if (instance == this) instance = nullptr;
    if (BoostersManager::instance && BoostersManager::instance->level() == this) BoostersManager::instance->setLevel(nullptr);
}

bool GameController::isInputEnabled() const { return gameAreaManager && gameAreaManager->inputEnabled; }

void GameController::playEffect(const std::string& name) const {
    if (engine::App* app = engine::App::current()) app->sound().playEffect(name, LevelLoadingInfoCache::sfxVolume());
}

void GameController::start() {
    if (SystemDataManager::instance) SystemDataManager::instance->refreshFrameRate();
    AnalyticsCache::refreshLevelVariables();
    started_ = true;
    ended_ = false;
    if (BoostersManager::instance) BoostersManager::instance->setLevel(this);
    loadLevel();
    node().scene().routines().start(delayedStart(), lifetime());
}

// Play begins by one of two routes: from the end of this routine, or from unpause() when a screen
// was still open as the wait ran out and playPendingAfterScreen_ was left set.
engine::Routine GameController::delayedStart() {
    gamePaused = true;
    startDelayRunning_ = true;
    co_await engine::WaitSeconds{START_DELAY};
    // Cleared before the screen test, because unpause() returns early while it is set and could
    // not start play when that screen closes.
    startDelayRunning_ = false;
    // A pause screen opened during the delay holds the level until it is closed.
    if (modalScreensController && modalScreensController->isScreenShown()) {
        playPendingAfterScreen_ = true;
        co_return;
    }
    beginPlay();
}

// The tutorial check belongs to the first start of play, so an ordinary unpause clears gamePaused
// without coming through here.
void GameController::beginPlay() {
    gamePaused = false;
    if (gameAreaManager) gameAreaManager->checkTutorial();
}

void GameController::unpause() {
    // Closing a screen within the start delay leaves the rest of the delay to run.
    if (startDelayRunning_) return;
    if (playPendingAfterScreen_) {
        // Used once: later pauses in the same level then resume by the plain route below.
        playPendingAfterScreen_ = false;
        beginPlay();
        return;
    }
    gamePaused = false;
}

void GameController::loadLevel() {
    int visualIndex = LevelLoadingInfoCache::episodeIndexToLoad;
    TierLevel tier = LevelLoadingInfoCache::currentTier;
    if (EpisodesManager* episodes = EpisodesManager::instance) {
        currentEpisode = episodes->getEpisode(visualIndex, tier);
        episodes->currentEpisodeVisualIndex = visualIndex;
        episodes->currentEpisodeData = currentEpisode;
    }
    int levelIndex = LevelLoadingInfoCache::currentLevelIndex;
    int levelCount = currentEpisode ? static_cast<int>(currentEpisode->levelsData.size()) : 0;
    // A default entry with a goal of 75 stands in when the episode has no levels. It counts as an
    // episode of one level, so the last-level rule below makes it a boss level.
    if (levelCount == 0) {
        engine::Log::error("No levels for episode " + std::to_string(visualIndex) + " of tier " + tierName(tier));
        currentLevel = LevelDataEntry{};
        currentLevel.goalFillRate = 75;
        levelCount = 1;
        levelIndex = 0;
    } else {
        if (levelIndex < 0 || levelIndex >= levelCount) {
            engine::Log::warning("Level " + std::to_string(levelIndex) + " is not in the episode; playing its first level");
            // The corrected index is also written back to the cache, because
            // levelCompleteSequence() and levelLabel() read it from there.
            levelIndex = LevelLoadingInfoCache::currentLevelIndex = 0;
        }
        currentLevel = currentEpisode->levelsData[static_cast<size_t>(levelIndex)];
    }
    // levelCompleteSequence() compares the level index with this count to tell a level within the
    // episode from its last one.
    LevelLoadingInfoCache::currentEpisodeLevelAmount = levelCount;
    // The last level of every episode is its boss level.
    isBoss = levelIndex + 1 == levelCount;
    // The goal rate doubles as the boss's hit points: a goal of 75 means 75 points to take off.
    currentHp = currentLevel.goalFillRate;

    engine::App* app = engine::App::current();
    if (isBoss) {
        if (uiManager) uiManager->updateBossHpRatio(static_cast<float>(currentLevel.goalFillRate), static_cast<float>(currentLevel.goalFillRate));
        if (app) app->sound().playMusic(bossBGM, true);
    } else {
        if (uiManager) uiManager->updateFillRatio(0.0f, currentLevel.goalFillRate);
        refreshGameTrack();
    }

    if (gameAreaManager) {
        gameAreaManager->setLevelColorGradient(currentLevel.colorGradientData);
        gameAreaManager->setPatternLayer(currentLevel.gridPatternName);
        gameAreaManager->init(currentLevel.playerStartIndex);
        gameAreaManager->spawnEnemies(currentLevel.enemiesData);
        gameAreaManager->findObstacles();
        if (isBoss) gameAreaManager->refreshBoss();
    }
    // Comes after the spawning and refreshBoss(), since the trace takes the boss's id from
    // gameAreaManager->currentBoss and leaves it empty while that is null.
    if (isBoss) traceBossPhase(1);

    // Play continues from the cached totals. This class caches the score only on completion, so
    // restarting an unfinished level drops the points gained in it.
    currentScore = LevelLoadingInfoCache::cachedScore;
    lives = LevelLoadingInfoCache::cachedLivesAmount;
    if (uiManager) {
        uiManager->updateLife(lives);
        uiManager->updateScore(currentScore);
        if (hooks.softCurrency) uiManager->updateSoftCurrency(hooks.softCurrency());
        uiManager->updateLevelIndicator(levelIndex + 1, levelCount, tier);
    }
    LevelLoadingInfoCache::save();
    if (hooks.logGameEvent)
        hooks.logGameEvent(std::to_string(tierNumber(tier)), std::to_string(visualIndex), std::to_string(levelIndex + 1));
    engine::Trace::emit("level_loaded", {{"tier", tierNumber(tier)}, {"episode", visualIndex}, {"level", levelIndex + 1},
                                         {"goal", currentLevel.goalFillRate}, {"boss", isBoss}});
    if (modalScreensController) modalScreensController->showGetReadyScreen(currentLevel.goalFillRate, isBoss);
}

void GameController::refreshGameTrack() {
    engine::App* app = engine::App::current();
    if (!app) return;
    const std::string& playing = app->sound().currentSong();
    // Any other song, such as the boss music, is replaced by one of the two level tracks.
    if (playing == gameBGM1 || playing == gameBGM2) return; // a level track carries on across levels
    app->sound().playMusic(engine::Random::shared().range(0, 2) == 0 ? gameBGM1 : gameBGM2, true);
}

void GameController::increaseScore(int amount) {
    currentScore += amount;
    if (uiManager) uiManager->updateScore(currentScore);
}

// The ratio serves two purposes: on a boss level it is the damage of this move, elsewhere it is
// the fill level to compare with the goal.
void GameController::processCompletedMove(float normFillRatio) {
    ++AnalyticsCache::level.moves;
    ++AnalyticsCache::episode.moves;
    if (isBoss) {
        // A piece that lands once the boss is beaten finds it dying: no damage, no second defeat.
        if (currentHp <= 0) return;
        // Rounded down but at least 1, so even the smallest piece hurts the boss: 0.129 takes 12
        // points and 0.004 takes 1.
        int damage = std::max(1, static_cast<int>(std::floor(normFillRatio * 100.0f)));
        currentHp -= damage;
        if (uiManager) uiManager->updateBossHpRatio(static_cast<float>(currentHp), static_cast<float>(currentLevel.goalFillRate));
        engine::Trace::emit("boss_hit", {{"damage", damage}, {"hp", currentHp}});
        if (currentHp > 0) {
            GlobalGameEvents::OnBossHit(static_cast<float>(damage), static_cast<float>(currentHp));
        } else {
            // Defeat does not complete the level here. The hit points stay at or below zero, and
            // later moves are ignored, until startBossSecondPhase() refills them or
            // bossTriggerLevelComplete() ends the level.
            if (gameAreaManager) {
                gameAreaManager->stopInput();
                gameAreaManager->abandonMove("boss_defeated");
            }
            GlobalGameEvents::OnBossDefeated();
        }
        return;
    }
    if (uiManager) uiManager->updateFillRatio(normFillRatio, currentLevel.goalFillRate);
    // Rounding down means that 74.9 percent does not yet meet a goal of 75.
    bool goalReached = static_cast<int>(std::floor(normFillRatio * 100.0f)) >= currentLevel.goalFillRate;
    if (goalReached || (gameAreaManager && gameAreaManager->hasKilledAllEnemiesForLevelCompleteCheck())) {
        // handleLevelComplete() reads the fill rate from the mask after this call, so clearing the
        // field must leave the mask usable.
        if (gameAreaManager) gameAreaManager->clearOnLevelEnd();
        handleLevelComplete();
    }
}

void GameController::handleLevelComplete() {
    gamePaused = true;
    ended_ = true;
    playEffect(FINISH_LEVEL_SFX_ID);
    const MaskImage* mask = fieldMask();
    // The percentage is truncated, so a fill of 0.875 against a goal of 75 passes 87 - 75 = 12 to
    // the bonus calculation. A boss level counts as 0 percent and passes the negated goal, as the
    // fill rate is not what won it.
    int percent = mask && !isBoss ? static_cast<int>(mask->getFillRate() * 100.0f) : 0;
    int bonus = ScoreUtils::calculateEndLevelBonusScore(percent - currentLevel.goalFillRate);
    increaseScore(bonus);
    // Cached after the bonus has been added, so the next level starts from the full total.
    LevelLoadingInfoCache::cachedScore = currentScore;
    LevelLoadingInfoCache::cachedLivesAmount = lives;
    AnalyticsCache::level.score = currentScore;
    AnalyticsCache::level.clearbonus = bonus;
    AnalyticsCache::level.perc = percent;
    AnalyticsCache::episode.score += currentScore;
    AnalyticsCache::episode.clearbonus += bonus;
    AnalyticsCache::episode.perc += percent;
    if (hooks.logLevelEvent) hooks.logLevelEvent();
    engine::Trace::emit("level_complete", {{"bonus", bonus}, {"score", currentScore}});
    if (pictureReveal) pictureReveal->play();
    node().scene().routines().start(levelCompleteSequence(bonus), lifetime());
}

engine::Routine GameController::levelCompleteSequence(int bonus) {
    co_await engine::WaitSeconds{LEVEL_COMPLETE_DELAY};
    // The static empty map stands in when there is no field, so both screens get a tracker either
    // way.
    static const std::map<std::string, int> none;
    const std::map<std::string, int>& tracker = gameAreaManager ? gameAreaManager->getEnemiesCollectedTracker() : none;
    // With five levels, index 3 is below 4 and shows the level screen, while index 4 goes on to
    // the end of the episode.
    if (LevelLoadingInfoCache::currentLevelIndex < LevelLoadingInfoCache::currentEpisodeLevelAmount - 1) {
        if (modalScreensController) modalScreensController->showLevelCompleteScreen(bonus, tracker);
        co_return;
    }
    int bonus2 = currentEpisode ? currentEpisode->episodeEndBonusScore : 0;
    increaseScore(bonus2);
    // Only the episode bonus is added here, because handleLevelComplete() has already counted the
    // score with the level bonus in it.
    AnalyticsCache::episode.score += bonus2;
    AnalyticsCache::episode.clearbonus += bonus2;
    if (modalScreensController) modalScreensController->showEpisodeCompleteScreen(bonus2, tracker);
    engine::Trace::emit("episode_complete", {{"bonus", bonus2}, {"score", currentScore}});
    if (hooks.reportScore) hooks.reportScore(LevelLoadingInfoCache::episodeIndexToLoad, currentScore, LevelLoadingInfoCache::currentTier);
    // The event hook runs before the episode variables are refreshed, so that it can still report
    // the episode just finished.
    if (hooks.logEpisodeEvent) hooks.logEpisodeEvent();
    AnalyticsCache::refreshEpisodesVariables();
    // A step is taken only when the recorded progress is below this episode's number: progress 3
    // lets episode 4 count, but replaying episode 3 adds nothing.
    if (hooks.achievementProgress && hooks.achievementStep &&
        hooks.achievementProgress("CLEARED_EPISODES") < LevelLoadingInfoCache::episodeIndexToLoad)
        hooks.achievementStep("CLEARED_EPISODES");
}

// Ends a boss level directly, without the goal test in processCompletedMove(), which a boss level
// never reaches.
void GameController::bossTriggerLevelComplete() {
    if (gameAreaManager) {
        gameAreaManager->killAllEnemies();
        gameAreaManager->clearOnLevelEnd();
    }
    handleLevelComplete();
}

void GameController::startBossSecondPhase() {
    if (!isBoss) return;
    // Hit points above zero make processCompletedMove() deal damage again, and startInput() below
    // gives back the input it stopped at the defeat.
    currentHp = currentLevel.goalFillRate;
    if (uiManager) uiManager->updateBossHpRatio(static_cast<float>(currentHp), static_cast<float>(currentHp));
    if (gameAreaManager) {
        gameAreaManager->refreshBoss();
        gameAreaManager->startInput();
    }
    traceBossPhase(2);
}

void GameController::traceBossPhase(int phase) const {
    BossEnemyController* boss = gameAreaManager ? gameAreaManager->currentBoss : nullptr;
    engine::Trace::emit("boss_phase", {{"id", boss ? boss->enemyID : std::string()}, {"phase", phase}});
}

void GameController::loseLife() {
    --lives;
    ++AnalyticsCache::level.liveslost;
    ++AnalyticsCache::episode.liveslost;
    updateLifeUI();
    engine::Trace::emit("life_lost", {{"lives", lives}});
    // The level stays loaded and paused behind the continue screen. onGameContinue() only hides
    // the screens and unpauses, so lives have to be restored by a separate call.
    if (lives <= 0) {
        gamePaused = true;
        if (modalScreensController) modalScreensController->showContinueScreen();
    }
}

void GameController::restoreLife(bool updateUI) {
    if (lives >= MAX_LIVES) return;
    ++lives;
    LevelLoadingInfoCache::cachedLivesAmount = lives;
    // With updateUI false the display keeps the old number until the next updateLifeUI().
    if (updateUI) updateLifeUI();
}

void GameController::restoreAllLives() {
    lives = MAX_LIVES;
    updateLifeUI();
}

void GameController::updateLifeUI() {
    if (uiManager) uiManager->updateLife(lives);
}

void GameController::hideAllModalScreens() {
    if (modalScreensController) modalScreensController->hideAllModalScreens();
}

void GameController::resumeGameFromPause() {
    hideAllModalScreens();
    unpause();
}

void GameController::onGameContinue() {
    hideAllModalScreens();
    unpause();
}

// The shared way out of a level. Event handlers are dropped before the field is cleared, so
// nothing raised by the clearing reaches them, and the time scale is reset because the clock
// belongs to the app and outlives the scene.
void GameController::leaveLevel() {
    ended_ = true;
    GlobalGameEvents::clearAllGameEvents();
    if (gameAreaManager) gameAreaManager->clearOnLevelEnd();
    if (engine::App* app = engine::App::current()) app->clock().setTimeScale(1.0f);
}

// Reports the score and closes the level but loads no scene, so the caller decides where to go
// next.
void GameController::onGameOver() {
    if (hooks.reportScore) hooks.reportScore(LevelLoadingInfoCache::episodeIndexToLoad, currentScore, LevelLoadingInfoCache::currentTier);
    leaveLevel();
    if (hooks.logEpisodeEvent) hooks.logEpisodeEvent();
    AnalyticsCache::refreshEpisodesVariables();
    engine::Trace::emit("game_over", {{"score", currentScore}});
}

void GameController::restartLevel() {
    leaveLevel();
    // The reloaded scene takes its lives from the cache, so without this line a restart would give
    // back the lives lost in this attempt.
    LevelLoadingInfoCache::cachedLivesAmount = lives;
    if (engine::App* app = engine::App::current()) app->scenes().loadScene("GameScene");
}

// Loads the same scene as a restart. The level that comes up depends on the cached
// currentLevelIndex, which this method leaves alone, so it must be advanced elsewhere before the
// new scene's start() runs.
void GameController::moveToNextLevel() {
    leaveLevel();
    if (engine::App* app = engine::App::current()) app->scenes().loadScene("GameScene");
}

void GameController::quitToMainMenu() {
    // Reset and saved before leaving, so the stored progress points to the first level of the
    // episode.
    LevelLoadingInfoCache::currentLevelIndex = 0;
    LevelLoadingInfoCache::save();
    leaveLevel();
    if (engine::App* app = engine::App::current()) {
        app->sound().stopMusic();
        app->scenes().loadScene("MainMenu");
    }
}

void GameController::switchUIElementToModalCanvas(engine::Node& n) {
    // The canvas cannot become its own child, so it is left where it is.
    if (!modalTopOfGame || &n == modalTopOfGame) return;
    engine::WorldTransform before = n.worldTransform();
    n.setParent(*modalTopOfGame);
    engine::WorldTransform parent = modalTopOfGame->worldTransform();
    // Keeps the node where it was on screen: a world x of 300 under a canvas at 100 becomes a
    // local x of 200. Only position is converted, which holds for a canvas without rotation or
    // scaling of its own.
    n.transform().position = before.position - parent.position;
}

std::string GameController::levelLabel() const {
    // The level index counts from 0 and is shown from 1: episode 2 with index 0 reads "2-1".
    return std::to_string(LevelLoadingInfoCache::episodeIndexToLoad) + "-" + std::to_string(LevelLoadingInfoCache::currentLevelIndex + 1);
}

} // namespace plonk
