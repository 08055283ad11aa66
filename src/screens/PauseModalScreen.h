// The pause screen: the level and tier, the music and sound volumes, the language button, and
// Resume, Restart and Quit.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Shows over the held level; remembers which button closed it and, once its closing animation
/// has ended, resumes, restarts or quits the level. The volumes apply as the sliders
/// move and are saved when the screen closes to resume or restart.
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

} // namespace plonk
