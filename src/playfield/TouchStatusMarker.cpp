/*
 * Toggles one image renderer and swaps its sprite; awake hides it, so the marker starts out
 * invisible.
 */
#include "playfield/TouchStatusMarker.h"

namespace plonk {

void TouchStatusMarker::awake() { hide(); }

engine::ImageRenderer& TouchStatusMarker::ensureImage() {
    // Size and order are copied only on creation, so changing those fields later doesn't reach the
    // existing image.
    if (!image_) {
        image_ = &node().addComponent<engine::ImageRenderer>();
        image_->size = size;
        image_->order = order;
    }
    return *image_;
}

void TouchStatusMarker::show(bool isCorrect, engine::Vec2 rectPos) {
    currentlyCorrect = isCorrect;
    node().transform().position = layout_.toCanvas(rectPos);
    engine::ImageRenderer& image = ensureImage();
    image.image = isCorrect ? correctSprite : incorrectSprite;
    image.setEnabled(true);
}

void TouchStatusMarker::hide() { ensureImage().setEnabled(false); }

} // namespace plonk
