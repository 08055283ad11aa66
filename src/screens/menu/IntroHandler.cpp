/*
 * Drives the logo's animation and lets that animation's events drive the music and the buttons.
 * setup must run before chooseFirstScreen, so that the handlers are in place when the first
 * animation is set. Without an animation player no events arrive, so the code calls onIdleStart
 * directly and the title still gets its tune and buttons.
 */
#include "screens/menu/IntroHandler.h"

#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/Trace.h"
#include "progress/UserSaveData.h"
#include "screens/menu/MainMenuController.h"

namespace plonk {

void IntroHandler::setup(engine::Animator* logoAnimator, engine::Node* buttons, MainMenuController* menu) {
    logo = logoAnimator;
    mainButtons = buttons;
    mainMenu = menu;
    if (engine::App* app = engine::App::current()) app->sound().setMusicVolume(LevelLoadingInfoCache::musicVolume());
    engine::AnimationPlayer* player = logo ? logo->player() : nullptr;
    if (!player) return;
    player->addEventHandler([this](const std::string& name, const std::string& text) {
        if (name == "onIntroStart") onIntroStart();
        else if (name == "onIdleStart") onIdleStart();
        else if (name == "onAnimationSound") onAnimationSound(text);
    });
    player->addCompletionHandler([player](const engine::TrackEntry& e) {
        // Other animations complete on this player too; only the intro's end leads on to the idle
        // loop.
        if (e.name != INTRO_STATE) return;
        // From here a tap on the title starts the game (during the intro it only skips it).
        engine::Trace::emit("intro_finished", {});
        player->setAnimation(0, IDLE_STATE, true);
    });
}

MenuScreen* IntroHandler::chooseFirstScreen() {
    engine::AnimationPlayer* player = logo ? logo->player() : nullptr;
    // Read before the flag is set, or the first visit would already count as a return.
    bool returning = hasPlayedIntro;
    hasPlayedIntro = true;
    if (mainButtons) mainButtons->setActive(false);
    if (!returning) {
        if (player) player->setAnimation(0, INTRO_STATE, false);
        else onIdleStart();
        return nullptr;
    }
    if (player) player->setAnimation(0, IDLE_STATE, true);
    else onIdleStart();
    // Checked before the rating request is marked as seen, so a missing menu does not use up the
    // one offer.
    if (!mainMenu) return nullptr;
    if (UserSaveData::hasSeenAskReviewDialog()) return mainMenu->levelSelectScreen;
    UserSaveData::markSeenAskReviewDialog();
    return mainMenu->rateGameScreen;
}

void IntroHandler::update() {
    if (engine::App* app = engine::App::current()) app->sound().setMusicVolume(LevelLoadingInfoCache::musicVolume());
}

void IntroHandler::skipIntro() {
    if (!isPlayingIntro_) return;
    // Cleared here without waiting for the idle event, so a second call before that event does
    // nothing.
    isPlayingIntro_ = false;
    engine::Trace::emit("intro_skipped", {});
    if (engine::AnimationPlayer* player = logo ? logo->player() : nullptr) player->setAnimation(0, IDLE_STATE, true);
    else onIdleStart();
}

void IntroHandler::onIntroStart() {
    isPlayingIntro_ = true;
    playTune(introTunePhone);
    if (mainButtons) mainButtons->setActive(false);
}

void IntroHandler::onIdleStart() {
    isPlayingIntro_ = false;
    playTune(introTuneNormal);
    // A new player taps the title to start the first game.
    if (mainButtons) mainButtons->setActive(UserSaveData::getPref(SaveDataIDs::SEEN_TUTORIAL) != 0);
}

void IntroHandler::onAnimationSound(const std::string& soundID) {
    if (engine::App* app = engine::App::current()) app->sound().playEffect(soundID);
}

void IntroHandler::playTune(const std::string& name) {
    engine::App* app = engine::App::current();
    // A tune already playing carries on instead of starting over when the idle event comes again.
    if (!app || app->sound().currentSong() == name) return;
    // The flag is true for introTuneNormal, the menu's loop, and false for the jingle.
    app->sound().playMusic(name, name == introTuneNormal);
}

} // namespace plonk
