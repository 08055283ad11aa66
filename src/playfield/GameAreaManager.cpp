#include "playfield/GameAreaManager.h"

#include <algorithm>
#include <cmath>

#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "enemies/BlockObstacleController.h"
#include "enemies/EntitiesFactory.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Trace.h"
#include "geometry/EdgesUtils.h"
#include "geometry/GeometryUtility.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/BouncyChunk.h"
#include "playfield/GridLayer.h"
#include "playfield/HurtOverlay.h"
#include "playfield/LevelColourGradient.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/ScoreFloater.h"
#include "playfield/Shaker.h"
#include "playfield/TouchStatusMarker.h"
#include "playfield/UiTouchControl.h"
#include "progress/UserSaveData.h"
#include "services/AnalyticsCache.h"

namespace plonk {

using engine::Vec2;

namespace {

float globalDeltaTime() {
    if (SystemDataManager::instance) return SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Global);
    return engine::FrameClock::current().deltaTime();
}

float globalValue(const char* key, float fallback) {
    if (!SystemDataManager::instance) return fallback;
    return SystemDataManager::instance->getGlobalValue(key);
}

nlohmann::json pointsJson(const std::vector<Vec2>& points) {
    nlohmann::json a = nlohmann::json::array();
    for (Vec2 p : points) a.push_back({p.x, p.y});
    return a;
}

void setMusicPitch(float pitch) {
    if (engine::App* app = engine::App::current()) app->sound().setMusicPitch(pitch);
}

} // namespace

void GameAreaManager::awake() { linePoints.reserve(1024); }

void GameAreaManager::onDestroy() {
    tearingDown_ = true;
    removeTouchEventHandlers();
}

void GameAreaManager::playEffect(const std::string& name) const {
    if (engine::App* app = engine::App::current()) app->sound().playEffect(name, LevelLoadingInfoCache::sfxVolume());
}

void GameAreaManager::showNode(engine::Node* n, bool shown) const {
    if (!n || n->activeSelf() == shown) return;
    n->setActive(shown);
    bool tutorial = false;
    for (const engine::Node* t : {tutorialOverlay, tutorialOverlayHero, tutorialOverlayBoss, tutorialBooster1, tutorialBooster2, tutorialBooster3})
        tutorial |= t == n;
    if (tutorial) engine::Trace::emit(shown ? "screen_shown" : "screen_closed", {{"screen", "Tutorial"}, {"box", n->name()}});
}

Vec2 GameAreaManager::snap(Vec2 p) const { return EdgesUtils::convertPointToThresholdPoint(p, gridCellSize); }

Vec2 GameAreaManager::touchToGameArea(Vec2 canvasPos) const {
    return maskImage ? maskImage->screenToLocalGameAreaPosition(canvasPos) : layout.toGameArea(canvasPos);
}

void GameAreaManager::traceCancel(const char* reason) const { engine::Trace::emit("move_cancelled", {{"reason", reason}}); }

// ---------------------------------------------------------------------------------------------
// Level set-up

void GameAreaManager::setLevelColorGradient(const nlohmann::json& gradientData) {
    if (maskImage) maskImage->setLevelColorGradient(levelColourGradientFromJson(gradientData));
}

void GameAreaManager::setPatternLayer(const std::string& patternName) {
    // The pattern archive comes with level select; until then no level shows a pattern.
    static const std::map<std::string, PatternEntry> noPatterns;
    if (gridPatternsLayer) plonk::setPatternLayer(*gridPatternsLayer, noPatterns, patternName);
}

