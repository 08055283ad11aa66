// The pause screen: its controls, the volumes, the language button and what its buttons lead to.
#include "screens/PauseModalScreen.h"

#include "data/GameTypes.h"
#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "level/GameController.h"
#include "localisation/LocalisationManager.h"
#include "playfield/GlobalGameEvents.h"
#include "screens/ModalScreenColours.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

// Awake calls this once, so texts that depend on the level or language are passed as functions or
// translation keys rather than as finished strings.
void PauseModalScreen::build() {
    ui::panel(*content_, {900, 1180}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -525}, "paused", 96, GOLD);
    // The function reads the cache each time the label is refreshed. The episode number is printed
    // as stored, while the level index counts from zero: episode 2 with index 4 reads "2-5" after
    // the translated word.
    levelLabel = &ui::label(*content_, "level", {0, -428}, [] {
        return ui::tr("level") + " " + std::to_string(LevelLoadingInfoCache::episodeIndexToLoad) + "-" +
               std::to_string(LevelLoadingInfoCache::currentLevelIndex + 1);
    }, 48, INK);
    // The translation key is put together from the tier's number, so a tierNumber of 1 looks up
    // "tier1"; each tier needs such a key.
    tierLabel = &ui::label(*content_, "tier", {0, -370}, [] {
        return ui::tr("tier" + std::to_string(tierNumber(LevelLoadingInfoCache::currentTier)));
    }, 40, MUTED);

    // Spaced so that a slider's focus ring clears the captions above and below it.
    ui::localisedLabel(*content_, "music caption", {0, -300}, "music", 40, MUTED);
    engine::Node& music = content_->createChild("music");
    music.transform().position = {0, -217};
    musicVolumeSlider = &music.addComponent<engine::Slider>();
    musicVolumeSlider->size = {700, 120};
    musicVolumeSlider->order = 3;
    ui::localisedLabel(*content_, "sound caption", {0, -133}, "sound", 40, MUTED);
    engine::Node& sfx = content_->createChild("sfx");
    sfx.transform().position = {0, -48};
    sfxVolumeSlider = &sfx.addComponent<engine::Slider>();
    sfxVolumeSlider->size = {700, 120};
    sfxVolumeSlider->order = 3;
    // Either slider leads to the same handler, which applies both volumes together.
    musicVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });
    sfxVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });

    // Created with an empty caption because the button carries its own label and flag, both
    // children of its node and placed relative to it.
    engine::Button& language = ui::button(*content_, "language", {0, 110}, {700, 130}, "", ui::Palette::BUTTON_QUIET);
    languageButtonText = &ui::localisedLabel(language.node(), "label", {40, 0}, "language_ui", 52, INK, 4);
    flagImage = &ui::image(language.node(), "flag", {-280, 0}, "", {96, 64}, 4);
    language.onClick.add([this] { onLanguage(); });

    engine::Button& resume = ui::button(*content_, "resume", {0, 270}, {700, 140}, "resume");
    resume.onClick.add([this] { onResume("button"); });
    // The scope is there because awake() adds it before calling build(); the pointer is used
    // without a test, so that order has to stay.
    node().getComponent<engine::FocusScope>()->setFirstFocus(resume);
    ui::button(*content_, "restart", {-180, 440}, {340, 130}, "restart", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onRestart(); });
    ui::button(*content_, "quit", {180, 440}, {340, 130}, "quit", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onQuit(); });
}

// Runs at every showing and resets what the last one left: the sliders, the labels and the chosen
// button.
void PauseModalScreen::onActivated() {
    onShow();
    openedFrame_ = engine::FrameClock::current().frameCount();
    // Holds off updateSoundSettings while the sliders are filled. Otherwise a change raised by the
    // effects slider would store both sliders' values, and the music slider's old position would
    // overwrite the saved music volume before it is read two lines below.
    shouldUpdateVolumeValue = false;
    if (sfxVolumeSlider) sfxVolumeSlider->setValue(LevelLoadingInfoCache::sfxVolume());
    if (musicVolumeSlider) musicVolumeSlider->setValue(LevelLoadingInfoCache::musicVolume());
    shouldUpdateVolumeValue = true;
    refreshLabels();
    buttonPressed = ButtonPressed::none;
}

