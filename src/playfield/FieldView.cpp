#include "playfield/FieldView.h"

#include "engine/Renderer.h"
#include "playfield/EdgeController.h"
#include "playfield/MaskImage.h"

namespace plonk {

FieldView::FieldView(MaskImage& mask, EdgeController& edge, FieldLayout layout)
    : mask_(mask), edge_(edge), layout_(layout), maskTexture_(mask.texture()), edgeTexture_(edge.texture()) {}

void FieldView::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    // The node's position shifts the whole field (the screen shake moves it).
    engine::Vec2 shift = w.position;
    float s = layout_.scale;
    engine::Vec2 size{static_cast<float>(mask_.textureWidth()) * s, static_cast<float>(mask_.textureHeight()) * s};
    engine::Vec2 topLeft{layout_.lowerLeft.x + shift.x, layout_.lowerLeft.y - size.y + shift.y};

    r.fillRect(topLeft, size, backdrop);
    if (!picture.empty()) r.drawImage(picture, {topLeft, size, {0, 0}, 0, false, false});

    engine::IntRect pending = mask_.pendingUpload();
    if (!pending.empty()) {
        maskTexture_.requestUpload(pending);
        mask_.markUploaded();
    }
    r.drawTexture(maskTexture_, {topLeft, size, {0, 0}, 0, false, false});

    engine::PixelBuffer& edgeTexels = edge_.texture();
    if (!edgeTexels.dirtyRect().empty()) {
        edgeTexture_.requestUpload(edgeTexels.dirtyRect());
        edgeTexels.clearDirty();
    }
    float t = static_cast<float>(edge_.thickness) * s;
    engine::Vec2 edgeSize{static_cast<float>(edgeTexels.width()) * s, static_cast<float>(edgeTexels.height()) * s};
    r.drawTexture(edgeTexture_, {{topLeft.x - t, topLeft.y - t}, edgeSize, {0, 0}, 0, false, false});
}

} // namespace plonk
