// The won level's reveal: in the wait before the summary, what is left of the free area fades
// away so the whole episode picture shows, and what stands on the field (enemies, the line, the
// character) fades with it.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace plonk {

class FieldView;

/// Fades the field's free area out once played, on real time (the level is paused by then).
class PictureReveal : public engine::Component {
public:
    /// Seconds of the fade; it ends before the summary opens (one second after the win).
    static constexpr float DURATION = 0.8f;

    /// `view` must outlive the reveal.
    explicit PictureReveal(FieldView& view) : view_(view) {}

    /// Nodes that fade out with the free area.
    std::vector<engine::Node*> fadingNodes;

    /// Starts the fade; a reveal already playing or done goes on as it is.
    void play();
    bool playing() const { return playing_; }
    /// Share of the fade done, 0 .. 1.
    float progress() const { return elapsed_ >= DURATION ? 1.0f : elapsed_ / DURATION; }
    void update() override;

private:
    void apply();

    FieldView& view_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

} // namespace plonk
