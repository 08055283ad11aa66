// The options screen: music and sound volumes, battery saving (30 frames per second),
// notifications, the language, signing in and out of the play services, the maker's two social
// pages, a bug-report mail, and the credits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/menu/MenuScreen.h"

namespace plonk {

/// The controls of one platform's layout; the game uses the one layout it builds.
struct MainMenuOptionsGroup {
    engine::Slider* sfxVolumeSlider = nullptr;
    engine::Slider* musicVolumeSlider = nullptr;
    engine::Toggle* batterySavingToggle = nullptr;
    engine::Toggle* pushNotificationsToggle = nullptr;
    engine::TextRenderer* languageButtonText = nullptr;
    engine::ImageRenderer* languageFlagImage = nullptr;
    engine::Button* googlePlayLoginButton = nullptr;
    engine::Button* googlePlayLogoutButton = nullptr;
};

class OptionsMenuController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "Options"; }

    MainMenuOptionsGroup androidGroup;
    MainMenuOptionsGroup* activeGroup = &androidGroup;
    bool shouldUpdateVolumeValue = true;
    engine::Button* twitterButton = nullptr;
    engine::Button* facebookButton = nullptr;
    /// Hands an address to the system (the engine's openUrl unless a test sets its own).
    std::function<bool(const std::string&)> openUrl;

    /// Form-encodes the text (blanks as "+", everything but letters, digits and "-._~" as %XX),
    /// then writes every "+" as "%20".
    static std::string EscapeURL(std::string_view text);
    /// The bug-report mail's address: the support mail with its subject and a body naming the
    /// device, its system, its identifier and the game's version.
    static std::string bugReportMailUrl(const std::string& supportMail, const std::string& model, const std::string& os,
                                        const std::string& uniqueId, const std::string& version);

    void refreshGooglePlayButton();
    void onLoginPress();
    void onLogoutPress();
    void twitterButtonPressed();
    void facebookButtonPressed();
    void applySoundSettings();
    void updateSoundSettings();
    void reportBugPressed();
    void pushNotificationToggleChanged();
    void batteryToggleChanged();
    void onSwitchLanguagePressed();

protected:
    void build() override;
    void onActivated() override;
    void onUpdate() override;
    void onBack() override;

private:
    bool open(const std::string& url);
    void refreshLanguage();
    void storeVolumes();
    bool showingStoredValues_ = false;
};

} // namespace plonk
