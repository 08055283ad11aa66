// One play of one level: loads the level chosen in the level cache, keeps lives, score and the
// boss's hit points, pauses and resumes, runs the level-complete sequence with its bonus, and
// leaves the scene for a restart, the next level, the menu or game over.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/EpisodesManager.h"
#include "data/LevelDataEntry.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "level/LevelScreens.h"
#include "playfield/LevelFlow.h"
#include "progress/BoosterLevel.h"

namespace plonk {

class GameAreaManager;
class MaskImage;
class PictureReveal;

/// While it exists the level is the boosters' BoosterLevel: they tick only while it runs, is not
/// paused and its play field takes input.
class GameController : public engine::Component, public LevelFlow, public BoosterLevel {
public:
    static inline GameController* instance = nullptr;
    static constexpr int MAX_LIVES = 3;
    /// Seconds the get-ready banner holds the level before play starts.
    static constexpr float START_DELAY = 2.2f;
    /// Seconds between winning and the summary screen.
    static constexpr float LEVEL_COMPLETE_DELAY = 1.0f;
    /// Sound and music names (content/Sounds).
    static constexpr const char* FINISH_LEVEL_SFX_ID = "FinishLevel";
    static constexpr const char* BOSS_MUSIC = "Music_Boss";
    static constexpr const char* LEVEL_MUSIC_1 = "Music_Level1";
    static constexpr const char* LEVEL_MUSIC_2 = "Music_Level2";

    /// The services the level reports to (leaderboards, achievements, coins, analytics); a scene
    /// that has none of them leaves them empty.
    struct Hooks {
        std::function<void(int episodeIndex, long long score, TierLevel tier)> reportScore;
        std::function<void(const std::string& group)> achievementStep;
        std::function<int(const std::string& group)> achievementProgress;
        std::function<int()> softCurrency;
        std::function<void(const std::string& tier, const std::string& episode, const std::string& level)> logGameEvent;
        std::function<void()> logLevelEvent;
        std::function<void()> logEpisodeEvent;
    };
    Hooks hooks;

    LevelHud* uiManager = nullptr;
    GameAreaManager* gameAreaManager = nullptr;
    /// The play field's mask, or none without a play field.
    const MaskImage* fieldMask() const;
    LevelScreens* modalScreensController = nullptr;
    engine::Node* modalCanvas = nullptr;
    /// Parent that brings pop-ups above everything.
    engine::Node* modalTopOfGame = nullptr;
    /// Fades the free area away when the level is won, so the picture shows before the summary.
    PictureReveal* pictureReveal = nullptr;

    int lives = MAX_LIVES;
    bool gamePaused = false;
    int currentScore = 0;
    EpisodesManager::Episode currentEpisode;
    LevelDataEntry currentLevel;
    bool isBoss = false;
    int currentHp = 0;
    std::string bossBGM = BOSS_MUSIC;
    std::string gameBGM1 = LEVEL_MUSIC_1;
    std::string gameBGM2 = LEVEL_MUSIC_2;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void loadLevel();
    void refreshGameTrack();
    int getGoalFillRate() const override { return currentLevel.goalFillRate; }
    void increaseScore(int amount) override;
    void processCompletedMove(float normFillRatio) override;
    void handleLevelComplete();
    void bossTriggerLevelComplete() override;
    void startBossSecondPhase() override;

    void loseLife() override;
    void restoreLife(bool updateUI = true);
    void restoreAllLives();
    bool hasAllLives() const { return lives > 2; }
    int getLivesLeft() const { return lives; }
    bool isGameOver() const { return lives <= 0; }
    void updateLifeUI();

    void stopGameplay() { gamePaused = true; }
    void resumeGameplay() { gamePaused = false; }
    bool isGamePaused() const override { return gamePaused; }
    void setGamePaused(bool paused) override { gamePaused = paused; }
    /// From the first frame until the level is won, lost for good or left.
    bool isLevelRunning() const override { return started_ && !ended_; }
    bool isInputEnabled() const override;
    void pauseGame() override { stopGameplay(); }
    /// Clears gamePaused as a closing screen asks, unless the start delay still holds the level.
    void unpause();
    bool isBossLevel() const override { return isBoss; }
    engine::Node* popUpLayer() const override { return modalTopOfGame; }
    void resumeGameFromPause();
    void onGameContinue();
    void hideAllModalScreens();

    void onGameOver();
    void restartLevel();
    void moveToNextLevel();
    void quitToMainMenu();
    /// Moves a node under modalTopOfGame, keeping where it shows on screen.
    void switchUIElementToModalCanvas(engine::Node& node);

    /// Writes the trace event "level_state": a hash of the outcome (free polygon, cell grid, score,
    /// lives) and the living enemies, when a trace is being written. Called as the scene ends.
    void traceFinalState() const;

    /// The level's place as the player sees it: tier, episode (1..6), level (1..).
    std::string levelLabel() const;

private:
    engine::Routine delayedStart();
    /// The start delay is over: play begins and the level's tutorial shows.
    void beginPlay();
    engine::Routine levelCompleteSequence(int bonus);
    void leaveLevel();
    void playEffect(const std::string& name) const;
    void traceBossPhase(int phase) const;

    bool startDelayRunning_ = false;
    /// The start delay ended under a screen: play begins when that screen closes.
    bool playPendingAfterScreen_ = false;
    bool started_ = false;
    bool ended_ = false;
};

} // namespace plonk
