#include "playfield/PictureReveal.h"

#include "engine/FrameClock.h"
#include "playfield/FieldView.h"

namespace plonk {

void PictureReveal::play() {
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0.0f;
    apply();
}

void PictureReveal::update() {
    if (!playing_ || elapsed_ >= DURATION) return;
    elapsed_ += engine::FrameClock::current().unscaledDeltaTime();
    apply();
}

void PictureReveal::apply() {
    const float t = progress();
    // Ease in and out: the free area starts to thin slowly and settles gently at nothing.
    const float eased = t * t * (3.0f - 2.0f * t);
    view_.setRevealed(eased);
    for (engine::Node* n : fadingNodes)
        if (n) n->setAlpha(1.0f - eased);
}

} // namespace plonk