void GameAreaManager::init(int playerStartIndex) {
    linePoints.clear();
    linePoints.reserve(1024);
    enemiesCollectedTracker.clear();
    gridCellSize = LevelLoadingInfoCache::selectedGridCellSize;
    freeStyleSwipeLineThreshold = truncateToInt(globalValue("freeStyleSwipeLineThreshold", 1.0f));
    int playerLevel = UserSaveData::getPref(SaveDataIDs::PLAYER_ID);
    if (maskImage) {
        maskImage->placement = {layout.lowerLeft, {layout.scale, -layout.scale}};
        if (SystemDataManager::instance) maskImage->colourBuffers = SystemDataManager::instance->colourBuffers();
        maskImage->init(gridCellSize);
    }

    const nlohmann::json* player = SystemDataManager::instance ? SystemDataManager::instance->getPlayerData(playerLevel) : nullptr;
    std::string prefabId = CharacterCursorController::DEFAULT_PREFAB_ID;
    float speed = 10.0f;
    if (player) {
        if (const auto* id = jsonMember(*player, "prefabId"); id && id->is_string()) prefabId = id->get<std::string>();
        speed = jsonMemberFloat(*player, "movementSpeed").value_or(10.0f);
    }
    if (!(speed >= MIN_MOVEMENT_SPEED && speed <= MAX_MOVEMENT_SPEED)) {
        float bounded = std::isnan(speed) ? 10.0f : std::clamp(speed, MIN_MOVEMENT_SPEED, MAX_MOVEMENT_SPEED);
        engine::Log::warning("Data/player_setup: movementSpeed " + std::to_string(speed) + " of player level " +
                             std::to_string(playerLevel) + " is outside " + std::to_string(MIN_MOVEMENT_SPEED) + ".." +
                             std::to_string(MAX_MOVEMENT_SPEED) + "; using " + std::to_string(bounded));
        speed = bounded;
    }
    // The start table halves the field's sides, and half of 1350 lies on no even grid: snapped
    // like a touch, so that every line starts, and therefore ends, on a grid point of the border.
    Vec2 start = snap(maskImage ? EdgesUtils::getPositionFromStartEdgeIndex(playerStartIndex, maskImage->textureWidth(), maskImage->textureHeight())
                                : EdgesUtils::getPositionFromStartEdgeIndex(playerStartIndex));
    if (playerLine) playerLine->init(controlsScheme, prefabId, static_cast<float>(gridCellSize), start);

    isBoss = level && level->isBossLevel();
    if (bouncyEffectChunk && maskImage) {
        if (SystemDataManager::instance) bouncyEffectChunk->colourBuffers = SystemDataManager::instance->colourBuffers();
        if (!bouncyEffectChunk->colourBuffers) bouncyEffectChunk->colourBuffers = maskImage->colourBuffers;
        bouncyEffectChunk->setup(maskImage->textureWidth(), maskImage->textureHeight(), isBoss);
    }

    // cs / tick = 5 x speed / base tick texels per second, whatever the cell size.
    playerUpdateTick = speed > 0.0f ? playerBaseUpdateTick * (static_cast<float>(gridCellSize) / 50.0f) * (10.0f / speed) : 1000.0f;

    if (hooks.initialiseBoosterBars) hooks.initialiseBoosterBars();
    addTouchEventHandlers();
    inputEnabled = true;

    for (engine::Node* n : {tutorialOverlay, tutorialOverlayHero, tutorialOverlayBoss, tutorialBooster1, tutorialBooster2, tutorialBooster3})
        showNode(n, false);
    isShowingInitialTutorial = isShowingBoosterTutorial = isShowingHeroTutorial = isShowingBossTutorial = false;
    setMusicPitch(1.0f);
}

void GameAreaManager::addTouchEventHandlers() {
    if (!touchControl) return;
    removeTouchEventHandlers();
    if (controlsScheme == ControlsSchemeType::Crossy) {
        swipeHandle_ = touchControl->mOnSwipe.add([this](SWIPE_DIRECTION d, int changes) { onSwipe(d, changes); });
    } else {
        downHandle_ = touchControl->mOnPointerDown.add([this](int id, Vec2 p) { onTouchStart(id, p); });
        upHandle_ = touchControl->mOnPointerUp.add([this](int id, Vec2 p) { onTouchStop(id, p); });
        dragHandle_ = touchControl->mOnDrag.add([this](int id, Vec2 p) { onTouchDrag(id, p); });
    }
}

void GameAreaManager::removeTouchEventHandlers() {
    if (!touchControl) return;
    if (swipeHandle_) touchControl->mOnSwipe.remove(swipeHandle_);
    if (downHandle_) touchControl->mOnPointerDown.remove(downHandle_);
    if (upHandle_) touchControl->mOnPointerUp.remove(upHandle_);
    if (dragHandle_) touchControl->mOnDrag.remove(dragHandle_);
    swipeHandle_ = downHandle_ = upHandle_ = dragHandle_ = 0;
}

void GameAreaManager::startInput() {
    addTouchEventHandlers();
    inputEnabled = true;
}

void GameAreaManager::stopInput() {
    removeTouchEventHandlers();
    inputEnabled = false;
}

void GameAreaManager::clearOnLevelEnd() {
    removeTouchEventHandlers();
    inputEnabled = false;
    if (hooks.resetBoosters) hooks.resetBoosters();
    setMusicPitch(1.0f);
}

void GameAreaManager::checkTutorial() {
    if (LevelLoadingInfoCache::currentTier != TierLevel::Regular || LevelLoadingInfoCache::episodeIndexToLoad != 1) return;
    auto seen = [](const char* key) { return UserSaveData::getPref(key) == 1; };
    auto owned = [this](BoosterType b) { return hooks.boostersOwned ? hooks.boostersOwned(b) : UserSaveData::getAmountForBooster(b); };
    auto boosterTutorial = [&](const char* key, BoosterType b, engine::Node* overlay) {
        // A booster tutorial holds play until that booster is used; without its box (and the
        // booster bar it points at) nothing could end it, so it waits for a scene that has one.
        if (!overlay || seen(key)) return;
        UserSaveData::setPref(key, 1);
        if (owned(b) > 0) {
            showNode(overlay, true);
            isShowingBoosterTutorial = true;
        }
    };
    switch (LevelLoadingInfoCache::currentLevelIndex) {
    case 0:
        if (!seen(SaveDataIDs::SEEN_TUTORIAL)) {
            UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
            showNode(tutorialOverlayHero, true);
            isShowingHeroTutorial = true;
        }
        break;
    case 3: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3, BoosterType::SlowdownEnemies, tutorialBooster3); break;
    case 5: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_2, BoosterType::Invulnerability, tutorialBooster2); break;
    case 7: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_1, BoosterType::FreeStyleSwipe, tutorialBooster1); break;
    default:
        if (isBoss && !seen(SaveDataIDs::SEEN_TUTORIAL_BOSS)) {
            UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL_BOSS, 1);
            showNode(tutorialOverlayBoss, true);
            isShowingBossTutorial = true;
        }
        break;
    }
}

