/*
 * Paints a captured polygon's cells into the chunk texture, starts a clip through the hooks and
 * waits for the clip to call back. setup comes first, because it fixes the size, the kind of
 * animation and the colour blocks. The clip's events then apply the mask changes, and an ended
 * event clears the cells, raises the fill-ended hook and runs the caller's callback. chunkDrawn_
 * links drawing to clearing: Clear erases no more than that rectangle.
 */
#include "playfield/BouncyChunk.h"

#include "playfield/BitmapDrawingExtensions.h"
#include "playfield/MaskImage.h"

namespace plonk {

using engine::IntRect;

void BouncyChunk::setup(int w, int h, bool isBossStage) {
    bouncing_ = false;
    width_ = w;
    height_ = h;
    // New texels are transparent already, and left clean: a view's composite of them starts
    // transparent too, so the level's first frame need not composite the whole field for
    // nothing. Kept texels are cleared where a piece was drawn.
    if (chunkTexture_.width() != w || chunkTexture_.height() != h) {
        chunkTexture_ = engine::PixelBuffer(w, h);
        chunkTexture_.clearDirty();
        chunkDrawn_ = {};
    }
    Clear();

    // Set before copyBackgroundPicture, which reads it to decide whether the picture is copied at
    // all.
    animationType_ = isBossStage ? FillAnimationType::Shine : FillAnimationType::Bouncy;
    const int cs = colourBuffers ? colourBuffers->cellSize() : 10;
    copyBackgroundPicture();
    if (isBossStage) cachedBossFloodFillColorArray_ = ColourBlock(cs, bossColor);
    fallbackBlack_ = ColourBlock(cs, BLACK_COLOUR);
}

void BouncyChunk::setBackgroundPicture(const engine::PixelBuffer* picture) {
    backgroundPicture = picture;
    // Before setup the width is 0, so only the pointer is kept and setup makes the copy.
    if (width_ > 0) copyBackgroundPicture();
}

void BouncyChunk::copyBackgroundPicture() {
    const int w = width_, h = height_;
    if (bgTexture_.width() != w || bgTexture_.height() != h) bgTexture_ = engine::PixelBuffer(w, h);
    else bgTexture_.fill({});
    // Boss levels show their cells in the boss colour instead.
    if (backgroundPicture && animationType_ == FillAnimationType::Bouncy) {
        // The centred field-sized block of the picture; a smaller picture leaves the rest clear.
        const int ox = (backgroundPicture->width() - w) / 2;
        const int oy = (backgroundPicture->height() - h) / 2;
        for (int y = 0; y < h; ++y) {
            const int sy = y + oy;
            if (sy < 0 || sy >= backgroundPicture->height()) continue;
            for (int x = 0; x < w; ++x) {
                // With a field 700 wide, a picture of 800 gives ox = 50 and column 0 reads picture
                // column 50; one of 600 gives ox = -50, so columns 0 to 49 and 650 to 699 stay
                // clear.
                const int sx = x + ox;
                if (sx >= 0 && sx < backgroundPicture->width()) bgTexture_.row(y)[x] = backgroundPicture->getPixel(sx, sy);
            }
        }
    }
    bgTexture_.markDirty({0, 0, w, h});
}

void BouncyChunk::Clear() {
    const IntRect r = chunkDrawn_.intersected({0, 0, chunkTexture_.width(), chunkTexture_.height()});
    if (colourBuffers && r == IntRect{0, 0, GAME_AREA_WIDTH, GAME_AREA_HEIGHT})
        chunkTexture_.setAll(colourBuffers->fullGameAreaTransparent());
    else if (!r.empty())
        chunkTexture_.fillRect(r.x, r.y, r.w, r.h, TRANSPARENT_COLOUR);
    chunkDrawn_ = {};
}

void BouncyChunk::finishPending() {
    if (lastOnComplete_) {
        // Moved out and emptied before the call, so it runs once and a callback that starts
        // another capture can store its own.
        OnComplete done = std::move(lastOnComplete_);
        lastOnComplete_ = nullptr;
        done(lastChunkCut_);
    }
}

void BouncyChunk::generateFromVertices(const VertexList& vertices, OnComplete onComplete) {
    if (bouncing_) {
        if (hooks.stopAnimation) hooks.stopAnimation();
        cutChunkFromGameArea();
        Clear();
        // Must run before the two assignments below, since it reports the old polygon to the old
        // callback.
        finishPending();
    }
    lastOnComplete_ = std::move(onComplete);
    lastChunkCut_ = vertices;

    const bool boss = animationType_ == FillAnimationType::Shine;
    const ColourBlock* cells = &cachedBossFloodFillColorArray_;
    if (!boss) cells = colourBuffers ? &colourBuffers->cellAreaBlack() : &fallbackBlack_;
    const IntRect drawn =
        BitmapDrawingExtensions::FloodFillAreaPolygonThresholdNoCarryOver(chunkTexture_, vertices, *cells);
    chunkDrawn_ = chunkDrawn_.united(drawn);
    bouncing_ = true;
    if (hooks.playAnimation) hooks.playAnimation(boss ? BOSS_ANIMATION : BOUNCY_ANIMATION);
}

void BouncyChunk::onChunkBounce(float volume) {
    const float effects = hooks.effectsVolume ? hooks.effectsVolume() : 1.0f;
    if (hooks.playSound) hooks.playSound(BOUNCE_SOUND, effects * volume);
}

void BouncyChunk::cutChunkFromGameArea() {
    if (mask) mask->applyTextureChanges();
}

void BouncyChunk::endAnimation() {
    bouncing_ = false;
    if (hooks.stopAnimation) hooks.stopAnimation();
    Clear();
    if (hooks.raiseMoveFillEnded) hooks.raiseMoveFillEnded();
    // Comes last: a capture started from the callback finds bouncing_ false, and its new cells are
    // not wiped by the Clear above.
    finishPending();
}

void BouncyChunk::onChunkBounceEnded() { endAnimation(); }

void BouncyChunk::onChunkShineEnded() { endAnimation(); }

} // namespace plonk
