#include "playfield/ScoreFloater.h"

#include "engine/Animator.h"
#include "engine/Drawables.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Templates.h"

namespace plonk {

ScoreFloater* ScoreFloater::spawn(const engine::TemplateLibrary& templates, engine::Node& parent, engine::Vec2 position) {
    engine::Node* n = templates.instantiate(TEMPLATE, parent);
    if (!n) return nullptr;
    n->transform().position = position;
    return &n->addComponent<ScoreFloater>();
}

void ScoreFloater::awake() {
    text_ = node().getComponentInChildren<engine::TextRenderer>();
    animator_ = node().getComponent<engine::Animator>();
    if (animator_ && animator_->player())
        completion_ = animator_->player()->addCompletionHandler([this](const engine::TrackEntry&) { onAnimationFinished(); });
}

void ScoreFloater::onDestroy() {
    if (animator_ && animator_->player() && completion_) animator_->player()->removeCompletionHandler(completion_);
}

void ScoreFloater::play(const std::string& clip) {
    if (!animator_ || !animator_->player()) return;
    animator_->player()->setAnimation(0, clip, false);
    animator_->player()->applyPose();
    lateUpdate();
}

void ScoreFloater::playRandomScore() {
    engine::Random& r = random ? *random : engine::Random::shared();
    play("ScoreFloater" + std::to_string(r.range(0, SCORE_ANIMATIONS)));
}

void ScoreFloater::initScore(long long points, bool scoreFormatting) {
    playRandomScore();
    if (text_) text_->text = scoreFormatting ? (numberLocale.empty() ? engine::formatNumberN0(points) : engine::formatNumberN0(points, numberLocale))
                                             : std::to_string(points);
    node().transform().scale = {1, 1};
}

void ScoreFloater::initHP(int damage) {
    playRandomScore();
    if (text_) text_->text = std::to_string(damage) + "HP";
}

void ScoreFloater::initText(const std::string& txt) {
    play("TextFloater");
    if (text_) text_->text = txt;
}

void ScoreFloater::onAnimationFinished() { node().destroy(); }

const std::string& ScoreFloater::text() const {
    static const std::string none;
    return text_ ? text_->text : none;
}

void ScoreFloater::lateUpdate() {
    if (!text_ || !animator_ || !animator_->player()) return;
    engine::Rig& rig = animator_->player()->rig();
    int label = rig.partIndex(LABEL_PART);
    if (label < 0) return;
    engine::WorldPose p = rig.worldPose(label);
    engine::Node& t = text_->node();
    // Rig space is y-up; the text node's is the canvas's.
    t.transform().position = {p.position.x * animator_->rigScale, -p.position.y * animator_->rigScale};
    t.transform().scale = p.scale;
    t.transform().rotation = p.rotation;
    t.setAlpha(p.alpha);
}

} // namespace plonk