void GameAreaManager::switchControls(ControlsSchemeType scheme) {
    removeTouchEventHandlers();
    inputEnabled = false;
    freeStyleSwipeLineThreshold = truncateToInt(globalValue("freeStyleSwipeLineThreshold", 1.0f));
    controlsScheme = scheme;
    isValidTouch = hasStartedDrawing = isMoving = false;
    currentSwipeDir = SwipeControl::SD_TOUCH;
    cancelMove(false);
    if (playerLine) {
        playerLine->switchToControl(scheme);
        playerLine->updateInvulnerabilityToggle();
    }
    if (touchStatusMarker) touchStatusMarker->hide();
    addTouchEventHandlers();
    inputEnabled = true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void GameAreaManager::update() {
    ++framesSinceLastDirectionChange;
    if (levelPaused()) return;
    float dt = globalDeltaTime();

    slowdownTimer += dt;
    if (isSlowedDown && slowdownTimer >= currentPlayerUpdateTickSlowdownDuration) {
        isSlowedDown = false;
        slowdownTimer = 0.0f;
        playerUpdateTickSlowdownFactor = 0.0f;
    }

    // The activate key (return, space, the gamepad's A) passes the box as a tap does.
    const engine::Input& in = engine::Input::current();
    if (isShowingHeroTutorial && (in.pointerWentUp() || in.activatePressed())) {
        showNode(tutorialOverlayHero, false);
        showNode(tutorialOverlay, true);
        isShowingHeroTutorial = false;
        isShowingInitialTutorial = true;
    }

    if (hooks.collectibleUpdate) hooks.collectibleUpdate(dt);

    bool invulnerable = hooks.isBoosterActive && hooks.isBoosterActive(BoosterType::Invulnerability);
    bool drawingScheme = controlsScheme == ControlsSchemeType::Crossy || isValidTouch;
    if (drawingScheme && hasStartedDrawing && !invulnerable && !(playerLine && playerLine->isRollingBack)) checkEnemyContact();

    if (dt > 0.0f && controlsScheme == ControlsSchemeType::Crossy) updatePlayerLine(dt);

    moveEnemies();

    if (engine::Input::current().backPressed() && !isShowingHeroTutorial && hooks.showPauseScreen) hooks.showPauseScreen();
}

std::vector<EnemyControllerBase*> GameAreaManager::checkCollisionEnemies() {
    std::vector<EnemyControllerBase*> hit;
    for (EnemyControllerBase* e : enemies)
        if (e && e->alive && e->checkCollisionPlayer(linePoints)) hit.push_back(e);
    return hit;
}

void GameAreaManager::checkEnemyContact() {
    for (EnemyControllerBase* e : checkCollisionEnemies()) {
        if (e->shouldStopPlayer) continue;
        if (e->shouldSlowDownPlayer) {
            // A slowing enemy never damages; it cannot slow again within a second of the last.
            if (!isSlowedDown && slowdownTimer > 1.0f) {
                playerUpdateTickSlowdownFactor = e->slowdownFactor;
                currentPlayerUpdateTickSlowdownDuration = e->slowdownDuration;
                isSlowedDown = true;
                slowdownTimer = 0.0f;
                engine::Trace::emit("enemy_hit_line", {{"id", e->enemyID}, {"effect", "slow"}});
                e->handleEnemyHit();
            }
            continue;
        }
        if (!e->shouldDamagePlayerWhenHit) continue;
        isValidTouch = hasStartedDrawing = isMoving = isSlowedDown = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
        slowdownTimer = 0.0f;
        playerUpdateTickSlowdownFactor = 0.0f;
        if (Shaker::ins) Shaker::ins->Shake(50.0f, 10.0f, 0.3f, 0.0f);
        cancelMove(true);
        engine::Trace::emit("enemy_hit_line", {{"id", e->enemyID}, {"effect", "damage"}});
        traceCancel("enemy");
        if (playerLine) playerLine->onEnemyHit();
        e->handleEnemyHit();
        if (e->shouldReducePlayerLife) {
            if (level) level->loseLife();
            playEffect(TAKE_DAMAGE_SFX_ID);
            if (hurtOverlay) hurtOverlay->show();
        }
    }
}

void GameAreaManager::updatePlayerLine(float deltaTime) {
    playerUpdateTimer += deltaTime;
    float tick = playerUpdateTick;
    if (isSlowedDown && playerUpdateTickSlowdownFactor != 0.0f) {
        if (playerUpdateTickSlowdownFactor < 1.0f) {
            tick = tick / (1.0f - playerUpdateTickSlowdownFactor);
        } else {
            // A factor of 1 or more freezes the character until the slow-down ends.
            playerUpdateTimer = 0.0f;
            updatePlayerCursorAnimation();
            return;
        }
    }
    if (tick < 100.0f) {
        int stepsThisFrame = 0;
        while (playerUpdateTimer >= tick) {
            if (++stepsThisFrame > MAX_STEPS_PER_FRAME) {
                playerUpdateTimer = 0.0f;
                break;
            }
            playerUpdateTimer -= tick;
            if (isMoving && hasStartedDrawing) {
                if (!linePoints.empty()) {
                    Vec2 next = getNextMovementPosition(linePoints.back());
                    for (BlockObstacleController* block : blockObstacles) {
                        if (!block || !block->alive || !block->checkCollisionWithPlayerTip(next)) continue;
                        if (!block->shouldRejectPlayerLine) {
                            currentSwipeDir = SwipeControl::SD_TOUCH;
                            updatePlayerCursorAnimation();
                            return;
                        }
                        // A rejecting block turns the line back; the next step lands on the
                        // previous point and the self-crossing rule shortens the line.
                        currentSwipeDir = getOppositeSwipeDir(currentSwipeDir);
                    }
                }
                updatePlayerMovingDrawing();
            } else if (!isMoving && !hasStartedDrawing) {
                updatePlayerNotMovingNotDrawing();
            }
        }
    }
    updatePlayerCursorAnimation();
}

Vec2 GameAreaManager::getNextMovementPosition(Vec2 p) const {
    float cs = static_cast<float>(gridCellSize);
    switch (currentSwipeDir) {
    case SwipeControl::SD_UP: return {p.x, p.y + cs};
    case SwipeControl::SD_DOWN: return {p.x, p.y - cs};
    case SwipeControl::SD_LEFT: return {p.x - cs, p.y};
    case SwipeControl::SD_RIGHT: return {p.x + cs, p.y};
    default: return p;
    }
}

GameAreaManager::SWIPE_DIRECTION GameAreaManager::getOppositeSwipeDir(SWIPE_DIRECTION dir) {
    switch (dir) {
    case SwipeControl::SD_UP: return SwipeControl::SD_DOWN;
    case SwipeControl::SD_DOWN: return SwipeControl::SD_UP;
    case SwipeControl::SD_LEFT: return SwipeControl::SD_RIGHT;
    case SwipeControl::SD_RIGHT: return SwipeControl::SD_LEFT;
    default: return SwipeControl::SD_TOUCH;
    }
}

void GameAreaManager::onSwipe(SWIPE_DIRECTION direction, int) {
    if (levelPaused() || isShowingBoosterTutorial || isShowingHeroTutorial) return;
    if (isShowingInitialTutorial || isShowingBossTutorial) {
        if (direction != SwipeControl::SD_UP) return;
        showNode(tutorialOverlay, false);
        showNode(tutorialOverlayBoss, false);
        isShowingInitialTutorial = isShowingBossTutorial = false;
    } else if (direction == SwipeControl::SD_TOUCH) {
        currentSwipeDir = SwipeControl::SD_TOUCH;
        return;
    }
    if (direction == currentSwipeDir) return;
    currentSwipeDir = direction;
    framesSinceLastDirectionChange = 0;
    playEffect(linePoints.size() > 1 ? CHANGE_DIRECTION_SFX_ID : START_MOVE_SFX_ID);
}

void GameAreaManager::updatePlayerNotMovingNotDrawing() {
    if (currentSwipeDir == SwipeControl::SD_TOUCH || !maskImage || !playerLine) return;
    Vec2 cur = playerLine->getStartPointPos();
    Vec2 next = getNextMovementPosition(cur);
    bool onOuter = maskImage->isGamePointOnEdgeGameArea(next);
    bool onBorder = onOuter || maskImage->isGamePointOnEdgeFilledArea(next);
    bool inFree = maskImage->isGamePointInsideUnfilledArea(next);
    auto stop = [this] {
        isMoving = hasStartedDrawing = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
    };
    if (onBorder && (inFree || !onOuter)) {
        if (EdgesUtils::findNextVertexIndexForPointOnEdge(maskImage->getUnfilledAreaEdges(), next, false) != -1) {
            playerLine->setStartPointPos(next, false);
            return;
        }
        stop();
        return;
    }
    if (maskImage->isGamePointInsideGameArea(next) && !maskImage->isGamePointInsideFilledArea(next)) {
        if (!inFree) return;
        for (BlockObstacleController* block : blockObstacles) {
            if (block && block->alive && block->checkCollisionWithPlayerTip(next)) {
                currentSwipeDir = SwipeControl::SD_TOUCH;
                return;
            }
        }
        // A line starts only within two frames of the swipe that points into the free area, so a
        // character walking along the border stops at an opening instead of turning into it.
        if (framesSinceLastDirectionChange > 2) {
            currentSwipeDir = SwipeControl::SD_TOUCH;
            return;
        }
        isMoving = hasStartedDrawing = true;
        linePoints.push_back(cur);
        linePoints.push_back(next);
        lineTip = next;
        playerLine->setPoints(linePoints);
        GlobalGameEvents::DispatchOnMoveStarted(cur);
        engine::Trace::emit("move_started", {{"x", cur.x}, {"y", cur.y}});
        return;
    }
    stop();
}

void GameAreaManager::updatePlayerMovingDrawing() {
    if (currentSwipeDir == SwipeControl::SD_TOUCH || linePoints.empty() || !maskImage) return;
    Vec2 next = getNextMovementPosition(linePoints.back());
    bool onBorder = maskImage->isGamePointOnEdgeGameArea(next) || maskImage->isGamePointOnEdgeFilledArea(next);
    bool blocked = !maskImage->isGamePointInsideGameArea(next) || maskImage->isGamePointInsideFilledArea(next);
    bool inFree = maskImage->isGamePointInsideUnfilledArea(next);
    if (onBorder) {
        if (playerLine) playerLine->setStartPointPos(next, true);
        linePoints.push_back(next);
        finaliseDrawing();
        isMoving = hasStartedDrawing = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
        if (playerLine) playerLine->setPoints(linePoints);
    } else if (blocked) {
        isMoving = hasStartedDrawing = false;
    } else if (inFree) {
        linePoints.push_back(next);
        lineTip = next;
        if (playerLine) playerLine->setPoints(linePoints);
        if (checkCollidePointsBased()) {
            linePoints = cutLineUntilPoint(linePoints);
            lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            updateMoveDirection();
        }
    }
}

bool GameAreaManager::checkCollidePointsBased() const {
    size_t n = linePoints.size();
    if (n <= 2) return false;
    for (size_t i = 0; i + 2 < n; ++i)
        if (linePoints[i] == linePoints[n - 1]) return true;
    return false;
}

std::vector<Vec2> GameAreaManager::cutLineUntilPoint(const std::vector<Vec2>& line) {
    for (size_t i = 0; i < line.size(); ++i)
        for (size_t j = 0; j < line.size(); ++j)
            if (j != i && line[j] == line[i]) return std::vector<Vec2>(line.begin(), line.begin() + static_cast<long>(i) + 1);
    return line;
}

void GameAreaManager::updateMoveDirection() {
    if (linePoints.size() < 2) currentMoveDirection = MoveDirection::None;
    else if (linePoints[linePoints.size() - 1].x == linePoints[linePoints.size() - 2].x) currentMoveDirection = MoveDirection::Vertical;
    else currentMoveDirection = MoveDirection::Horizontal;
}

void GameAreaManager::updatePlayerCursorAnimation() {
    if (!playerLine) return;
    CursorAnimState state = CursorAnimState::Idle;
    if (currentSwipeDir != SwipeControl::SD_TOUCH && hasStartedDrawing)
        state = isSlowedDown ? CursorAnimState::Scared : CursorAnimState::Moving;
    playerLine->updateCursorAnimation(state, currentSwipeDir);
}

void GameAreaManager::cancelMove(bool shouldRollback) {
    linePoints.clear();
    if (playerLine) {
        if (shouldRollback) playerLine->onTouchReleased();
        else playerLine->disappearImmediate();
    }
    isValidTouch = hasStartedDrawing = false;
    currentMoveDirection = MoveDirection::None;
}

void GameAreaManager::abandonMove(const char* reason) {
    if (hasStartedDrawing) {
        cancelMove(true);
        traceCancel(reason);
    }
    isValidTouch = hasStartedDrawing = isMoving = false;
    currentSwipeDir = SwipeControl::SD_TOUCH;
}

void GameAreaManager::moveEnemies() {
    // Backwards, by index: enemies may remove themselves or add new ones (not moved this frame).
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e) continue;
        if (e->alive) {
            if (e->canMove()) e->move();
        } else if (e->shouldRespawn) {
            e->onRespawnLoading();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Free-style drawing

bool GameAreaManager::isValidTouchStartPoint(Vec2 p) const {
    if (!maskImage) return false;
    if (!maskImage->isGamePointInsideGameArea(p)) return true;
    return maskImage->isGamePointInsideFilledArea(p);
}

void GameAreaManager::onTouchStart(int, Vec2 vPos) {
    Vec2 p = snap(touchToGameArea(vPos));
    hasStartedDrawing = false;
    linePoints.clear();
    if (playerLine) playerLine->clearLine();
    isValidTouch = isValidTouchStartPoint(p);
    if (touchStatusMarker) touchStatusMarker->show(isValidTouch, p);
}

void GameAreaManager::onTouchDrag(int, Vec2 vPos) {
    if (!maskImage) return;
    Vec2 p = touchToGameArea(vPos);
    if (!isValidTouch) {
        Vec2 q = snap(p);
        isValidTouch = isValidTouchStartPoint(q);
        currentMoveDirection = MoveDirection::None;
        if (touchStatusMarker) touchStatusMarker->show(isValidTouch, q);
        return;
    }
    Vec2 v = snap(p);
    if (!hasStartedDrawing) {
        if (maskImage->isGamePointOnEdgeGameArea(v) || maskImage->isGamePointOnEdgeFilledArea(v)) {
            linePoints.push_back(v);
            hasStartedDrawing = true;
            lineTip = v;
            currentMoveDirection = MoveDirection::None;
            if (touchStatusMarker) touchStatusMarker->hide();
        } else if (maskImage->isGamePointInsideUnfilledArea(v)) {
            // The finger jumped past the border: start from the nearest border point.
            Vec2 s = maskImage->getClosestEdgePosFromFilledPos(v);
            linePoints.push_back(s);
            hasStartedDrawing = true;
            lineTip = s;
            MovePointsInterpolationResult r = getNewPoints(v);
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            playEffect(DRAW_LINE_SFX_ID);
            GlobalGameEvents::DispatchOnMoveStarted(s);
            engine::Trace::emit("move_started", {{"x", s.x}, {"y", s.y}});
            if (playerLine) playerLine->startLine();
            updateMoveDirection();
            if (touchStatusMarker) touchStatusMarker->hide();
        } else if (touchStatusMarker) {
            touchStatusMarker->show(true, v);
        }
    } else if (!(v == lineTip)) {
        MovePointsInterpolationResult r = getNewPoints(v);
        switch (r.resultType) {
        case ResultType::Normal:
            if (linePoints.size() == 1) {
                playEffect(DRAW_LINE_SFX_ID);
                if (playerLine) playerLine->startLine();
                GlobalGameEvents::DispatchOnMoveStarted(linePoints.front());
                engine::Trace::emit("move_started", {{"x", linePoints.front().x}, {"y", linePoints.front().y}});
            }
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            if (!linePoints.empty()) lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            updateMoveDirection();
            if (checkCollidePointsBased()) {
                linePoints = cutLineUntilPoint(linePoints);
                lineTip = linePoints.back();
                if (playerLine) playerLine->setPoints(linePoints);
                updateMoveDirection();
            }
            return;
        case ResultType::Outside:
            cancelMove(true);
            traceCancel("outside");
            break;
        case ResultType::Edge:
            if (linePoints.size() <= 2) {
                // Sliding along the border: restart from the border point reached.
                Vec2 e = r.pointsToAdd.empty() ? v : r.pointsToAdd.back();
                cancelMove(true);
                linePoints = {e};
                lineTip = e;
                if (playerLine) playerLine->setPoints(linePoints);
                isValidTouch = hasStartedDrawing = true;
                currentMoveDirection = MoveDirection::None;
                return;
            }
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            lineTip = linePoints.back();
            if (playerLine) {
                playerLine->setPoints(linePoints);
                playerLine->setStartPointPos(lineTip, false);
            }
            updateMoveDirection();
            finaliseDrawing();
            break;
        case ResultType::Empty: return;
        }
    }
    if (playerLine) playerLine->setPoints(linePoints);
}

void GameAreaManager::onTouchStop(int, Vec2) {
    if (isValidTouch && hasStartedDrawing && !linePoints.empty()) {
        if (linePoints.size() > 1) playEffect(ABORT_LINE_SFX_ID);
        cancelMove(true);
        traceCancel("released");
    }
    if (touchStatusMarker) touchStatusMarker->hide();
}

MovePointsInterpolationResult GameAreaManager::getNewPoints(Vec2 gameAreaTouchPos) const {
    MovePointsInterpolationResult result;
    const float cs = static_cast<float>(gridCellSize);
    Vec2 t = snap(gameAreaTouchPos);
    if (static_cast<int>(Vec2::distance(t, lineTip)) < gridCellSize) {
        result.resultType = ResultType::Empty;
        return result;
    }
    int nx = static_cast<int>(std::fabs((lineTip.x - t.x) / cs));
    int ny = static_cast<int>(std::fabs((lineTip.y - t.y) / cs));
    float sx = lineTip.x > t.x ? -1.0f : 1.0f;
    float sy = lineTip.y > t.y ? -1.0f : 1.0f;
    Vec2 at = lineTip;
    // Each visited point is added before its test: a border point ends the walk with Edge, a
    // point outside the free area ends it with Outside and no points.
    auto visit = [&](Vec2 p) -> bool {
        result.pointsToAdd.push_back(p);
        if (maskImage->isGamePointOnEdgeGameArea(p) || maskImage->isGamePointOnEdgeFilledArea(p)) {
            result.resultType = ResultType::Edge;
            return false;
        }
        if (!maskImage->isGamePointInsideGameArea(p) || maskImage->isGamePointInsideFilledArea(p)) {
            result.resultType = ResultType::Outside;
            result.pointsToAdd.clear();
            return false;
        }
        return true;
    };
    if (!(currentMoveDirection == MoveDirection::Vertical && nx <= freeStyleSwipeLineThreshold)) {
        for (int i = 1; i <= nx; ++i) {
            at.x += sx * cs;
            if (!visit(at)) return result;
        }
    }
    if (currentMoveDirection == MoveDirection::Horizontal && ny <= freeStyleSwipeLineThreshold) {
        result.resultType = ResultType::Normal;
        return result;
    }
    for (int i = 1; i <= ny; ++i) {
        at.y += sy * cs;
        if (!visit(at)) return result;
    }
    result.resultType = ResultType::Normal;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Boosters

void GameAreaManager::onBoosterActivated(BoosterType b) {
    if (isShowingBoosterTutorial) {
        for (engine::Node* n : {tutorialBooster1, tutorialBooster2, tutorialBooster3}) showNode(n, false);
        isShowingBoosterTutorial = false;
    }
    switch (b) {
    case BoosterType::SlowdownEnemies:
        if (SystemDataManager::instance)
            SystemDataManager::instance->setSlowdownFactor(hooks.boosterParameter ? hooks.boosterParameter(b, "slowDownFactor") : 1.0f);
        showNode(slowDownOverlay, true);
        setMusicPitch(0.8f);
        break;
    case BoosterType::Invulnerability:
        if (playerLine) playerLine->updateInvulnerabilityToggle();
        showNode(invulnerabilityOverlay, true);
        break;
    case BoosterType::FreeStyleSwipe:
        switchControls(ControlsSchemeType::Swipe);
        showNode(freeSwipeOverlay, true);
        if (playerLine) playerLine->updateCursorAnimation(CursorAnimState::Idle, SwipeControl::SD_TOUCH);
        break;
    }
}

void GameAreaManager::onIntroAnimationComplete() {
    if (level) level->setGamePaused(false);
}

void GameAreaManager::onBoosterRunningOutOfTime(BoosterType b) {
    if (b == BoosterType::Invulnerability && playerLine) playerLine->setInvulnerabilityRunningOut();
}

void GameAreaManager::onBoosterDeactivated(BoosterType b) {
    switch (b) {
    case BoosterType::SlowdownEnemies:
        if (SystemDataManager::instance) SystemDataManager::instance->setSlowdownFactor(1.0f);
        showNode(slowDownOverlay, false);
        setMusicPitch(1.0f);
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
    if (linePoints.size() >= 4 && maskImage) {
        GlobalGameEvents::OnSuccessfulMoveFillStarted();
        std::vector<Vec2> handed = linePoints;
        int moveScore = 0;
        if (isBoss) {
            VertexList chunk = maskImage->getSmallestAreaOfFill(linePoints);
            if (bouncyEffectChunk)
                bouncyEffectChunk->generateFromVertices(chunk, [this](const VertexList& c) { onBossChunkAnimFinished(c); });
            notifyEnemiesGridChange(chunk);
            engine::Trace::emit("move_completed", {{"points", pointsJson(handed)}, {"captured", pointsJson(chunk)},
                                                   {"move", 0.0}, {"total", 0.0}, {"score", 0}});
        } else {
            maskImage->fillRegion(linePoints);
            moveScore = static_cast<int>(std::floor(maskImage->getLastMoveFillRate() * 100.0f)) * SCORE_PER_PERCENTAGE;
            spawnFillScore(moveScore);
            if (level) level->increaseScore(moveScore);
            VertexList captured = maskImage->getLastFilledAreaEdges();
            engine::Trace::emit("move_completed", {{"points", pointsJson(handed)}, {"captured", pointsJson(captured)},
                                                   {"move", maskImage->getLastMoveFillRate()},
                                                   {"total", maskImage->getFillRate()}, {"score", moveScore}});
            notifyEnemiesGridChange(captured);
            if (level) level->processCompletedMove(maskImage->getFillRate());
            if (bouncyEffectChunk) bouncyEffectChunk->generateFromVertices(captured);
            else maskImage->applyTextureChanges();
        }
        playEffect(COMPLETE_LINE_SFX_ID);
        int movePercent = static_cast<int>(maskImage->getLastMoveFillRate() * 100.0f);
        int totalPercent = static_cast<int>(maskImage->getFillRate() * 100.0f);
        if (isBoss) movePercent = totalPercent = 0;
        if (Shaker::ins) Shaker::ins->Shake(shakeSetups.getSetupForFillRate(movePercent));
        if (hooks.collectibleCheckOnMoveFill) hooks.collectibleCheckOnMoveFill(movePercent, totalPercent);
    }
    linePoints.clear();
    if (playerLine) playerLine->hideStartMarker();
    isValidTouch = hasStartedDrawing = isMoving = false;
}

void GameAreaManager::notifyEnemiesGridChange(const std::vector<Vec2>& filledChunk) {
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e || !e->alive) continue;
        if (e->canBeKilled && e->checkEnemyShouldBeKilled(filledChunk)) killEnemy(e);
        else e->handleGridChange();
    }
    if (hooks.collectibleCheckOnEnemyKilled) hooks.collectibleCheckOnEnemyKilled(enemiesKilledCounter);
}

void GameAreaManager::killEnemy(EnemyControllerBase* e) {
    if (!e) return;
    if (!e->shouldRespawn) removeEnemy(e);
    e->handleDeath();
    if (!e->ignoreForLevelCompleteTracker) ++enemiesCollectedTracker[e->enemyID];
    ++enemiesKilledCounter;
    GlobalGameEvents::OnEnemyKilled(e->enemyID);
    engine::Trace::emit("enemy_killed", {{"id", e->enemyID}});
    if (hooks.reportAchievementStep) hooks.reportAchievementStep("CAPTURED_MOBS");
    --AnalyticsCache::level.mobleft;
    --AnalyticsCache::episode.mobleft;
    ++AnalyticsCache::level.mobcaptured;
    ++AnalyticsCache::episode.mobcaptured;
}

void GameAreaManager::killAllEnemies() {
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e || !e->alive) continue;
        removeEnemy(i);
        e->handleDeath();
        if (!e->ignoreForLevelCompleteTracker) ++enemiesCollectedTracker[e->enemyID];
    }
}

