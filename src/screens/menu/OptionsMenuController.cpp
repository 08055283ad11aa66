/*
 * Lays out the options screen and moves values between its controls and the stored settings.
 * build() makes the controls once and wires their handlers; onActivated() copies the stored values
 * into them at each showing, guarded by two flags so that this filling is not taken for the
 * player's own change. After that a handler stores a new value at once. The sign-in buttons are
 * instead polled in each shown frame, and leaving with back saves the volumes.
 */
#include "screens/menu/OptionsMenuController.h"

#include <cctype>

#include "data/GameSettings.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/App.h"
#include "engine/DeviceInfo.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/OpenUrl.h"
#include "engine/Trace.h"
#include "localisation/LocalisationManager.h"
#include "playfield/GlobalGameEvents.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"
#include "services/PlayServices.h"

namespace plonk {

using namespace menu_look;

namespace {

engine::Toggle& toggleRow(engine::Node& parent, const std::string& name, float y, const std::string& key) {
    engine::Node& row = parent.createChild(name + " row");
    row.transform().position = at(540, y);
    ui::panel(row, {860, 130}, PLATE, 40.0f, 1);
    // The caption starts at 540 - 390 = 150 on the canvas and may run 560 to 710, which leaves 60
    // before the toggle's left edge at 860 - 90 = 770. A wider caption would run under the toggle.
    ui::label(row, "caption", {-390, 0}, [key] { return ui::tr(key); }, 46, INK, engine::TextRenderer::Align::Left).maxWidth = 560;
    engine::Node& t = parent.createChild(name);
    t.transform().position = at(860, y);
    auto& toggle = t.addComponent<engine::Toggle>();
    toggle.size = {180, 100};
    toggle.order = 3;
    return toggle;
}

engine::Slider& sliderRow(engine::Node& parent, const std::string& name, float y, const std::string& key) {
    ui::localisedLabel(parent, name + " caption", at(540, y - 88), key, 40, MUTED);
    engine::Node& s = parent.createChild(name);
    s.transform().position = at(540, y);
    auto& slider = s.addComponent<engine::Slider>();
    slider.size = {760, 100};
    slider.order = 3;
    return slider;
}

engine::Button& wideButton(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size, const std::string& key,
                           const std::string& icon) {
    // Icon and label both follow the width. At 860 the icon's centre is at -370 and the label may
    // be 710 wide; at 430 they are -155 and 280. Either way 13 units stay between the icon's right
    // edge and the widest label.
    engine::Button& b = ui::button(parent, name, pos, size, "", ui::Palette::BUTTON_QUIET);
    ui::image(b.node(), "icon", {-size.x * 0.5f + 60.0f, 0}, icon, {64, 64}, 5);
    ui::localisedLabel(b.node(), "label", {30, 0}, key, 46, INK, 4).maxWidth = size.x - 150.0f;
    return b;
}

} // namespace

// A blank becomes + and then %20, while a plus sign in the text is already %2B after the first
// pass and so survives the second: "a b+c" gives a%20b%2Bc.
std::string OptionsMenuController::EscapeURL(std::string_view text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string formEncoded;
    // Bytes are read as unsigned because isalnum is undefined for negative values other than EOF
    // and the halves of c index HEX. A newline is 10, so it becomes %0A.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') formEncoded += static_cast<char>(c);
        else if (c == ' ') formEncoded += '+';
        else {
            formEncoded += '%';
            formEncoded += HEX[c >> 4];
            formEncoded += HEX[c & 15];
        }
    }
    std::string out;
    for (char c : formEncoded) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string OptionsMenuController::bugReportMailUrl(const std::string& supportMail, const std::string& model, const std::string& os,
                                                    const std::string& uniqueId, const std::string& version) {
    std::string body = "Please write the content here.\n\n\n\n________Device Model : " + model + "\n\nDevice OS : " + os +
                       "\n\nUnique Identifier : " + uniqueId + "\n\nGame Version : " + version + "\n\n________";
    // Subject and body are encoded apart from the ? and & that join them, so an & in a device name
    // becomes %26 and cannot begin another mail field. The address itself goes in unchanged.
    return "mailto:" + supportMail + "?subject=" + EscapeURL("Report Bug or Suggestions") + "&body=" + EscapeURL(body);
}

void OptionsMenuController::build() {
    MainMenuController* m = menu();
    backdropImage_->image = "Art/Menu/Backdrop0.svg";
    backButton(*content_).onClick.add([this] { onBack(); });
    screenTitle(*content_, "options").maxWidth = 700;

    MainMenuOptionsGroup& g = androidGroup;
    g.musicVolumeSlider = &sliderRow(*content_, "music", 350, "music");
    g.sfxVolumeSlider = &sliderRow(*content_, "sound", 545, "sound");
    g.musicVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });
    g.sfxVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });
    g.batterySavingToggle = &toggleRow(*content_, "battery saving", 700, "battery_saving");
    g.batterySavingToggle->onValueChanged.add([this](bool) { batteryToggleChanged(); });
    g.pushNotificationsToggle = &toggleRow(*content_, "notifications", 845, "notifications");
    g.pushNotificationsToggle->onValueChanged.add([this](bool) { pushNotificationToggleChanged(); });

    engine::Button& language = ui::button(*content_, "language", at(540, 990), {860, 120}, "", ui::Palette::BUTTON_QUIET);
    g.languageFlagImage = &ui::image(language.node(), "flag", {-340, 0}, "", {96, 64}, 5);
    g.languageButtonText = &ui::localisedLabel(language.node(), "label", {40, 0}, "language_ui", 50, INK, 4);
    g.languageButtonText->maxWidth = 620;
    language.onClick.add([this] { onSwitchLanguagePressed(); });

    g.googlePlayLoginButton = &wideButton(*content_, "sign in", at(540, 1135), {860, 120}, "sign_in", "Art/Menu/IconRankings.svg");
    g.googlePlayLoginButton->onClick.add([this] { onLoginPress(); });
    // Shares its place with the sign-in button; refreshGooglePlayButton keeps exactly one of the
    // two active.
    g.googlePlayLogoutButton = &wideButton(*content_, "sign out", at(540, 1135), {860, 120}, "sign_out", "Art/Menu/IconRankings.svg");
    g.googlePlayLogoutButton->onClick.add([this] { onLogoutPress(); });

    twitterButton = &wideButton(*content_, "news page", at(325, 1280), {430, 120}, "social_news", "Art/Menu/IconNews.svg");
    twitterButton->onClick.add([this] { twitterButtonPressed(); });
    facebookButton = &wideButton(*content_, "community page", at(755, 1280), {430, 120}, "social_community", "Art/Menu/IconCommunity.svg");
    facebookButton->onClick.add([this] { facebookButtonPressed(); });
    wideButton(*content_, "report bug", at(540, 1425), {860, 120}, "report_bug", "Art/Menu/IconMail.svg").onClick.add([this] {
        reportBugPressed();
    });
    wideButton(*content_, "credits", at(540, 1570), {860, 120}, "credits", "Art/Menu/IconCredits.svg").onClick.add([m] {
        if (m) m->goToCreditsScreen();
    });
    content_->addComponent<VersionTextController>(ui::label(*content_, "version", at(540, 1860), "", 30, MUTED));

    // Filled only when empty, so a function set before the screen wakes is kept.
    if (!openUrl) openUrl = [](const std::string& url) { return engine::openUrl(url); };
    // MenuScreen::awake adds the focus scope before it calls build(), so the lookup finds it.
    node().getComponent<engine::FocusScope>()->setFirstFocus(*g.musicVolumeSlider);
}

