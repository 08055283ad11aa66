// The title screen: a picture of one of the episodes behind the logo and the runner, the intro,
// the main buttons (play, upgrades, achievements, shop, rankings, options, quit) with their
// badges, the tap that starts the first game, and the version text.
#pragma once

#include "engine/UiEvents.h"
#include "screens/menu/MenuScreen.h"

namespace plonk {

class IntroHandler;

/// A click-through area: a press that goes down and comes up on it is a tap. Not focusable.
class TapArea : public engine::UiWidget {
public:
    engine::Event<> onTap;
    void onPointerDown(const engine::PointerEvent&) override { armed_ = true; }
    void onPointerUp(const engine::PointerEvent& e) override;

private:
    bool armed_ = false;
};

/// Shows one picture drawn at random from its list when it is created.
class PictureRandomiser : public engine::Component {
public:
    std::vector<std::string> pictures;
    engine::ImageRenderer* target = nullptr;
    void SetRandomPicture();
};

class TitleScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "Title"; }
    IntroHandler* intro = nullptr;
    engine::Node* mainButtons = nullptr;
    engine::Node* tapPrompt = nullptr;

protected:
    void build() override;
    void onActivated() override;
    void onUpdate() override;

private:
    float promptClock_ = 0.0f;
};

} // namespace plonk