bool GameAreaManager::hasKilledAllEnemiesForLevelCompleteCheck() const {
    for (const EnemyControllerBase* e : enemies)
        if (e && e->alive && !e->ignoreForLevelCompleteCheck) return false;
    return true;
}

void GameAreaManager::spawnEnemies(const nlohmann::json& enemiesData) {
    int n = enemiesData.is_array() ? static_cast<int>(enemiesData.size()) : 0;
    AnalyticsCache::level.mobleft = n;
    AnalyticsCache::episode.mobleft += n;
    enemies.clear();
    if (!enemiesContainer || n == 0) return;
    for (const auto& placement : enemiesData)
        if (EnemyControllerBase* e = EntitiesFactory::spawnEnemy(placement, *enemiesContainer)) {
            e->layout = layout;
            e->setRectPosition(e->getRectPosition());
            enemies.push_back(e);
            engine::Trace::emit("enemy_spawned", {{"id", e->enemyID}, {"x", e->getRectPosition().x}, {"y", e->getRectPosition().y}});
        }
}

EnemyControllerBase* GameAreaManager::spawnEnemy(const std::string& templateName, Vec2 startPos) {
    if (!enemiesContainer) return nullptr;
    EnemyControllerBase* e = EntitiesFactory::spawnEnemy(templateName, *enemiesContainer, startPos);
    if (e) {
        e->layout = layout;
        e->setRectPosition(startPos);
        enemies.push_back(e);
        engine::Trace::emit("enemy_spawned", {{"id", e->enemyID}, {"x", startPos.x}, {"y", startPos.y}});
    }
    return e;
}

