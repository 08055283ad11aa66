// The title's logo intro: the logo drops in with its jingle while the title's buttons wait, then
// idles with the menu tune. The first time in a run the intro plays; coming back from a level it
// is skipped and the menu opens on level select, or once ever on the rating request.
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Node.h"

namespace plonk {

class MainMenuController;
class MenuScreen;

class IntroHandler : public engine::Component {
public:
    /// Set once the menu has opened in this run; a return from a level finds it set.
    static inline bool hasPlayedIntro = false;
    /// Animation set of the logo and its states.
    static constexpr const char* ANIMATION_SET = "MenuIntro";
    static constexpr const char* INTRO_STATE = "Intro";
    static constexpr const char* IDLE_STATE = "IntroIdle";

    /// Music tracks: the menu's loop, and the jingle under the intro.
    static constexpr const char* MENU_TUNE = "Music_Title";
    static constexpr const char* INTRO_TUNE = "Music_Intro";

    std::string introTuneNormal = MENU_TUNE;
    std::string introTunePhone = INTRO_TUNE;
    /// The animated logo (its player raises the intro's events).
    engine::Animator* logo = nullptr;
    /// Shown once the intro idles, and only after the tutorial was seen.
    engine::Node* mainButtons = nullptr;
    MainMenuController* mainMenu = nullptr;

    bool isPlayingIntro() const { return isPlayingIntro_; }
    /// Jumps to the idle loop while the intro plays.
    void skipIntro();
    /// The intro's events.
    void onIntroStart();
    void onIdleStart();
    void onAnimationSound(const std::string& soundID);

    /// Asked once as the menu starts: plays the intro the first time in a run (none: the title
    /// shows); later it skips it and names the screen to open instead, level select or, when it
    /// has never been offered, the rating request (marked as offered at once).
    MenuScreen* chooseFirstScreen();

    /// Wires the logo, the buttons and the menu, and listens to the logo's events.
    void setup(engine::Animator* logoAnimator, engine::Node* buttons, MainMenuController* menu);
    /// The music follows the music volume setting.
    void update() override;

private:
    void playTune(const std::string& name);
    bool isPlayingIntro_ = false;
};

} // namespace plonk
