// The level scene's modal screens: the get-ready banners, the pause screen, the continue offer and
// the level and episode summaries. At most one modal screen is current. Every screen opens with
// "Appear" and carries out its action only when its closing animation has ended, which keeps the
// play field frozen until the screen is gone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "level/LevelScreens.h"

namespace plonk {

class ModalScreen : public engine::Component {
public:
    /// The animation set of every screen's opening and closing.
    static constexpr const char* ANIMATION_SET = "ModalScreen";
    /// Plays "Appear" (the base behaviour of showing a screen).
    virtual void onShow();
    /// Runs at the end of a closing animation.
    virtual void disappearAnimationComplete() {}
    /// The screen's name in the trace: the class name without "ModalScreen" ("Pause", "LevelComplete").
    virtual const char* screenName() const = 0;

    void awake() override;
    void update() override;
    /// Activation is showing: once armed, every activation runs onActivated and is traced.
    void onEnable() final;
    void onDisable() final;
    /// Called by the controller once the screen is built and hidden. Screens are built under an
    /// active node, so their first activation happens while the scene is made; that one is not a
    /// showing and must not run the show-time set-up (a summary would start its auto-advance).
    void arm() { armed_ = true; }
    bool isShown() const { return shown_; }
    /// Plays a closing state; disappearAnimationComplete follows at its end.
    void playClose(const std::string& state);
    engine::AnimationPlayer* player() { return player_.get(); }
    /// The panel the screen's content hangs from (scaled and faded by the clips).
    engine::Node& content() { return *content_; }

protected:
    /// Builds the screen's content under content(); called once from awake.
    virtual void build() = 0;
    /// The screen's own set-up when it is shown, before anything else.
    virtual void onActivated() {}
    engine::Node* content_ = nullptr;
    engine::Node* shade_ = nullptr;

private:
    void traceButtons();
    std::unique_ptr<engine::AnimationPlayer> player_;
    bool armed_ = false;
    bool shown_ = false;
};

class GetReadyBanner : public ModalScreen {
public:
    engine::TextRenderer* getReadyText = nullptr;
    void setGoalFillRate(float rate);
    void setBossText();
    void onShow() override;
    /// The banner's own animation ended: it hides itself.
    void onAnimationComplete();
    const char* screenName() const override { return "GetReady"; }
protected:
    void build() override;
    void onActivated() override { onShow(); }
};

class PauseModalScreen : public ModalScreen {
public:
    enum class ButtonPressed { resume = 0, restart = 1, quit = 2, none = 3 };
    engine::TextRenderer* levelLabel = nullptr;
    engine::TextRenderer* tierLabel = nullptr;
    engine::Slider* sfxVolumeSlider = nullptr;
    engine::Slider* musicVolumeSlider = nullptr;
    engine::TextRenderer* languageButtonText = nullptr;
    engine::ImageRenderer* flagImage = nullptr;
    ButtonPressed buttonPressed = ButtonPressed::none;
    bool shouldUpdateVolumeValue = true;

    const char* screenName() const override { return "Pause"; }
    void update() override;
    void refreshLabels();
    void updateSoundSettings();
    void applySoundSettings();
    void applySoundSettingsWithoutSave();
    /// Saves progress locally and to the cloud (the play services, when they exist).
    std::function<void()> saveProgress;
    /// `reason` names what asked for it in the trace ("button" or "back").
    void onResume(const char* reason = "button");
    void onRestart();
    void onQuit();
    void onLanguage();
    void disappearAnimationComplete() override;
protected:
    void build() override;
    void onActivated() override;
private:
    int64_t openedFrame_ = -1;
    const char* resumeReason_ = "button";
};

class ContinueModalScreen : public ModalScreen {
public:
    static constexpr const char* CONTINUE_ITEM_ID = "continue";
    engine::TextRenderer* continueCostText = nullptr;
    engine::Button* watchAdButton = nullptr;
    bool yesPressed = false;
    bool watchAdPressed = false;
    int continueBaseCost = 25;
    int continueCost = 25;
    int continueCount = 1;

