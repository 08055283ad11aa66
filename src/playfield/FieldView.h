// Draws the play field: the episode picture, the mask over it (captured cells transparent) and
// the border lines. The mask's texels are uploaded only when the mask asks (pendingUpload), so a
// capture shows at the moment the capture animation cuts it; the border texture uploads whatever
// changed.
#pragma once

#include <string>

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
    FieldView(MaskImage& mask, EdgeController& edge, FieldLayout layout);

    /// Content path of the picture shown through captured cells.
    std::string picture;
    /// Drawn under the picture where it has no pixels (letterboxed pictures).
    engine::Color backdrop{0.1f, 0.08f, 0.15f, 1.0f};
    int order = 0;

    const FieldLayout& layout() const { return layout_; }
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    MaskImage& mask_;
    EdgeController& edge_;
    FieldLayout layout_;
    engine::Texture maskTexture_;
    engine::Texture edgeTexture_;
};

} // namespace plonk
