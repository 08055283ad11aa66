// The controller of the level scene's modal screens: the get-ready banners, the pause screen, the
// continue offer, the level and episode summaries, the booster offer and the message box. At most
// one modal screen is current.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Node.h"
#include "level/LevelScreens.h"
#include "screens/ModalScreen.h"

namespace plonk {

class GameController;
class GetReadyBanner;
class PauseModalScreen;
class ContinueModalScreen;
class LevelCompleteModalScreen;
class EpisodeCompleteModalScreen;
class BuyBoosterModalScreen;
class GenericMessageModalScreen;
class Booster;

/// Builds the level's modal screens, opens them for the level flow and for a focus loss, and keeps
/// which one is current.
class ModalScreensController : public engine::Component, public LevelScreens {
public:
    static inline ModalScreensController* instance = nullptr;

    GetReadyBanner* getReadyBannerScreen = nullptr;
    GetReadyBanner* bossGetReadyBannerScreen = nullptr;
    PauseModalScreen* pauseModalScreen = nullptr;
    ContinueModalScreen* continueModalScreen = nullptr;
    LevelCompleteModalScreen* levelCompleteModalScreen = nullptr;
    EpisodeCompleteModalScreen* episodeCompleteModalScreen = nullptr;
    BuyBoosterModalScreen* buyBoosterModalScreen = nullptr;
    GenericMessageModalScreen* genericMessageModalScreen = nullptr;

    /// Hands the level to the screens and the screens to the level, and has the boosters open the
    /// booster offer here while this level lasts.
    void attach(GameController& game);
    /// The level, reported as a wiring fault when it was never attached.
    GameController* game() const;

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
    /// The offer of b's pack; the game is already paused.
    void showBuyBoosterScreen(Booster& b);
    /// The message box with the translation of `messageKey`; `onOkPressed` runs once it has closed.
    /// `shouldStop` holds play while it is open; the current screen is hidden only when asked.
    void showGenericMessageModalScreen(const std::string& messageKey, std::function<void()> onOkPressed, bool shouldStop,
                                       bool shouldHidePreviousModal = false);
    void hideAllModalScreens() override;
    void hideModalScreen(ModalScreen& s);
    ModalScreen* current() const { return currentScreen_; }
    bool isScreenShown() const override { return currentScreen_ && currentScreen_->isShown(); }

private:
    void hideCurrent();
    void present(ModalScreen& s);
    ModalScreen* currentScreen_ = nullptr;
    GameController* game_ = nullptr;
};

} // namespace plonk