void OptionsMenuController::onActivated() {
    MainMenuOptionsGroup& g = *activeGroup;
    // Showing the stored choices is not a change of them.
    showingStoredValues_ = true;
    g.batterySavingToggle->setIsOn(UserSaveData::isBatterySaveEnabled());
    g.pushNotificationsToggle->setIsOn(UserSaveData::isPushNotificationEnabled());
    showingStoredValues_ = false;
    // storeVolumes writes both sliders, so a change event raised by the first setValue would
    // overwrite the other volume. With music stored at 0.8 and its slider still at 0.3, filling
    // the sound slider would store 0.3 as music, and the next line would read that back.
    shouldUpdateVolumeValue = false;
    g.sfxVolumeSlider->setValue(LevelLoadingInfoCache::sfxVolume());
    g.musicVolumeSlider->setValue(LevelLoadingInfoCache::musicVolume());
    shouldUpdateVolumeValue = true;
    refreshLanguage();
    refreshGooglePlayButton();
    const GameSettings& settings = GameSettings::shared();
    // An empty page address leaves its button with nothing to open.
    twitterButton->interactable = !settings.twitterPageUrl.empty();
    facebookButton->interactable = !settings.facebookPageUrl.empty();
}

// Signing in is answered later, so the buttons are brought up to date in each shown frame; the
// press handlers need no refresh of their own.
void OptionsMenuController::onUpdate() { refreshGooglePlayButton(); }

