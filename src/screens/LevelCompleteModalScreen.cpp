// The level's summary: its figures, the automatic advance and the move to the next level.
#include "screens/LevelCompleteModalScreen.h"

#include "data/LevelLoadingInfoCache.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "level/GameController.h"
#include "screens/ModalScreenColours.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

void LevelCompleteModalScreen::build() {
    // The panel sits over the top of the field (the sky of every picture) and the shade stays
    // light, so the revealed picture is in view below it.
    content_->transform().position = {540, 500};
    shadeOpacity = 0.3f;
    ui::panel(*content_, {900, 720}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -270}, "level_complete", 80, GOLD);
    ui::localisedLabel(*content_, "score caption", {-220, -170}, "score", 40, MUTED);
    scoreText = &ui::label(*content_, "score", {-220, -105}, "0", 72, INK);
    ui::localisedLabel(*content_, "bonus caption", {220, -170}, "bonus", 40, MUTED);
    bonusScoreText = &ui::label(*content_, "bonus", {220, -105}, "0", 64, GOLD);
    mobs.build(*content_, 30);
    nextButton = &ui::button(*content_, "next", {0, 250}, {600, 140}, "next");
    nextButton->onClick.add([this] { onNext(); });
}

void LevelCompleteModalScreen::onActivated() {
    onShow();
    if (game() && scoreText) scoreText->text = engine::formatNumberN0(game()->currentScore);
    if (scheduled_) return;
    // The screen advances by itself after six seconds, unless Next came first.
    scheduled_ = true;
    node().scene().routines().after(AUTO_NEXT_DELAY, [this] { onNext(); }, lifetime());
}

void LevelCompleteModalScreen::setBonusScore(int bonus) {
    if (bonusScoreText) bonusScoreText->text = std::to_string(bonus);
}

void LevelCompleteModalScreen::onNext() {
    if (nextDone_) return;
    nextDone_ = true;
    if (nextButton) nextButton->interactable = false;
    playClose("LevelCompleteModalDisappear");
    if (saveProgress) saveProgress();
    LevelLoadingInfoCache::setNextLevel();
}

void LevelCompleteModalScreen::disappearAnimationComplete() {
    if (game()) game()->moveToNextLevel();
}

} // namespace plonk