CollectibleControllerBase* GameAreaManager::spawnCollectible(const std::string& templateName, Vec2 startPos) {
    if (!enemiesContainer) return nullptr;
    CollectibleControllerBase* c = EntitiesFactory::spawnCollectible(templateName, *enemiesContainer, startPos);
    if (c) {
        c->layout = layout;
        c->setRectPosition(startPos);
        enemies.push_back(c);
    }
    return c;
}

void GameAreaManager::removeEnemy(size_t index) {
    if (index < enemies.size()) enemies.erase(enemies.begin() + static_cast<long>(index));
}

void GameAreaManager::removeEnemy(EnemyControllerBase* enemy) {
    auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it != enemies.end()) enemies.erase(it);
}

void GameAreaManager::forgetEnemy(EnemyControllerBase* enemy) {
    if (tearingDown_) return;
    removeEnemy(enemy);
    std::erase(blockObstacles, static_cast<BlockObstacleController*>(dynamic_cast<BlockObstacleController*>(enemy)));
    if (currentBoss == enemy) currentBoss = nullptr;
}

void GameAreaManager::findObstacles() {
    blockObstacles.clear();
    std::vector<engine::Node*> nodes;
    node().scene().findAllWithTag("BlockObstacle", nodes);
    for (engine::Node* n : nodes)
        if (auto* e = n->getComponent<BlockObstacleController>()) blockObstacles.push_back(e);
}

