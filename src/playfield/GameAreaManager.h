// The play-field controller of a level: the character's movement along the border and into the
// free area on a fixed tick, the line it draws, enemy contact, the free-style drawing handlers,
// the completion of a move (capture, score, catching, boss damage) and the enemy roster.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameTypes.h"
#include "engine/Node.h"
#include "geometry/MoveResult.h"
#include "playfield/BoosterIntroPanel.h"
#include "playfield/LevelContext.h"
#include "playfield/LevelFlow.h"
#include "playfield/ChunkShakeSetups.h"
#include "playfield/EnemyRoster.h"
#include "playfield/FieldTutorials.h"
#include "playfield/FieldView.h"
#include "playfield/SwipeControl.h"

namespace plonk {

class BlockObstacleController;
class BoostersManager;
class BouncyChunk;
class CollectibleControllerBase;
class EnemyControllerBase;
class BossEnemyController;
class GridLayer;
class HurtOverlay;
class MaskImage;
class PlayerLineController;
class TouchStatusMarker;
class UiTouchControl;

/// Orientation of the line's last segment.
enum class MoveDirection { None = 0, Horizontal = 1, Vertical = 2 };

class GameAreaManager : public engine::Component {
public:
    using SWIPE_DIRECTION = SwipeControl::SWIPE_DIRECTION;

    static constexpr int SCORE_PER_PERCENTAGE = 100;
    /// Sound effects of a move, by name in content/Sounds: the first step off the border, a
    /// turn, every step of free-style drawing, the line given up, the line closed, a hit taken.
    static constexpr const char* START_MOVE_SFX_ID = "Startmove";
    static constexpr const char* CHANGE_DIRECTION_SFX_ID = "Changedir";
    static constexpr const char* DRAW_LINE_SFX_ID = "DrawLine";
    static constexpr const char* ABORT_LINE_SFX_ID = "AbortLine";
    static constexpr const char* COMPLETE_LINE_SFX_ID = "CompleteLine";
    static constexpr const char* TAKE_DAMAGE_SFX_ID = "TakeDamage";
    static constexpr const char* BOSS_PROJECTILE_TEMPLATE = "BossAttackProjectile";

    /// Services of parts built around the play field; each may be left empty.
    struct Hooks {
        std::function<bool(BoosterType)> isBoosterActive;
        /// A booster's parameter for its current level (the slow-down factor of SlowdownEnemies).
        std::function<float(BoosterType, const std::string&)> boosterParameter;
        std::function<int(BoosterType)> boostersOwned;
        std::function<void()> resetBoosters;
        std::function<void()> initialiseBoosterBars;
        /// The level's collectible drop rule: per-frame update, after a move, after a kill.
        std::function<void(float)> collectibleUpdate;
        std::function<void(int, int)> collectibleCheckOnMoveFill;
        std::function<void(int)> collectibleCheckOnEnemyKilled;
        std::function<void(const std::string&)> reportAchievementStep;
        /// The device back key asked for the pause screen.
        std::function<void()> showPauseScreen;
        std::function<void(const std::string&)> setGoalIcon;
        /// Fires the boss projectile; it calls back when it reaches a boss open to hits. Without
        /// it the hit lands at once.
        std::function<void(engine::Vec2, float, std::function<void(float)>)> shootProjectile;
    };
    Hooks hooks;

    /// The boosters of the run. From init to the end of the level the field listens to their
    /// three events; the hooks above, where set, answer in their place.
    BoostersManager* boosters = nullptr;

