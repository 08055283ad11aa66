// The play-field controller, part 1: level set-up, tutorials, controls and the frame in its
// order. The other parts: GameAreaManagerMovement, GameAreaManagerFreeStyle, GameAreaManagerMoves.
#include "playfield/GameAreaManager.h"

#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "geometry/EdgesUtils.h"
#include "playfield/BouncyChunk.h"
#include "playfield/GameAreaManagerSupport.h"
#include "playfield/GridLayer.h"
#include "playfield/LevelColourGradient.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/TouchStatusMarker.h"
#include "playfield/UiTouchControl.h"
#include "progress/BoostersManager.h"
#include "progress/UserSaveData.h"

namespace plonk {

using engine::Vec2;
using namespace field_support;


void GameAreaManager::awake() { linePoints.reserve(1024); }

// The touch and booster handlers capture this object, so they must be off their events before it
// is gone.
void GameAreaManager::onDestroy() {
    tearingDown_ = true;
    removeTouchEventHandlers();
    dropBoosterIntro();
    detachBoosterHandlers();
}

void GameAreaManager::playEffect(const std::string& name) const { world.playEffect(name); }

// Unlike FieldTutorials::show this writes nothing to the trace, so init can hide the tutorial
// boxes without reporting closed screens.
void GameAreaManager::showNode(engine::Node* n, bool shown) const {
    if (!n || n->activeSelf() == shown) return;
    n->setActive(shown);
}

Vec2 GameAreaManager::snap(Vec2 p) const { return EdgesUtils::convertPointToThresholdPoint(p, gridCellSize); }

// Without a mask the layout alone does the conversion, so touches still map to the field.
Vec2 GameAreaManager::touchToGameArea(Vec2 canvasPos) const {
    return world.mask ? world.mask->screenToLocalGameAreaPosition(canvasPos) : layout.toGameArea(canvasPos);
}

void GameAreaManager::traceCancel(const char* reason) const { engine::Trace::emit("move_cancelled", {{"reason", reason}}); }

// ---------------------------------------------------------------------------------------------
// Level set-up

void GameAreaManager::setLevelColorGradient(const nlohmann::json& gradientData) {
    if (world.mask) world.mask->setLevelColorGradient(levelColourGradientFromJson(gradientData));
}

void GameAreaManager::setPatternLayer(const std::string& patternName) {
    // No pattern archive is loaded, so no level shows a grid pattern.
    static const std::map<std::string, PatternEntry> noPatterns;
    if (gridPatternsLayer) plonk::setPatternLayer(*gridPatternsLayer, noPatterns, patternName);
}

// Prepares the field for a level, and the order matters. The cell size comes first, since the
// mask, the snapped start and the tick are worked out from it. The mask is initialised before its
// width and height are read for the start point and the bouncing chunk. The boss flag set here is
// what checkTutorial reads, so that call belongs after this one.
void GameAreaManager::init(int playerStartIndex) {
    linePoints.clear();
    linePoints.reserve(1024);
    enemiesCollectedTracker.clear();
    gridCellSize = LevelLoadingInfoCache::selectedGridCellSize;
    freeStyleSwipeLineThreshold = truncateToInt(globalValue("freeStyleSwipeLineThreshold", 1.0f));
    int playerLevel = UserSaveData::getPref(SaveDataIDs::PLAYER_ID);
    if (world.mask) {
        // The vertical scale is negative because game-area y grows upwards and canvas y downwards.
        world.mask->placement = {layout.lowerLeft, {layout.scale, -layout.scale}};
        // Handed over before the mask's init, so the buffers are in place when it runs.
        if (SystemDataManager::instance) world.mask->colourBuffers = SystemDataManager::instance->colourBuffers();
        world.mask->init(gridCellSize);
    }

    // Without system data or an entry for this player, the default prefab and a speed of 10 stand
    // in.
    const nlohmann::json* player = SystemDataManager::instance ? SystemDataManager::instance->getPlayerData(playerLevel) : nullptr;
    std::string prefabId = CharacterCursorController::DEFAULT_PREFAB_ID;
    float speed = 10.0f;
    if (player) {
        if (const auto* id = jsonMember(*player, "prefabId"); id && id->is_string()) prefabId = id->get<std::string>();
        speed = jsonMemberFloat(*player, "movementSpeed").value_or(10.0f);
    }
    // The start table halves the field's sides, and half of 1350 lies on no even grid: snapped
    // like a touch, so that every line starts, and therefore ends, on a grid point of the border.
    Vec2 start = snap(world.mask ? EdgesUtils::getPositionFromStartEdgeIndex(playerStartIndex, world.mask->textureWidth(), world.mask->textureHeight())
                                : EdgesUtils::getPositionFromStartEdgeIndex(playerStartIndex));
    if (playerLine) playerLine->init(controlsScheme, prefabId, static_cast<float>(gridCellSize), start);

    LevelFlow* flow = world.levelFlow();
    isBoss = flow && flow->isBossLevel();
    if (bouncyEffectChunk && world.mask) {
        if (SystemDataManager::instance) bouncyEffectChunk->colourBuffers = SystemDataManager::instance->colourBuffers();
        // Falls back to the mask's buffers when the system data gave none.
        if (!bouncyEffectChunk->colourBuffers) bouncyEffectChunk->colourBuffers = world.mask->colourBuffers;
        bouncyEffectChunk->mask = world.mask;
        bouncyEffectChunk->setup(world.mask->textureWidth(), world.mask->textureHeight(), isBoss);
    }

    // cs / tick = 5 x speed / base tick texels per second, whatever the cell size.
    playerUpdateTick = speed > 0.0f ? playerBaseUpdateTick * (static_cast<float>(gridCellSize) / 50.0f) * (10.0f / speed) : 1000.0f;
    // At cell size 50 and speed 10 the tick is the base tick itself. A cell of 25 halves it, as
    // each step is half as long, and a speed of 20 halves it again. A speed of zero or less gives
    // 1000, so the line practically stands still.
    engine::Trace::emit("player_ready", {{"level", playerLevel}, {"prefab", prefabId}, {"speed", speed}, {"tick", playerUpdateTick}});

    attachBoosterHandlers();
    if (hooks.initialiseBoosterBars) hooks.initialiseBoosterBars();
    addTouchEventHandlers();
    inputEnabled = true;

    for (engine::Node* n : {tutorialOverlay, tutorialOverlayHero, tutorialOverlayBoss, tutorialBooster1, tutorialBooster2, tutorialBooster3})
        showNode(n, false);
    isShowingInitialTutorial = isShowingBoosterTutorial = isShowingHeroTutorial = isShowingBossTutorial = false;
    world.setMusicPitch(1.0f);
}

void GameAreaManager::addTouchEventHandlers() {
    if (!touchControl) return;
    // Taking the old handlers off first lets init, startInput and switchControls each call this
    // without a swipe or touch being delivered twice.
    removeTouchEventHandlers();
    // Only one set is attached: whole swipes for Crossy, raw down, up and drag for the other
    // schemes. A change of scheme therefore has to attach again.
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
    // Zero means not attached, so a second call finds nothing to remove.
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

// Input goes off first, so no touch can start a move while the boosters are being undone. The
// booster handlers come off only after the reset.
void GameAreaManager::clearOnLevelEnd() {
    removeTouchEventHandlers();
    inputEnabled = false;
    // The reset is silent: what the running boosters showed or changed is undone here.
    if (hooks.resetBoosters) hooks.resetBoosters();
    else if (boosters) boosters->reset();
    detachBoosterHandlers();
    dropBoosterIntro();
    for (engine::Node* overlay : {slowDownOverlay, freeSwipeOverlay, invulnerabilityOverlay}) showNode(overlay, false);
    // The slowdown factor lives in the shared system data, not in this field, so it would carry
    // over into the next level if it stayed changed.
    if (SystemDataManager::instance) SystemDataManager::instance->setSlowdownFactor(1.0f);
    if (playerLine) playerLine->updateInvulnerabilityToggle();
    world.setMusicPitch(1.0f);
}

bool GameAreaManager::boosterActive(BoosterType b) const {
    // A hook, when set, has the last word and the manager is not asked; with neither, no booster
    // counts as active.
    if (hooks.isBoosterActive) return hooks.isBoosterActive(b);
    return boosters && boosters->isBoosterActive(b);
}

void GameAreaManager::attachBoosterHandlers() {
    detachBoosterHandlers();
    if (!boosters) return;
    // Remembers which manager holds the handlers, so that detaching goes to that one even if the
    // boosters pointer has changed since.
    attachedBoosters_ = boosters;
    activatedHandle_ = boosters->onBoosterActivated.add([this](BoosterType b) { onBoosterActivated(b); });
    runningOutHandle_ = boosters->onBoosterRunningOutOfTime.add([this](BoosterType b) { onBoosterRunningOutOfTime(b); });
    deactivatedHandle_ = boosters->onBoosterDeactivated.add([this](BoosterType b) { onBoosterDeactivated(b); });
}

void GameAreaManager::detachBoosterHandlers() {
    // The manager outlives the level; a manager destroyed first (the end of the run) took its
    // handlers with it.
    if (attachedBoosters_ && BoostersManager::instance == attachedBoosters_) {
        attachedBoosters_->onBoosterActivated.remove(activatedHandle_);
        attachedBoosters_->onBoosterRunningOutOfTime.remove(runningOutHandle_);
        attachedBoosters_->onBoosterDeactivated.remove(deactivatedHandle_);
    }
    // Cleared even when nothing was removed, so a later detach does not touch the old manager or
    // reuse its handles.
    attachedBoosters_ = nullptr;
    activatedHandle_ = runningOutHandle_ = deactivatedHandle_ = 0;
}

void GameAreaManager::checkTutorial() {
    tutorials.check(LevelLoadingInfoCache::currentTier, LevelLoadingInfoCache::episodeIndexToLoad,
                    LevelLoadingInfoCache::currentLevelIndex, isBoss, hooks.boostersOwned);
}

// Swaps the scheme in the middle of a level. The old handlers go while input is off, the
// unfinished touch and move are dropped, and only then does the new scheme get its handlers. The
// scheme has to be stored before they are attached, as addTouchEventHandlers chooses by it.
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
    // Counted before the pause check, so paused frames count too.
    ++framesSinceLastDirectionChange;
    // A pause skips all the rest, including the tutorial tap and the back key.
    if (levelPaused()) return;
    float dt = globalDeltaTime();

    // The timer runs whether or not the player is slowed, so a slowdown must begin with it at zero
    // or it ends early. With a duration of 2 and frames of 0.5, it ends on the fourth frame.
    slowdownTimer += dt;
    if (isSlowedDown && slowdownTimer >= currentPlayerUpdateTickSlowdownDuration) {
        isSlowedDown = false;
        slowdownTimer = 0.0f;
        playerUpdateTickSlowdownFactor = 0.0f;
    }

    // The activate key (return, space, the gamepad's A) passes the box as a tap does.
    const engine::Input& in = engine::Input::current();
    // Goes by the flag, so a tap has this meaning only while the hero box holds play.
    if (isShowingHeroTutorial && (in.pointerWentUp() || in.activatePressed())) tutorials.passHeroBox();

    if (hooks.collectibleUpdate) hooks.collectibleUpdate(dt);

    bool invulnerable = boosterActive(BoosterType::Invulnerability);
    // Crossy keeps drawing between swipes with no finger down; the other schemes draw only during
    // a valid touch.
    bool drawingScheme = controlsScheme == ControlsSchemeType::Crossy || isValidTouch;
    // Contact is tested before the line and the enemies move, so it judges the positions the last
    // frame left. An invulnerable player or a line that is rolling back cannot be hit.
    if (drawingScheme && hasStartedDrawing && !invulnerable && !(playerLine && playerLine->isRollingBack)) checkEnemyContact();

    // Only Crossy advances the line from the frame, and a frame in which no time passed moves
    // nothing.
    if (dt > 0.0f && controlsScheme == ControlsSchemeType::Crossy) updatePlayerLine(dt);

    moveEnemies();

    // Comes last, so the frame is complete before the pause screen opens; the hero box has to be
    // passed first.
    if (engine::Input::current().backPressed() && !isShowingHeroTutorial && hooks.showPauseScreen) hooks.showPauseScreen();
}

} // namespace plonk