void GameAreaManager::refreshBoss() {
    currentBoss = nullptr;
    if (engine::Node* n = node().scene().findWithTag("Boss")) currentBoss = n->getComponent<BossEnemyController>();
    if (currentBoss && hooks.setGoalIcon) hooks.setGoalIcon(currentBoss->goalIconSprite);
}

namespace {
ScoreFloater* makeFloater(const GameAreaManager& field, engine::Node* parent, Vec2 position) {
    engine::Node* target = parent;
    if (!target && field.level) target = field.level->popUpLayer();
    if (!target && field.enemiesContainer) target = field.enemiesContainer;
    if (!target) return nullptr;
    ScoreFloater* f = ScoreFloater::spawn(engine::TemplateLibrary::shared(), *target, field.layout.toCanvas(position));
    if (f) f->node().transform().depth = -50.0f; // above the field, the line and the enemies
    return f;
}
} // namespace

void GameAreaManager::spawnFillScore(int moveScore) {
    if (!maskImage) return;
    spawnScore(EdgesUtils::getCenterOfPolygon(maskImage->getLastFilledAreaEdges()), moveScore);
}

void GameAreaManager::spawnScore(Vec2 position, int scoreValue, engine::Node* parent) {
    if (scoreValue <= 0) return;
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initScore(scoreValue, false);
}