    /// Cell size; replaced in init by the configured size.
    int gridCellSize = 5;
    /// Scene references.
    UiTouchControl* touchControl = nullptr;
    /// The level's world: its mask, its flow (pause, score, lives, boss rules), the enemy factory
    /// and the random source; filled by whoever builds the scene.
    LevelContext world;
    PlayerLineController* playerLine = nullptr;
    engine::Node* enemiesContainer = nullptr;
    ChunkShakeSetups shakeSetups;
    GridLayer* gridPatternsLayer = nullptr;
    TouchStatusMarker* touchStatusMarker = nullptr;
    BouncyChunk* bouncyEffectChunk = nullptr;
    HurtOverlay* hurtOverlay = nullptr;
    engine::Node* slowDownOverlay = nullptr;
    engine::Node* freeSwipeOverlay = nullptr;
    engine::Node* invulnerabilityOverlay = nullptr;
    /// The booster intros; while one plays the level is held. Any may be missing (then play
    /// is not held).
    BoosterIntroPanel* invulnerabilityIntro = nullptr;
    BoosterIntroPanel* slowDownIntro = nullptr;
    BoosterIntroPanel* freeSwipeIntro = nullptr;
    /// The intro being shown, or none.
    BoosterIntroPanel* currentBoosterIntro = nullptr;
    /// The first episode's tutorial boxes, under the names the rest of the game knows them by.
    FieldTutorials tutorials;
    engine::Node*& tutorialOverlay = tutorials.tutorialOverlay;
    engine::Node*& tutorialOverlayHero = tutorials.tutorialOverlayHero;
    engine::Node*& tutorialOverlayBoss = tutorials.tutorialOverlayBoss;
    engine::Node*& tutorialBooster1 = tutorials.tutorialBooster1;
    engine::Node*& tutorialBooster2 = tutorials.tutorialBooster2;
    engine::Node*& tutorialBooster3 = tutorials.tutorialBooster3;
    bool& isShowingInitialTutorial = tutorials.isShowingInitialTutorial;
    bool& isShowingBoosterTutorial = tutorials.isShowingBoosterTutorial;
    bool& isShowingHeroTutorial = tutorials.isShowingHeroTutorial;
    bool& isShowingBossTutorial = tutorials.isShowingBossTutorial;
    /// Template names.
    std::string bossProjectile = BOSS_PROJECTILE_TEMPLATE;
    std::string floatingScorePrefab = "FloatingScore";
    /// Where game-area positions land on the canvas.
    FieldLayout layout;

    /// The enemies on the field, the blocks, the boss and the catches. The names below are the
    /// roster's own lists, under the names the rest of the game knows them by.
    EnemyRoster roster;
    std::vector<EnemyControllerBase*>& enemies = roster.enemies;
    std::vector<BlockObstacleController*>& blockObstacles = roster.blockObstacles;
    BossEnemyController*& currentBoss = roster.currentBoss;
    int& enemiesKilledCounter = roster.enemiesKilledCounter;
    std::map<std::string, int>& enemiesCollectedTracker = roster.enemiesCollectedTracker;

    bool isValidTouch = false;
    bool hasStartedDrawing = false;
    std::vector<engine::Vec2> linePoints;
    MoveDirection currentMoveDirection = MoveDirection::None;
    /// Seconds per cell step at speed 10 and cell size 50.
    float playerBaseUpdateTick = 0.09f;
    /// Steps the character may take in one frame. The fastest shipped level on the finest grid
    /// takes about 320 in a frame of the longest (1/3 s); a catch-up beyond this drops the rest
    /// rather than freeze the game.
    static constexpr int MAX_STEPS_PER_FRAME = 2048;
    float playerUpdateTickSlowdownFactor = 0.0f;
    float currentPlayerUpdateTickSlowdownDuration = 0.0f;
    bool isSlowedDown = false;
    float slowdownTimer = 0.0f;
    SWIPE_DIRECTION currentSwipeDir = SwipeControl::SD_TOUCH;
    bool isMoving = false;
    float playerUpdateTimer = 0.0f;
    /// Seconds per cell step for this level.
    float playerUpdateTick = 0.09f;
    int freeStyleSwipeLineThreshold = 1;
    ControlsSchemeType controlsScheme = ControlsSchemeType::Crossy;
    bool inputEnabled = false;
    bool isBoss = false;
    int framesSinceLastDirectionChange = 0;
    engine::Vec2 lineTip;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Level set-up (called by the level controller).
    void init(int playerStartIndex);
    void setLevelColorGradient(const nlohmann::json& gradientData);
    void setPatternLayer(const std::string& patternName);
    void checkTutorial();
    void addTouchEventHandlers();
    void removeTouchEventHandlers();
    void clearOnLevelEnd();
    void startInput();
    void stopInput();
    void switchControls(ControlsSchemeType scheme);

