// The main menu: its screens (title, level select, options, upgrades, credits, quit confirmation,
// rating request), of which exactly one shows; the coin counter and the three badges; and the
// very first game, which the title's tap starts directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

namespace plonk {

class MenuScreen;
class IntroHandler;

/// Builds the menu's screens (hidden) under its node and switches between them. A switch takes
/// effect at the end of the frame, so the keys and the pointer that asked for it do not also
/// work the screen it opens. Screens of parts the game does not have yet (achievements, coin
/// shop) stay null, and the buttons that would open them are shown disabled.
class MainMenuController : public engine::Component {
public:
    static inline MainMenuController* instance = nullptr;
    /// The scenes the menu starts.
    static constexpr const char* GAME_SCENE = "GameScene";

    MenuScreen* mainScreen = nullptr;
    MenuScreen* levelSelectScreen = nullptr;
    MenuScreen* achievementsScreen = nullptr;
    MenuScreen* settingsScreen = nullptr;
    MenuScreen* upgradeScreen = nullptr;
    MenuScreen* creditsScreen = nullptr;
    MenuScreen* coinPurchaseScreen = nullptr;
    MenuScreen* androidQuitScreen = nullptr;
    MenuScreen* rateGameScreen = nullptr;

    /// The title screen's buttons, shown once the player has finished the tutorial.
    engine::Node* mainButtons = nullptr;
    IntroHandler* intro = nullptr;
    engine::TextRenderer* coinsLabel = nullptr;
    engine::Button* leaderboardButton = nullptr;
    engine::Node* upgradesNotificationIcon = nullptr;
    engine::Node* achievementsNotificationIcon = nullptr;
    engine::Node* coinNotificationIcon = nullptr;

    /// Loads a scene; the running application's scene manager when left empty.
    std::function<void(const std::string& scene)> loadScene;

    void awake() override;
    /// Shows the screen the intro chose, or the title screen.
    void start() override;
    /// The leaderboard button, the coin label and the title's back key.
    void update() override;
    /// Applies the switch asked for during the frame.
    void lateUpdate() override;
    void onDestroy() override;

    /// Hides the active screen (remembered as the previous one) and shows `screen`.
    void switchScreen(MenuScreen* screen);
    void goToMainScreen();
    void goToLevelSelectScreen();
    void goToAchievementsScreen();
    void goToSettingsScreen();
    void goToPurchaseScreen();
    void goToUpgradeScreen();
    void goToCreditsScreen();
    void goToRateScreen();
    void goToQuitScreen();
    void backToPreviousScreen();
    void showLeaderboards();
    void showAchievements();
    /// A tap on the title: skips the intro, else opens level select once the tutorial has been
    /// seen, else starts the first level of the first episode.
    void handleTap();
    void updateSoftCurrencyLabel();
    void updateNotificationIcons();
    /// Some upgrade below its top level is affordable.
    bool upgradeCheck() const;

    /// The screen showing, or the one a switch this frame will show.
    MenuScreen* activeScreen() const { return pending_ ? pending_ : activeScreen_; }
    MenuScreen* previousScreen() const { return previousScreen_; }
    std::vector<MenuScreen*> screens() const;
    /// Loads the level the level cache names.
    void startGameScene();

private:
    void applySwitch(MenuScreen* screen);
    MenuScreen* activeScreen_ = nullptr;
    MenuScreen* previousScreen_ = nullptr;
    MenuScreen* pending_ = nullptr;
    engine::Node* hud_ = nullptr;
};

} // namespace plonk