void GameAreaManager::spawnHPLostEffect(Vec2 position, int hpLost, engine::Node* parent) {
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initHP(-hpLost);
}

void GameAreaManager::spawnFloatingTextEffect(Vec2 position, const std::string& txt, engine::Node* parent) {
    if (ScoreFloater* f = makeFloater(*this, parent, position)) f->initText(txt);
}

void GameAreaManager::onBossChunkAnimFinished(const std::vector<Vec2>& chunk) {
    if (!maskImage) return;
    float area = GeometryUtility::getAreaOfPolygon(chunk);
    float norm = maskImage->getFullArea() > 0.0f ? area / maskImage->getFullArea() : 0.0f;
    if (level) level->increaseScore(std::max(10, static_cast<int>(std::floor(norm * 100.0f)) * 100));
    shootBossProjectile(EdgesUtils::getCenterOfPolygon(chunk), norm);
}

void GameAreaManager::shootBossProjectile(Vec2 initialPos, float normMoveArea) {
    if (hooks.shootProjectile) {
        hooks.shootProjectile(initialPos, normMoveArea, [this](float norm) { onBossProjectileReached(norm); });
        return;
    }
    onBossProjectileReached(normMoveArea);
}

void GameAreaManager::onBossProjectileReached(float normMoveArea) {
    if (level) level->processCompletedMove(normMoveArea);
}

} // namespace plonk