    // Standard scheme.
    void onSwipe(SWIPE_DIRECTION direction, int directionChanges);
    void updatePlayerLine(float deltaTime);
    void updatePlayerNotMovingNotDrawing();
    void updatePlayerMovingDrawing();
    engine::Vec2 getNextMovementPosition(engine::Vec2 pos) const;
    static SWIPE_DIRECTION getOppositeSwipeDir(SWIPE_DIRECTION dir);
    void updatePlayerCursorAnimation();
    bool checkCollidePointsBased() const;
    static std::vector<engine::Vec2> cutLineUntilPoint(const std::vector<engine::Vec2>& line);
    void updateMoveDirection();
    void cancelMove(bool shouldRollback = true);
    /// Rolls back the line being drawn (if any) and stops the character where it is.
    void abandonMove(const char* reason);
    std::vector<EnemyControllerBase*> checkCollisionEnemies();
    void moveEnemies();

    // Free-style scheme.
    void onTouchStart(int pointerId, engine::Vec2 vPos);
    void onTouchDrag(int pointerId, engine::Vec2 vPos);
    void onTouchStop(int pointerId, engine::Vec2 vPos);
    bool isValidTouchStartPoint(engine::Vec2 gameAreaPos) const;
    MovePointsInterpolationResult getNewPoints(engine::Vec2 gameAreaTouchPos) const;

    // Boosters.
    void onBoosterActivated(BoosterType b);
    void onIntroAnimationComplete();
    void onBoosterRunningOutOfTime(BoosterType b);
    void onBoosterDeactivated(BoosterType b);

    // Completing a move and the roster.
    void finaliseDrawing();
    void notifyEnemiesGridChange(const std::vector<engine::Vec2>& filledChunk);
    void killEnemy(EnemyControllerBase* e);
    void killAllEnemies();
    void spawnEnemies(const nlohmann::json& enemiesData);
    EnemyControllerBase* spawnEnemy(const std::string& templateName, engine::Vec2 startPos);
    CollectibleControllerBase* spawnCollectible(const std::string& templateName, engine::Vec2 startPos);
    void removeEnemy(size_t index);
    void removeEnemy(EnemyControllerBase* enemy);
    /// Drops a destroyed enemy from every list (called as enemies are freed).
    void forgetEnemy(EnemyControllerBase* enemy);
    void findObstacles();
    const std::vector<BlockObstacleController*>& getBlockObstacles() const { return blockObstacles; }
    void refreshBoss();
    bool hasKilledAllEnemiesForLevelCompleteCheck() const;
    const std::map<std::string, int>& getEnemiesCollectedTracker() const { return enemiesCollectedTracker; }
    void spawnFillScore(int moveScore);
    void spawnScore(engine::Vec2 position, int scoreValue, engine::Node* parent = nullptr);
    void spawnHPLostEffect(engine::Vec2 position, int hpLost, engine::Node* parent = nullptr);
    void spawnFloatingTextEffect(engine::Vec2 position, const std::string& txt, engine::Node* parent = nullptr);
    void onBossChunkAnimFinished(const std::vector<engine::Vec2>& chunk);
    void shootBossProjectile(engine::Vec2 initialPos, float normMoveArea);
    void onBossProjectileReached(float normMoveArea);

private:
    bool levelPaused() const { return world.flow && world.flow->isGamePaused(); }
    void checkEnemyContact();
    void playEffect(const std::string& name) const;
    void showNode(engine::Node* n, bool shown) const;
    engine::Vec2 snap(engine::Vec2 p) const;
    engine::Vec2 touchToGameArea(engine::Vec2 canvasPos) const;
    void traceCancel(const char* reason) const;
    bool boosterActive(BoosterType b) const;
    void attachBoosterHandlers();
    void detachBoosterHandlers();
    /// Hides the intro being shown, if any, without releasing the level.
    void dropBoosterIntro();

    engine::EventHandle swipeHandle_ = 0;
    engine::EventHandle downHandle_ = 0;
    engine::EventHandle upHandle_ = 0;
    engine::EventHandle dragHandle_ = 0;
    BoostersManager* attachedBoosters_ = nullptr;
    engine::EventHandle activatedHandle_ = 0;
    engine::EventHandle runningOutHandle_ = 0;
    engine::EventHandle deactivatedHandle_ = 0;
    engine::EventHandle introHandle_ = 0;
    bool tearingDown_ = false;
};

} // namespace plonk
