// A score or text pop-up that floats up and fades, then removes itself. Built from the
// "FloatingScore" template: an Animator of the "ScoreFloater" set on the root and, below a child
// "label", the texts (the number and its drop shadow). The clips animate the rig part "label";
// its pose is copied onto the label node each frame, since the texts are drawn by their own nodes
// rather than by the rig.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
class Animator;
class Random;
class TemplateLibrary;
class TextRenderer;
}

namespace plonk {

class ScoreFloater : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "FloatingScore";
    static constexpr const char* LABEL_PART = "label";
    static constexpr int SCORE_ANIMATIONS = 4;

    /// A pop-up from the "FloatingScore" template under `parent` at a canvas position (local to
    /// the parent); none when the template is missing.
    static ScoreFloater* spawn(const engine::TemplateLibrary& templates, engine::Node& parent, engine::Vec2 position);

    /// Picks which of the four score animations plays; engine::Random::shared() when null.
    engine::Random* random = nullptr;
    /// Locale of the digit grouping; the device's when empty.
    std::string numberLocale;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

    void initScore(long long points, bool scoreFormatting = false);
    void initHP(int damage);
    /// Words, already translated: they keep the font of the language they came in.
    void initText(const std::string& txt);
    /// The end of the pop-up's animation: it removes itself.
    void onAnimationFinished();

    const std::string& text() const;
    engine::Animator* animator() const { return animator_; }

private:
    void play(const std::string& clip);
    void playRandomScore();
    void setText(const std::string& txt);

    std::vector<engine::TextRenderer*> texts_;
    engine::Node* label_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::EventHandle completion_ = 0;
};

} // namespace plonk
