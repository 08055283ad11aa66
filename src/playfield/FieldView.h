// Draws the play field in three layers: a base of the episode picture (and whatever a capture off
// the cell grid left in captured cells), the free cells as a white layer of one texel per cell
// tinted with the mask's free colour, and the border lines on top. A change of the free colour is
// only a new tint; a capture uploads the cells it changed. The mask's changes are taken only when
// the mask asks for an upload (pendingUpload), so a capture shows at the moment the capture
// animation cuts it; the border texture whenever it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CellRuns.h"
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
    /// Changes the picture (null for none); the base is composited again.
    void setPicture(const engine::PixelBuffer* picture) {
        picture_ = picture;
        margin_ = -1;
    }
    /// Fades the free area and the border lines towards the picture: 0 shows them as the mask
    /// has them, 1 shows the picture alone (the won level's reveal).
    void setRevealed(float share);
    float revealed() const { return revealed_; }
    /// The three layers blended into one, texel for texel (border margin included), as they
    /// show on the canvas; built when asked for, for tests.
    const engine::PixelBuffer& composite() const;
    /// Brings the layers' texels up to date with what the mask and the border ask to show.
    void refresh();
    /// refresh(), then sends what changed to the renderer's textures (what a frame does before
    /// drawing the field).
    void upload(engine::Renderer& r);
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    void composeBase(const engine::IntRect& r);
    /// Takes the free cells of these cell rows from the mask's grid.
    void takeCells(int firstRow, int rows);
    /// Takes the runs of border-line texels of these texel rows (0 the bottom one).
    void takeLines(int firstRow, int rows);
    /// Brings the cell texels of these rows in line with the free cells taken.
    void composeCells(int firstRow, int rows);
    /// The free colour with the reveal's fade applied.
    engine::Color32 shownFree() const;
    unsigned keep() const { return 255u - static_cast<unsigned>(revealed_ * 255.0f + 0.5f); }

    MaskImage& mask_;
    EdgeController& edge_;
    FieldLayout layout_;
    const engine::PixelBuffer* picture_;
    /// Backdrop, picture and residue, with the border margin.
    engine::Texture base_;
    /// The free cells as the field shows them, in runs per row (row 0 the top one): the software
    /// renderer fills them straight into the window's pixels.
    engine::CellRuns freeRuns_;
    /// The same as one texel per cell, white where free, transparent where captured, drawn
    /// tinted by the other renderers and composed only for them (cellTexels_); the rows from
    /// cellsStaleFrom_ to cellsStaleTo_ are behind the runs.
    engine::Texture cells_;
    int cellsStaleFrom_ = 0, cellsStaleTo_ = 0;
    bool cellTexels_ = false;
    /// The border lines' own texels, drawn as a texture by the renderers that do not blend runs.
    engine::Texture lines_;
    /// Where the border texels are not transparent, per row from the top (what blendRuns visits).
    engine::CellRuns lineRuns_;
    std::vector<uint8_t> lineFlags_;
    /// The free colour as last taken from the mask.
    engine::Color32 freeColour_;
    int margin_ = -1;
    int cellSize_ = 0;
    float revealed_ = 0.0f;
    bool residueFaded_ = false;
    mutable engine::PixelBuffer composite_;
};

} // namespace plonk
