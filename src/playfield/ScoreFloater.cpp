/*
 * Fills a pop-up's texts and runs one clip on track 0 of its animator. After spawn, which only
 * places the node, one of the init calls has to follow: it starts the clip whose completion
 * handler destroys the node. The string goes to every text renderer gathered in awake, while
 * lateUpdate carries the pose of the animated rig part to the label node. Without an animator
 * player no clip runs, so nothing here ends the pop-up.
 */
#include "playfield/ScoreFloater.h"

#include "engine/Animator.h"
#include "engine/Drawables.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "localisation/TextFieldLocalisator.h"

namespace plonk {

ScoreFloater* ScoreFloater::spawn(const engine::TemplateLibrary& templates, engine::Node& parent, engine::Vec2 position) {
    engine::Node* n = templates.instantiate(TEMPLATE, parent);
    if (!n) return nullptr;
    n->transform().position = position;
    return &n->addComponent<ScoreFloater>();
}

void ScoreFloater::awake() {
    node().getComponentsInChildren(texts_);
    // Pop-ups show words too (initText), so their texts take the language's font like every label.
    for (engine::TextRenderer* t : texts_) localise(*t);
    label_ = node().findChild(LABEL_PART);
    // With no node of that name, the node of the last text found takes the pose instead, so the
    // clip still moves something.
    if (!label_ && !texts_.empty()) label_ = &texts_.back()->node();
    animator_ = node().getComponent<engine::Animator>();
    // The handler captures this, so the handle is kept for onDestroy; a player outliving the
    // component would otherwise call into a dead object.
    if (animator_ && animator_->player())
        completion_ = animator_->player()->addCompletionHandler([this](const engine::TrackEntry&) { onAnimationFinished(); });
}

void ScoreFloater::onDestroy() {
    if (animator_ && animator_->player() && completion_) animator_->player()->removeCompletionHandler(completion_);
}

void ScoreFloater::play(const std::string& clip) {
    if (!animator_ || !animator_->player()) return;
    animator_->player()->setAnimation(0, clip, false);
    // Applying and copying the pose at once puts the label in the clip's first pose right away,
    // instead of leaving it in the template's pose until the next lateUpdate.
    animator_->player()->applyPose();
    lateUpdate();
}

void ScoreFloater::playRandomScore() {
    engine::Random& r = random ? *random : engine::Random::shared();
    play("ScoreFloater" + std::to_string(r.range(0, SCORE_ANIMATIONS)));
}

void ScoreFloater::initScore(long long points, bool scoreFormatting) {
    playRandomScore();
    // Without formatting 12500 is written as the bare digits; with it, the digits are grouped by
    // numberLocale or by the device's locale.
    if (!scoreFormatting) setText(std::to_string(points));
    else setText(numberLocale.empty() ? engine::formatNumberN0(points) : engine::formatNumberN0(points, numberLocale));
    node().transform().scale = {1, 1};
}

void ScoreFloater::initHP(int damage) {
    playRandomScore();
    setText(std::to_string(damage) + "HP");
}

void ScoreFloater::initText(const std::string& txt) {
    play("TextFloater");
    setText(txt);
    // The words are in the language of the moment; a language switched under the pause screen
    // must not draw them in the next language's font.
    for (engine::TextRenderer* t : texts_) localise(*t).holdFont();
}

void ScoreFloater::onAnimationFinished() { node().destroy(); }

const std::string& ScoreFloater::text() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    // Otherwise one text can stand for all, because setText writes the same string to each.
    static const std::string none;
    return texts_.empty() ? none : texts_.back()->text;
}

void ScoreFloater::setText(const std::string& txt) {
    for (engine::TextRenderer* t : texts_) t->text = txt;
}

void ScoreFloater::lateUpdate() {
    if (!label_ || !animator_ || !animator_->player()) return;
    engine::Rig& rig = animator_->player()->rig();
    int label = rig.partIndex(LABEL_PART);
    // A rig without the part leaves the label's transform and alpha as they are.
    if (label < 0) return;
    engine::WorldPose p = rig.worldPose(label);
    engine::Node& t = *label_;
    // Rig space is y-up; the text node's is the canvas's.
    t.transform().position = {p.position.x * animator_->rigScale, -p.position.y * animator_->rigScale};
    t.transform().scale = p.scale;
    t.transform().rotation = p.rotation;
    t.setAlpha(p.alpha);
}

} // namespace plonk