void PauseModalScreen::refreshLabels() {
    // The level and tier may have changed since the screen last showed; the texts follow the
    // language by themselves.
    if (levelLabel) ui::refresh(*levelLabel);
    if (tierLabel) ui::refresh(*tierLabel);
    // The flag is an image, so refreshing the texts does not change it; it is fetched again here.
    if (LocalisationManager* l = LocalisationManager::instance)
        if (flagImage) flagImage->image = l->getCurrentLanguageFlag();
}

void PauseModalScreen::update() {
    // The base update drives the clips, including the closing one whose event leads to
    // disappearAnimationComplete.
    ModalScreen::update();
    // The back key that opened the screen must not close it in the same frame.
    if (engine::FrameClock::current().frameCount() == openedFrame_) return;
    // Once a button is chosen, the back key is ignored, so it cannot turn a restart or quit into a
    // resume while the closing clip plays.
    if (engine::Input::current().backPressed() && buttonPressed == ButtonPressed::none) onResume("back");
}

void PauseModalScreen::updateSoundSettings() {
    if (!shouldUpdateVolumeValue) return;
    applySoundSettingsWithoutSave();
}

// Moving a slider changes the volumes without saving; the save happens here, when the player
// resumes or restarts.
void PauseModalScreen::applySoundSettings() {
    applySoundSettingsWithoutSave();
    LevelLoadingInfoCache::save();
}

// A missing slider falls back to the stored volume, so writing both values back leaves that one
// unchanged. Without an app, only the stored settings are updated.
void PauseModalScreen::applySoundSettingsWithoutSave() {
    float music = musicVolumeSlider ? musicVolumeSlider->value() : LevelLoadingInfoCache::musicVolume();
    float sfx = sfxVolumeSlider ? sfxVolumeSlider->value() : LevelLoadingInfoCache::sfxVolume();
    if (engine::App* app = engine::App::current()) {
        app->sound().setMusicVolume(music);
        app->sound().setEffectsVolume(sfx);
    }
    LevelLoadingInfoCache::setMusicVolume(music);
    LevelLoadingInfoCache::setSfxVolume(sfx);
}

// The choice and the reason are set before playClose, since without a closing clip
// disappearAnimationComplete runs inside that call and reads both.
void PauseModalScreen::onResume(const char* reason) {
    resumeReason_ = reason;
    applySoundSettings();
    buttonPressed = ButtonPressed::resume;
    playClose("Disappear");
}

void PauseModalScreen::onRestart() {
    applySoundSettings();
    buttonPressed = ButtonPressed::restart;
    playClose("DisappearDark");
}

// Does not apply the volumes again: each slider move has already put them into
// LevelLoadingInfoCache.
void PauseModalScreen::onQuit() {
    buttonPressed = ButtonPressed::quit;
    playClose("DisappearDark");
    if (saveProgress) saveProgress();
}

// The labels are refreshed after the switch so that the flag belongs to the new language, and the
// other listeners are told last.
void PauseModalScreen::onLanguage() {
    if (LocalisationManager* l = LocalisationManager::instance) l->switchNextLanguage(true);
    refreshLabels();
    GlobalGameEvents::OnLanguageChanged();
}

// Carries out the choice stored by onResume, onRestart or onQuit. It is copied and cleared first,
// so one choice acts once and is forgotten even when there is no level to act on.
void PauseModalScreen::disappearAnimationComplete() {
    GameController* gc = game();
    ButtonPressed pressed = buttonPressed;
    buttonPressed = ButtonPressed::none;
    if (!gc) return;
    // Music held by a focus loss plays again with the game (a restart starts its level's track).
    if (pressed == ButtonPressed::resume || pressed == ButtonPressed::restart)
        if (engine::App* app = engine::App::current()) app->sound().resumeMusic();
    switch (pressed) {
    case ButtonPressed::resume:
        gc->resumeGameFromPause();
        engine::Trace::emit("resumed", {{"reason", resumeReason_}});
        break;
    case ButtonPressed::restart: gc->restartLevel(); break;
    case ButtonPressed::quit: gc->quitToMainMenu(); break;
    // The closing ended with no button chosen, so the level is left as it is.
    case ButtonPressed::none: break;
    }
}

} // namespace plonk