void OptionsMenuController::onBack() {
    // Slider moves update the cached volumes but do not call save(); this does, before the menu
    // changes screen.
    applySoundSettings();
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

// Null services count as signed out: the sign-in button shows but cannot be pressed. It is
// disabled in the same way while an answer is awaited, and gives way to sign-out once the player
// is authenticated.
void OptionsMenuController::refreshGooglePlayButton() {
    MainMenuOptionsGroup& g = *activeGroup;
    PlayServices* services = PlayServices::current();
    bool signedIn = services && services->isAuthenticated();
    g.googlePlayLoginButton->node().setActive(!signedIn);
    g.googlePlayLogoutButton->node().setActive(signedIn);
    // Without the play services, or while they answer a sign-in, signing in cannot be asked for.
    g.googlePlayLoginButton->interactable = services && !services->isWaitingAuthentication();
}

void OptionsMenuController::onLoginPress() {
    if (PlayServices* s = PlayServices::current()) s->retryAuthentication();
}

void OptionsMenuController::onLogoutPress() {
    if (PlayServices* s = PlayServices::current()) s->logout();
}

bool OptionsMenuController::open(const std::string& url) {
    // The attempt is traced before it is made, so the event appears even when openUrl is empty or
    // returns false.
    engine::Trace::emit("url_opened", {{"url", url}});
    return openUrl && openUrl(url);
}

void OptionsMenuController::twitterButtonPressed() {
    const std::string& url = GameSettings::shared().twitterPageUrl;
    // onActivated already disables the button for an empty address; this test covers calls that do
    // not come through it.
    if (!url.empty()) open(url);
}

void OptionsMenuController::facebookButtonPressed() {
    const std::string& url = GameSettings::shared().facebookPageUrl;
    if (!url.empty()) open(url);
}

// Reads both sliders whichever one moved. The running app's sound gets the values at once; without
// an app only the cache is written.
void OptionsMenuController::storeVolumes() {
    MainMenuOptionsGroup& g = *activeGroup;
    float music = g.musicVolumeSlider->value();
    float sfx = g.sfxVolumeSlider->value();
    if (engine::App* app = engine::App::current()) {
        app->sound().setMusicVolume(music);
        app->sound().setEffectsVolume(sfx);
    }
    LevelLoadingInfoCache::setMusicVolume(music);
    LevelLoadingInfoCache::setSfxVolume(sfx);
}

void OptionsMenuController::updateSoundSettings() {
    if (shouldUpdateVolumeValue) storeVolumes();
}

void OptionsMenuController::applySoundSettings() {
    // Stores without asking shouldUpdateVolumeValue, so what is saved is what the sliders show.
    storeVolumes();
    LevelLoadingInfoCache::save();
}

void OptionsMenuController::reportBugPressed() {
    engine::DeviceInfo device;
    // The app's preferences come first, then the store held by the loading cache. With neither,
    // device keeps its default values and the mail address is still opened.
    if (engine::App* app = engine::App::current()) device = engine::DeviceInfo::collect(app->preferences());
    else if (engine::Preferences* store = LevelLoadingInfoCache::preferences()) device = engine::DeviceInfo::collect(*store);
    open(bugReportMailUrl(GameSettings::shared().supportMail, device.model, device.operatingSystem, device.uniqueId, device.appVersion));
}

void OptionsMenuController::pushNotificationToggleChanged() {
    if (showingStoredValues_) return;
    bool on = activeGroup->pushNotificationsToggle->isOn();
    UserSaveData::setPushNotificationEnabled(on);
    // Nothing in the game schedules a notification yet, so switching off has none to cancel.
    engine::Trace::emit("option_changed", {{"option", "notifications"}, {"value", on}});
}

void OptionsMenuController::batteryToggleChanged() {
    if (showingStoredValues_) return;
    bool on = activeGroup->batterySavingToggle->isOn();
    UserSaveData::setBatterySaveEnabled(on);
    // Comes after the setter, so the new choice is already stored, and before the trace, which
    // reports the target frame rate as it stands after the refresh.
    if (SystemDataManager::instance) SystemDataManager::instance->refreshFrameRate();
    engine::Trace::emit("option_changed", {{"option", "battery_saving"}, {"value", on}, {"frameRate", engine::FrameClock::current().targetFrameRate()}});
}

void OptionsMenuController::onSwitchLanguagePressed() {
    if (LocalisationManager* l = LocalisationManager::instance) l->switchNextLanguage(true);
    refreshLanguage();
    // This screen's own flag and label are refreshed first, then the event tells its listeners.
    // Without a manager the event is still raised and the traced language is empty.
    GlobalGameEvents::OnLanguageChanged();
    engine::Trace::emit("option_changed", {{"option", "language"}, {"value", LocalisationManager::instance ? LocalisationManager::instance->getCurrentLanguage() : ""}});
}

void OptionsMenuController::refreshLanguage() {
    MainMenuOptionsGroup& g = *activeGroup;
    // Without a manager the flag picture stays as it was; the label is refreshed either way.
    if (LocalisationManager* l = LocalisationManager::instance) g.languageFlagImage->image = l->getCurrentLanguageFlag();
    ui::refresh(*g.languageButtonText);
}

} // namespace plonk