    /// Spends coins (returns false when they do not suffice); left empty, every payment fails.
    std::function<bool(int cost, const std::string& sink, const std::string& misc)> trySpendingSoftCurrency;
    std::function<int()> softCurrency;

    const char* screenName() const override { return "Continue"; }
    void onShow() override;
    void onYes();
    void onNo();
    void disappearAnimationComplete() override;
protected:
    void build() override;
private:
    void continueLevel();
};

/// Shows the kinds of enemies caught with their icons and counts.
struct MobsCollected {
    engine::Node* noMobsCollectedGroup = nullptr;
    engine::Node* mobsCollectedGroup = nullptr;
    struct Entry {
        engine::Node* node = nullptr;
        engine::ImageRenderer* mobIcon = nullptr;
        engine::TextRenderer* amountText = nullptr;
        void setEntry(int amount, const std::string& icon);
    };
    std::vector<Entry> mobsGridEntries;

    void build(engine::Node& parent, float y);
    void setMobsCollected(const std::map<std::string, int>& tracker);
};

class LevelCompleteModalScreen : public ModalScreen {
public:
    /// Seconds after which the screen advances by itself.
    static constexpr float AUTO_NEXT_DELAY = 6.0f;
    engine::TextRenderer* bonusScoreText = nullptr;
    engine::TextRenderer* scoreText = nullptr;
    engine::Button* nextButton = nullptr;
    MobsCollected mobs;
    std::function<void()> saveProgress;

    const char* screenName() const override { return "LevelComplete"; }
    void setBonusScore(int bonus);
    void setMobsCollected(const std::map<std::string, int>& tracker) { mobs.setMobsCollected(tracker); }
    void onNext();
    void disappearAnimationComplete() override;
protected:
    void build() override;
    void onActivated() override;
private:
    bool nextDone_ = false;
    bool scheduled_ = false;
};

class EpisodeCompleteModalScreen : public ModalScreen {
public:
    engine::TextRenderer* episodeScoreText = nullptr;
    engine::TextRenderer* unlockedTierText = nullptr;
    MobsCollected mobs;

    const char* screenName() const override { return "EpisodeComplete"; }
    void refreshUnlockText();
    void setEpisodeScore(int score);
    void setMobsCollected(const std::map<std::string, int>& tracker) { mobs.setMobsCollected(tracker); }
    void onNextEpisode();
    void onMainMenu();
    void disappearAnimationComplete() override;
protected:
    void build() override;
    void onActivated() override;
private:
    bool isLastEpisode_ = false;
    bool isLastTier_ = false;
};

class ModalScreensController : public engine::Component, public LevelScreens {
public:
    static inline ModalScreensController* instance = nullptr;

    GetReadyBanner* getReadyBannerScreen = nullptr;
    GetReadyBanner* bossGetReadyBannerScreen = nullptr;
    PauseModalScreen* pauseModalScreen = nullptr;
    ContinueModalScreen* continueModalScreen = nullptr;
    LevelCompleteModalScreen* levelCompleteModalScreen = nullptr;
    EpisodeCompleteModalScreen* episodeCompleteModalScreen = nullptr;

    /// Builds every screen (inactive) under this node.
    void awake() override;
    /// Opens the pause screen when the window loses focus or the application goes to the background.
    void update() override;
    void onDestroy() override;

    void showGetReadyScreen(float goalFillRate, bool isBoss) override;
    /// `reason` names what asked for the pause in the trace: "button", "back" or "focus".
    void showPauseScreen(const char* reason = "button");
    void showContinueScreen() override;
    void showLevelCompleteScreen(int bonusScore, const std::map<std::string, int>& enemiesTracker) override;
    void showEpisodeCompleteScreen(int episodeScore, const std::map<std::string, int>& enemiesTracker) override;
    void hideAllModalScreens() override;
    void hideModalScreen(ModalScreen& s);
    ModalScreen* current() const { return currentScreen_; }
    bool isScreenShown() const override { return currentScreen_ && currentScreen_->isShown(); }

private:
    void hideCurrent();
    void present(ModalScreen& s);
    ModalScreen* currentScreen_ = nullptr;
};

} // namespace plonk
