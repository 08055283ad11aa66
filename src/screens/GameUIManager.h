// The level's heads-up display: score, coins, the three lives, the fill (or boss hit-point) bar
// with its text, the level number with the tier badge, the goal icon of boss levels and the booster
// bar. It holds no game state: the level flow and the boosters push values into it. Laid out above
// and below the play field.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/GameTypes.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "level/LevelScreens.h"
#include "screens/BoostersGroupUIController.h"

namespace plonk {

/// A bar whose full size is its laid-out size; it starts empty.
class ProgressFill : public engine::QuadDrawable {
public:
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
    float radius = 22.0f;

    void awake() override;
    /// Width = fullWidth x cappedNormRatio / (goalRatio / 100): full exactly at the goal.
    void SetFillWidth(float cappedNormRatio, float goalRatio);
    /// Width = fullWidth x percent (a fraction 0..1).
    void SetFillWidth(float percent);
    float width() const { return size.x; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;
};

class FillIndicatorController {
public:
    engine::TextRenderer* fillText = nullptr;
    ProgressFill* progressFill = nullptr;
    /// Plays the text's bounce (the "ProgressTextBounce" state).
    std::function<void()> bounceText;

    void updateFillRatio(float normRatio, float goalRatio);
    void updateBossHP(float hpLeft, float totalHp);
};

class LifeIcon {
public:
    engine::ImageRenderer* image = nullptr;
    std::string filledImage = "Art/HUD/Heart.svg";
    std::string unfilledImage = "Art/HUD/HeartEmpty.svg";
    void updateIcon(bool filled);
    bool filled() const { return image && image->image == filledImage; }
};

class LifeGroupController {
public:
    LifeIcon life0, life1, life2;
    void updateLifeCounter(int livesLeft);
    LifeIcon& getNextLifeIcon(int livesLeft);
};

class GameUIManager : public engine::Component, public LevelHud {
public:
    static inline GameUIManager* instance = nullptr;
    /// Canvas rows the HUD's two bands end and start at. The field spans canvas y 300..1650 and the
    /// character standing on its top or bottom border reaches about 65 units above and 45 below its
    /// place, so the bands stop short of that: the HUD never covers the field or the character.
    static constexpr float TOP_BAND_BOTTOM = 228.0f;
    static constexpr float BOTTOM_BAND_TOP = 1718.0f;

    engine::TextRenderer* scoreText = nullptr;
    engine::TextRenderer* softCurrencyText = nullptr;
    engine::TextRenderer* levelText = nullptr;
    LifeGroupController lifeController;
    FillIndicatorController fillIndicatorController;
    BoostersGroupUIController boosterGroupController;
    /// Keys of the booster buttons, in bar order (free-style drawing, shield, slow enemies).
    static constexpr const char* BOOSTER_KEYS[3][2] = {{"1", "pad_x"}, {"2", "pad_y"}, {"3", "pad_rightshoulder"}};
    engine::ImageRenderer* goalIcon = nullptr;
    engine::ImageRenderer* coinImage = nullptr;
    engine::ImageRenderer* tierIndicatorImage = nullptr;
    std::string bronzeTierSprite = "Art/HUD/TierBronze.svg";
    std::string silverTierSprite = "Art/HUD/TierSilver.svg";
    std::string goldTierSprite = "Art/HUD/TierGold.svg";
    /// Raised by the pause button.
    std::function<void()> onPausePressed;

    /// Builds the HUD's elements under this node (the canvas).
    void awake() override;
    void onDestroy() override;

    void updateScore(int points) override;
    void updateSoftCurrency(int amount) override;
    void updateLife(int livesLeft) override;
    void updateFillRatio(float normRatio, float goalRatio) override;
    void updateBossHpRatio(float hpLeft, float totalHp) override;
    void updateLevelIndicator(int levelNumber, int levelAmount, TierLevel tier) override;
    void updateGoalIcon(const std::string& goalSprite);
    /// Pairs the bar's buttons with the running game's boosters.
    void initialiseBoosterBars();
    /// Every button's count again (after a purchase or a reward).
    void updateBoostersBar();

    const engine::TextRenderer* fillTextElement() const { return fillIndicatorController.fillText; }

private:
    engine::Node* fillTextNode_ = nullptr;
    float bounceTime_ = -1.0f;
    void update() override;
};

} // namespace plonk
