// Draws the play field: the episode picture where cells are captured, the mask's free-area colour
// elsewhere, and the border lines on top. The three are composited on the CPU into one opaque
// texture, and only where something changed: the mask's texels are taken only when the mask asks
// for an upload (pendingUpload), so a capture shows at the moment the capture animation cuts it;
// the border texture whenever it changed.
#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

namespace plonk {

class MaskImage;
class EdgeController;

/// Canvas placement of the 900 x 1350 field in the portrait layout: lower-left corner and the
/// conversion between game-area and canvas coordinates (game-area y grows upwards).
struct FieldLayout {
    engine::Vec2 lowerLeft{90.0f, 1650.0f};
    float scale = 1.0f;

    engine::Vec2 toCanvas(engine::Vec2 g) const { return {lowerLeft.x + g.x * scale, lowerLeft.y - g.y * scale}; }
    engine::Vec2 toGameArea(engine::Vec2 c) const { return {(c.x - lowerLeft.x) / scale, (lowerLeft.y - c.y) / scale}; }
};

class FieldView : public engine::Component {
public:
    /// `picture` (W x H texels, may be null) must outlive the view.
    FieldView(MaskImage& mask, EdgeController& edge, FieldLayout layout, const engine::PixelBuffer* picture = nullptr);

    /// Shown where the picture has no texels and in the margin the border lines overhang.
    engine::Color32 backdrop{24, 20, 38, 255};
    int order = 0;

    const FieldLayout& layout() const { return layout_; }
    /// Changes the picture (null for none); the whole field is composited again.
    void setPicture(const engine::PixelBuffer* picture) {
        picture_ = picture;
        margin_ = -1;
    }
    /// Fades the free area and the border lines towards the picture: 0 shows them as the mask
    /// has them, 1 shows the picture alone (the won level's reveal).
    void setRevealed(float share);
    float revealed() const { return revealed_; }
    /// The composited texels (border margin included), for tests.
    const engine::PixelBuffer& composite() const { return composite_.source(); }
    /// Brings the composite up to date with what the mask and the border ask to show.
    void refresh();
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    void compose(const engine::IntRect& r);

    MaskImage& mask_;
    EdgeController& edge_;
    FieldLayout layout_;
    const engine::PixelBuffer* picture_;
    engine::Texture composite_;
    int margin_ = -1;
    float revealed_ = 0.0f;
    bool wholeStale_ = false;
};

} // namespace plonk
