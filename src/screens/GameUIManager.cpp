/*
 * Builds the level's display in code and rewrites its texts, pictures and bar as values are pushed
 * in. awake creates the widgets and keeps pointers to them; the update methods check those
 * pointers, so a value pushed before awake is dropped. The fill goal and the boss's hit points
 * share one bar and one text, and each update sets the bar's colour for its own use. A change of
 * that text restarts a timer that update advances frame by frame. The booster buttons are made in
 * awake and paired with the boosters later, by initialiseBoosterBars.
 */
#include "screens/GameUIManager.h"

#include <cmath>
#include <sstream>

#include "engine/FrameClock.h"
#include "engine/NumberFormat.h"
#include "engine/Renderer.h"
#include "progress/BoostersManager.h"
#include "screens/UiBuild.h"

namespace plonk {

namespace {
constexpr engine::Color32 INK{255, 250, 240, 255};
constexpr engine::Color32 MUTED{196, 188, 228, 255};
/// Seconds of the fill text's bounce.
constexpr float BOUNCE_TIME = 0.35f;

// Whole values lose their decimals, so 75 gives "75" and 12.5 gives "12.5"; the stream keeps at
// most six significant digits.
std::string shortNumber(float v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

// Takes the current size as the full size and then empties the bar, so the laid-out size must be
// set before this runs. The pivot at the middle of the left edge makes the bar grow to the right.
void ProgressFill::awake() {
    fullWidth = size.x;
    fullHeight = size.y;
    pivot = {0.0f, 0.5f};
    size = {0.0f, fullHeight};
}

// With a full width of 532, a ratio of 0.375 and a goal of 75 give 532 x 0.375 / 0.75 = 266, half
// the bar. A goal of zero or less shows a full bar instead of dividing by it. The ratio is not
// capped here; the caller does that.
void ProgressFill::SetFillWidth(float cappedNormRatio, float goalRatio) {
    float goal = goalRatio / 100.0f;
    size = {goal > 0.0f ? fullWidth * cappedNormRatio / goal : fullWidth, fullHeight};
}

void ProgressFill::SetFillWidth(float percent) { size = {fullWidth * percent, fullHeight}; }

// The position is the middle of the left edge, hence the half height taken off y. The radius
// shrinks with a narrow bar: at 20 wide and 52 high it is 10, not 22, so the corners do not
// overlap.
void ProgressFill::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    if (size.x <= 0.5f) return;
    float rad = std::min(radius, std::min(size.x, size.y) * 0.5f);
    r.fillRoundedRect({w.position.x, w.position.y - size.y * 0.5f}, size, rad, tinted(w));
}

// The percentage is rounded down, so 0.749 reads "74/75%" and the goal is not shown as reached too
// early. The text is not capped as the bar is: 0.8 reads "80/75%" beside a full bar.
void FillIndicatorController::updateFillRatio(float normRatio, float goalRatio) {
    int whole = static_cast<int>(std::floor(normRatio * 100.0f));
    if (fillText) fillText->text = std::to_string(whole) + "/" + shortNumber(goalRatio) + "%";
    // Full exactly at the goal, never beyond it.
    float capped = normRatio * 100.0f > goalRatio ? goalRatio / 100.0f : normRatio;
    if (progressFill) progressFill->SetFillWidth(capped, goalRatio);
    if (bounceText) bounceText();
}

// Hit points below zero count as zero, so -5 of 200 reads "0 / 200 HP". A total of zero gives an
// empty bar and avoids the division.
void FillIndicatorController::updateBossHP(float hpLeft, float totalHp) {
    float shown = std::max(0.0f, hpLeft);
    if (fillText) fillText->text = shortNumber(shown) + " / " + shortNumber(totalHp) + " HP";
    if (progressFill) progressFill->SetFillWidth(totalHp > 0.0f ? shown / totalHp : 0.0f);
    if (bounceText) bounceText();
}

void LifeIcon::updateIcon(bool isFilled) {
    if (image) image->image = isFilled ? filledImage : unfilledImage;
}

void LifeGroupController::updateLifeCounter(int livesLeft) {
    life0.updateIcon(livesLeft > 0);
    life1.updateIcon(livesLeft > 1);
    life2.updateIcon(livesLeft > 2);
}

// Gives the icon that the next life gained would fill: life1 with one life left. From two lives up
// it stays at life2, the last one.
LifeIcon& LifeGroupController::getNextLifeIcon(int livesLeft) {
    if (livesLeft < 1) return life0;
    if (livesLeft < 2) return life1;
    return life2;
}

void GameUIManager::awake() {
    instance = this;
    engine::Node& root = node();

    // Top band (canvas y 8..TOP_BAND_BOTTOM): pause, score, coins; lives and level below them.
    engine::Node& top = root.createChild("top");
    top.transform().position = {540, (8.0f + TOP_BAND_BOTTOM) * 0.5f};
    ui::panel(top, {1040, TOP_BAND_BOTTOM - 8.0f}, {0.12f, 0.10f, 0.21f, 0.92f}, 44.0f, 0);

    engine::Button& pause = ui::button(root, "pause", {100, 82}, {124, 124}, "", ui::Palette::BUTTON);
    ui::image(pause.node(), "icon", {0, 0}, "Art/HUD/Pause.svg", {76, 76}, 5);
    // The handler is looked up at each press, so it may be set after awake.
    pause.onClick.add([this] {
        if (onPausePressed) onPausePressed();
    });

    ui::localisedLabel(root, "score caption", {540, 44}, "score", 34, MUTED);
    scoreText = &ui::label(root, "score", {540, 100}, "0", 78, INK);

    coinImage = &ui::image(root, "coin", {830, 82}, "Art/HUD/Coin.svg", {72, 72}, 2);
    softCurrencyText = &ui::label(root, "coins", {880, 84}, "0", 56, INK, engine::TextRenderer::Align::Left);

    LifeIcon* icons[3] = {&lifeController.life0, &lifeController.life1, &lifeController.life2};
    for (int i = 0; i < 3; ++i)
        icons[i]->image = &ui::image(root, "life" + std::to_string(i), {80.0f + 92.0f * static_cast<float>(i), 184}, "Art/HUD/Heart.svg", {80, 74}, 2);

    tierIndicatorImage = &ui::image(root, "tier", {760, 184}, bronzeTierSprite, {58, 66}, 2);
    // Hidden until updateLevelIndicator reports a tier other than Regular.
    tierIndicatorImage->node().setActive(false);
    ui::localisedLabel(root, "level caption", {870, 164}, "level", 32, MUTED);
    levelText = &ui::label(root, "level", {870, 200}, "1/10", 48, INK);

    // Bottom band (canvas y BOTTOM_BAND_TOP..1910): the fill bar with its text and the boss goal
    // icon on the left, the booster bar on the right.
    engine::Node& bottom = root.createChild("bottom");
    bottom.transform().position = {540, (BOTTOM_BAND_TOP + 1910.0f) * 0.5f};
    ui::panel(bottom, {1040, 1910.0f - BOTTOM_BAND_TOP}, {0.12f, 0.10f, 0.21f, 0.92f}, 44.0f, 0);
    engine::Node& track = root.createChild("track");
    track.transform().position = {330, 1860};
    ui::panel(track, {540, 60}, ui::Palette::TRACK, 28.0f, 1);
    engine::Node& bar = root.createChild("bar");
    // The track runs from x 60 to 600. Starting at 64 with a width of 532, the full bar ends at
    // 596 and leaves a margin of 4 at both ends.
    bar.transform().position = {64, 1860};
    auto& fill = bar.addComponent<ProgressFill>();
    fill.size = {532, 52};
    fill.color = ui::Palette::FILL;
    fill.order = 2;
    // Called by hand once the size is set, so that fullWidth becomes 532 and the bar starts empty.
    fill.awake();
    fillIndicatorController.progressFill = &fill;
    fillIndicatorController.fillText = &ui::label(root, "fill", {330, 1772}, "0/75%", 58, INK);
    fillTextNode_ = &fillIndicatorController.fillText->node();
    fillIndicatorController.bounceText = [this] { bounceTime_ = 0.0f; };
    goalIcon = &ui::image(root, "goal", {96, 1772}, "Art/HUD/Goal.svg", {84, 84}, 3);
    goalIcon->node().setActive(false);

    engine::Node& boosterBar = root.createChild("boosters");
    boosterGroupController.group = &boosterBar;
    const char* names[3] = {"booster1", "booster2", "booster3"};
    for (int i = 0; i < 3; ++i) {
        engine::Button& b = ui::button(boosterBar, names[i], {690.0f + 145.0f * static_cast<float>(i), 1814}, {136, 136}, "",
                                       ui::Palette::BUTTON_QUIET);
        engine::Node& n = b.node();
        ui::image(n, BoosterButton::IMAGE_NAME, {0, 0}, "", {108, 108}, 4);
        engine::Node& veil = n.createChild(BoosterButton::FILL_NAME);
        // Order 5 puts the veil over the booster's picture (4) but under the badge (6) and the
        // count (7), which stay readable.
        auto& loading = veil.addComponent<LoadingFill>();
        loading.size = {136, 136};
        loading.color = {0.06f, 0.04f, 0.12f, 0.62f};
        loading.order = 5;
        engine::Node& badge = n.createChild("badge");
        badge.transform().position = {46, -46};
        ui::panel(badge, {58, 58}, ui::Palette::BUTTON, 29.0f, 6);
        ui::label(n, BoosterButton::AMOUNT_NAME, {46, -46}, "0", 38, ui::Palette::BUTTON_LABEL.toColor32(),
                  engine::TextRenderer::Align::Centre, 7);
        auto& booster = n.addComponent<BoosterButton>();
        booster.button = &b;
        booster.face = n.getComponent<engine::PanelRenderer>();
        booster.keys = {BOOSTER_KEYS[i][0], BOOSTER_KEYS[i][1]};
        boosterGroupController.buttons.push_back(&booster);
    }
}

void GameUIManager::initialiseBoosterBars() {
    if (BoostersManager* manager = BoostersManager::instance) boosterGroupController.initialise(*manager);
}

void GameUIManager::updateBoostersBar() { boosterGroupController.updateAmount(); }

// Clears the pointer only if it is still this one, so a display that has already been replaced
// does not wipe out its successor.
void GameUIManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameUIManager::update() {
    // Comes before the early return below, because the booster fills need every frame and not just
    // those of a bounce.
    boosterGroupController.updateFills();
    // The fill text's bounce: a quick swell and settle on every change.
    if (bounceTime_ < 0.0f || !fillTextNode_) return;
    // Unscaled time keeps the bounce at its own pace when game time is slowed or stopped.
    bounceTime_ += engine::FrameClock::current().unscaledDeltaTime();
    float t = std::min(1.0f, bounceTime_ / BOUNCE_TIME);
    // The scale starts at 1, is 1 + 0.18 x 0.75 = 1.135 halfway and returns to 1 at the end. As t
    // is capped at 1, the last frame leaves the text at its normal size before the timer goes back
    // to -1, its idle value.
    float s = 1.0f + 0.18f * std::sin(t * 3.14159265f) * (1.0f - t * 0.5f);
    fillTextNode_->transform().scale = {s, s};
    if (t >= 1.0f) bounceTime_ = -1.0f;
}

void GameUIManager::updateScore(int points) {
    if (scoreText) scoreText->text = engine::formatNumberN0(points);
}

void GameUIManager::updateSoftCurrency(int amount) {
    if (softCurrencyText) softCurrencyText->text = std::to_string(amount);
}

void GameUIManager::updateLife(int livesLeft) { lifeController.updateLifeCounter(livesLeft); }

void GameUIManager::updateFillRatio(float normRatio, float goalRatio) {
    if (fillIndicatorController.progressFill) fillIndicatorController.progressFill->color = ui::Palette::FILL;
    fillIndicatorController.updateFillRatio(normRatio, goalRatio);
}

void GameUIManager::updateBossHpRatio(float hpLeft, float totalHp) {
    if (fillIndicatorController.progressFill) fillIndicatorController.progressFill->color = ui::Palette::BOSS_FILL;
    fillIndicatorController.updateBossHP(hpLeft, totalHp);
}

void GameUIManager::updateLevelIndicator(int levelNumber, int levelAmount, TierLevel tier) {
    if (levelText) levelText->text = std::to_string(levelNumber) + "/" + std::to_string(levelAmount);
    if (!tierIndicatorImage) return;
    tierIndicatorImage->node().setActive(tier != TierLevel::Regular);
    // Regular also ends up with the gold picture, but the badge is inactive then.
    tierIndicatorImage->image = tier == TierLevel::Tier1 ? bronzeTierSprite : tier == TierLevel::Tier2 ? silverTierSprite : goldTierSprite;
}

void GameUIManager::updateGoalIcon(const std::string& goalSprite) {
    if (!goalIcon) return;
    goalIcon->image = goalSprite;
    goalIcon->node().setActive(!goalSprite.empty());
}

} // namespace plonk
