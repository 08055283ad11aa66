/*
 * Builds the field's picture on the CPU and hands it to the renderer as one texture. Each draw
 * first calls refresh, which gathers the stale areas of mask and border into one rectangle, and
 * compose then blends backdrop, picture, mask and border lines there. The composite is larger than
 * the mask by the border's thickness on every side, so mask and picture coordinates are shifted by
 * that margin while border coordinates are not.
 */
#include "playfield/FieldView.h"

#include "engine/Renderer.h"
#include "playfield/EdgeController.h"
#include "playfield/MaskImage.h"

namespace plonk {

namespace {

// Straight-alpha "over": the source drawn over an opaque destination.
inline engine::Color32 over(engine::Color32 src, engine::Color32 dst) {
    if (src.a == 255) return src;
    if (src.a == 0) return dst;
    unsigned a = src.a, ia = 255u - a;
    // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 over 100 gives
    // 38427 / 255 = 150.
    return {static_cast<uint8_t>((src.r * a + dst.r * ia + 127) / 255), static_cast<uint8_t>((src.g * a + dst.g * ia + 127) / 255),
            static_cast<uint8_t>((src.b * a + dst.b * ia + 127) / 255), 255};
}

/// The colour with its alpha scaled by keep / 255.
inline engine::Color32 faded(engine::Color32 c, unsigned keep) {
    c.a = static_cast<uint8_t>((c.a * keep + 127) / 255);
    return c;
}

} // namespace

FieldView::FieldView(MaskImage& mask, EdgeController& edge, FieldLayout layout, const engine::PixelBuffer* picture)
    : mask_(mask), edge_(edge), layout_(layout), picture_(picture), composite_(1, 1) {
    // The texture starts at 1 x 1 and the margin at -1, so the first refresh sees a mismatch and
    // sizes it.
    composite_.setOpaque(true);
}

// The rectangle is in composite texels and must lie inside the composite, as rows are written
// unchecked; refresh clips it.
void FieldView::compose(const engine::IntRect& r) {
    engine::PixelBuffer& out = composite_.pixels();
    const engine::PixelBuffer& maskTexels = mask_.texture();
    const engine::PixelBuffer& edgeTexels = edge_.texture();
    const int w = mask_.textureWidth(), h = mask_.textureHeight(), m = margin_;
    // A picture of another size than the mask is left out, as its rows are read with the mask's
    // coordinates.
    const bool hasPicture = picture_ && picture_->width() == w && picture_->height() == h;
    const bool hasEdge = edgeTexels.width() == out.width() && edgeTexels.height() == out.height();
    // A reveal of 0 keeps the full 255, 0.5 keeps 127 and 1 keeps 0, which leaves the picture
    // alone.
    const unsigned keep = 255u - static_cast<unsigned>(revealed_ * 255.0f + 0.5f);
    for (int y = r.y; y < r.y + r.h; ++y) {
        engine::Color32* o = out.row(y);
        const engine::Color32* e = hasEdge ? edgeTexels.row(y) : nullptr;
        const int fy = y - m;
        const bool inRows = fy >= 0 && fy < h;
        const engine::Color32* mk = inRows && maskTexels.height() == h ? maskTexels.row(fy) : nullptr;
        const engine::Color32* pic = inRows && hasPicture ? picture_->row(fy) : nullptr;
        for (int x = r.x; x < r.x + r.w; ++x) {
            const int fx = x - m;
            engine::Color32 c = backdrop;
            if (mk && fx >= 0 && fx < w) {
                // The picture may have transparent texels, so it is laid over the backdrop first;
                // the layers above then have an opaque ground, as over expects.
                engine::Color32 under = pic ? over(pic[fx], backdrop) : backdrop;
                c = over(keep == 255u ? mk[fx] : faded(mk[fx], keep), under);
            }
            if (e) c = over(keep == 255u ? e[x] : faded(e[x], keep), c);
            o[x] = c;
        }
    }
    out.markDirty(r);
}

void FieldView::setRevealed(float share) {
    share = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
    // Compared after clamping, so repeated calls with 1.2 composite the field once, not every
    // time.
    if (share == revealed_) return;
    revealed_ = share;
    wholeStale_ = true; // every texel changes
}

void FieldView::refresh() {
    const int t = edge_.thickness;
    const int cw = mask_.textureWidth() + 2 * t, ch = mask_.textureHeight() + 2 * t;
    engine::IntRect todo;
    // A new border thickness or mask size lands here, and so does setPicture, which sets the
    // margin to -1. A 900 x 1350 mask with thickness 10 needs 920 x 1370 texels.
    if (margin_ != t || composite_.width() != cw || composite_.height() != ch) {
        margin_ = t;
        composite_.pixels() = engine::PixelBuffer(cw, ch, backdrop);
        todo = {0, 0, cw, ch};
    }
    if (wholeStale_) {
        wholeStale_ = false;
        todo = {0, 0, cw, ch};
    }
    engine::IntRect pending = mask_.pendingUpload();
    if (!pending.empty()) {
        // The mask reports in its own texels, so its rectangle moves by the margin; the border's
        // rectangle below already fits the composite.
        todo = todo.united({pending.x + t, pending.y + t, pending.w, pending.h});
        mask_.markUploaded();
    }
    engine::PixelBuffer& edgeTexels = edge_.texture();
    if (!edgeTexels.dirtyRect().empty()) {
        todo = todo.united(edgeTexels.dirtyRect());
        edgeTexels.clearDirty();
    }
    todo = todo.intersected({0, 0, cw, ch});
    if (!todo.empty()) compose(todo);
}

void FieldView::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    // Has to come first, because the margin and size used below are set in it.
    refresh();
    // The node's position shifts the whole field (the screen shake moves it).
    float s = layout_.scale;
    float t = static_cast<float>(margin_) * s;
    engine::Vec2 size{static_cast<float>(composite_.width()) * s, static_cast<float>(composite_.height()) * s};
    // The layout names the lower-left corner but the texture is placed by its top-left: at scale 1
    // with margin 10, 90 and 1650 become 80 and 1650 - 1350 - 10 = 290.
    engine::Vec2 topLeft{layout_.lowerLeft.x - t + w.position.x, layout_.lowerLeft.y - static_cast<float>(mask_.textureHeight()) * s - t + w.position.y};
    r.drawTexture(composite_, {topLeft, size, {0, 0}, 0, false, false});
}

} // namespace plonk
