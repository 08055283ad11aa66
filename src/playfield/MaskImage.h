// The field mask: a W x H texture laid over the level's picture that is also the model of the
// field. A cell counts as captured exactly when its lower-left texel is transparent. Free cells all
// show one colour (the level's gradient at the fill ratio) and captured cells are transparent, so
// the model keeps the cell grid and that colour, not the texels: texture() is built from them when
// asked for, and the field view draws the free cells as a layer tinted with the colour, so a
// change of colour costs nothing. A capture whose polygon is off the cell grid can leave texels of
// an earlier colour in captured cells; those are kept aside (residue()) exactly as they were left.
// MaskImage owns the grid and the free polygon and performs the capture of a completed move.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Gradient.h"
#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "engine/Random.h"
#include "geometry/MoveResult.h"
#include "data/FieldColourBuffers.h"

namespace plonk {

class EdgeController;

/// Where the mask rectangle sits on the canvas: its lower-left corner (its pivot) and the canvas
/// units per texel. Converting screen points to canvas points is done by the caller.
struct MaskPlacement {
    engine::Vec2 lowerLeft;
    engine::Vec2 scale{1.0f, 1.0f};
};

/// One flag per cell, (gridWidth + 1) x (gridHeight + 1); the last row and column are never set.
/// Stored row by row so that a row of cells is contiguous.
class CellStatusGrid {
public:
    CellStatusGrid() = default;
    CellStatusGrid(int width, int height) : width_(width), height_(height), cells_(size_t(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool operator()(int i, int j) const { return cells_[size_t(j) * width_ + i] != 0; }
    void set(int i, int j, bool captured) { cells_[size_t(j) * width_ + i] = captured ? 1 : 0; }
    uint8_t* row(int j) { return cells_.data() + size_t(j) * width_; }
    const uint8_t* row(int j) const { return cells_.data() + size_t(j) * width_; }
    void clear() { std::fill(cells_.begin(), cells_.end(), uint8_t{0}); }
    bool operator==(const CellStatusGrid&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> cells_;
};

class MaskImage {
public:
    /// The one mask of the game scene: set by the newest mask, cleared when that mask goes.
    static MaskImage* ins;

    /// Width and height are the image's on-screen size in canvas units, truncated to texels.
    explicit MaskImage(float imageWidth = GAME_AREA_WIDTH, float imageHeight = GAME_AREA_HEIGHT);
    ~MaskImage();
    MaskImage(const MaskImage&) = delete;
    /// Copies the model (texture, grid, polygons, counts); `ins` stays with the mask that set it.
    MaskImage& operator=(const MaskImage&) = default;

    /// The level's colour ramp for the free area, evaluated at the fill ratio.
    engine::Gradient colorRange;
    /// Border-line drawer, redrawn by applyTextureChanges; may be null.
    EdgeController* edge = nullptr;
    /// Prepared colour arrays; when absent or built for another cell size the mask uses its own.
    const FieldColourBuffers* colourBuffers = nullptr;
    /// Source of getRandomPositionOnUnfilledArea's draws.
    engine::Random* random = &engine::Random::shared();
    /// Placement of the mask rectangle on the canvas.
    MaskPlacement placement;

    /// Builds texture, grid, the initial free polygon and the border lines for a level. The cell
    /// size (texels) is the configured one; a size below 1 falls back to 10 with a warning.
    void init(int cellSize);
    /// Paints every whole cell in the gradient colour at 0 and marks every cell free; uploads.
    void Clear();
    void setLevelColorGradient(const engine::Gradient& gradient) { colorRange = gradient; }

    /// Captures the smaller side of the free polygon cut by the line (equal areas capture the side
    /// that keeps vertex 0). The texture is written but not uploaded.
    void fillRegion(std::span<const engine::Vec2> lstEdges);
    /// The polygon fillRegion would capture, changing nothing.
    VertexList getSmallestAreaOfFill(std::span<const engine::Vec2> lstEdges) const;
    /// Asks for the texture to be uploaded and redraws the border lines of the free polygon.
    void applyTextureChanges();

    /// Re-reads the captured cells whose lower-left texel was written outside a capture (a free
    /// colour that is transparent reads back as captured) and returns the change of
    /// filledPixelsCount. Cells a capture writes are set by the capture itself.
    int refreshPixelsStatus();
    /// Repaints the free cells in the gradient colour at `ratio`; captured cells keep their texels.
    void refreshTextureBaseColor(float ratio);

    float getFillRate() const;
    float getLastMoveFillRate() const;
    float getFullArea() const { return fullGameArea_; }
    const VertexList& getUnfilledAreaEdges() const { return unfilledAreaEdges_; }
    const VertexList& getLastFilledAreaEdges() const { return lastFilledAreaEdges_; }

    /// A canvas point in the mask rectangle's local space, which is game-area space.
    engine::Vec2 screenToLocalGameAreaPosition(engine::Vec2 canvasPos) const;

    /// Strictly inside the field rectangle (captured cells ignored).
    bool isGamePointInsideGameArea(float x, float y) const;
    bool isGamePointInsideGameArea(engine::Vec2 v) const { return isGamePointInsideGameArea(v.x, v.y); }
    /// On the field's outer border.
    bool isGamePointOnEdgeGameArea(engine::Vec2 v) const;
    /// The grid corner at or below-left of v touches both captured and free texels.
    bool isGamePointOnEdgeFilledArea(engine::Vec2 v) const;
    bool isGamePointInsideUnfilledArea(float x, float y) const;
    bool isGamePointInsideUnfilledArea(engine::Vec2 v) const { return isGamePointInsideUnfilledArea(v.x, v.y); }
    bool isGamePointInsideFilledArea(engine::Vec2 v) const;

    /// Nearest border point along the four axis directions, marching one cell at a time; ties
    /// go left, right, down, up. The result is kept inside the field.
    engine::Vec2 getClosestEdgePosFromFilledPos(engine::Vec2 pos) const;
    /// A random free grid point at least `mindistance` from startPos and `padding` (texels) from
    /// the field's sides; (0, 0) after 15 failed tries.
    engine::Vec2 getRandomPositionOnUnfilledArea(engine::Vec2 startPos, float mindistance = 0.0f,
                                                 float padding = 0.0f) const;
    /// Any free grid point off the left and bottom border; (0, 0) after 15 failed tries.
    engine::Vec2 getRandomPositionOnUnfilledArea() const;

    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }
    int gridWidth() const { return gridWidth_; }
    int gridHeight() const { return gridHeight_; }
    int gridCellSize() const { return gridCellSize_; }
    const CellStatusGrid& pixelsStatus() const { return pixelsStatus_; }
    int filledPixelsCount() const { return filledPixelsCount_; }
    int lastFilledPixelsAmount() const { return lastFilledPixelsAmount_; }

    /// The model's texels (row 0 at the bottom), built from the grid, the free colour and the
    /// residue when asked for after a change (a whole-field pass: for tests and tools, not frames).
    /// Its dirty rectangle is what has changed since the last upload.
    const engine::PixelBuffer& texture() const;
    /// The texels of texture() that changed since the last upload: empty until Clear or
    /// applyTextureChanges asks, so a capture shows on screen only at the chunk's cut event.
    engine::IntRect pendingUpload() const { return uploadRequested_ ? viewDirty_ : engine::IntRect{}; }
    /// Called by the renderer once it has uploaded what is pending; does nothing while no upload
    /// is pending, so calling it every frame is safe.
    void markUploaded();

    /// The colour every free cell shows.
    engine::Color32 freeColour() const { return paintedColour_; }
    /// Cells (in cell units) whose captured flag changed since the last upload, while an upload
    /// is pending (else empty).
    engine::IntRect pendingCells() const { return uploadRequested_ ? cellsDirty_ : engine::IntRect{}; }
    /// Texels of captured cells that are not transparent (left by a capture off the cell grid),
    /// transparent elsewhere; null while there are none.
    const engine::PixelBuffer* residue() const { return residue_.width() > 0 ? &residue_ : nullptr; }
    /// Texels of the residue changed since the last upload, while an upload is pending.
    engine::IntRect pendingResidue() const { return uploadRequested_ ? residueDirty_ : engine::IntRect{}; }

private:
    VertexList capturedPolygon(const MoveResult& r) const;
    const ColourBlock& transparentCell();
    int captureOnGrid(std::span<const engine::Vec2> polygon, engine::IntRect& written);
    int captureOffGrid(std::span<const engine::Vec2> polygon, engine::IntRect& written);
    engine::IntRect freeCellsBounds(const engine::IntRect& cellRange) const;
    void changed() { ++version_; }
    bool truncInside(float v, int lo, int hi, int& out) const;
    engine::Color32 texel(int x, int y) const;
    engine::Color32 texelClamped(int x, int y) const;

    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    CellStatusGrid pixelsStatus_;
    int filledPixelsCount_ = 0;
    int lastFilledPixelsAmount_ = 0;
    VertexList unfilledAreaEdges_;
    VertexList lastFilledAreaEdges_;
    float fullGameArea_ = 0.0f;
    int gridCellSize_ = 10;
    /// One cell of the current free-area colour.
    ColourBlock reusableColorCellArray_;
    ColourBlock ownTransparentCell_;
    bool uploadRequested_ = false;

    /// Texels painted in a transparent free colour since the grid was last read back.
    engine::IntRect statusStale_;
    /// Texels a capture wrote since the free colour was last applied.
    engine::IntRect paintStale_;
    /// The colour every free cell holds.
    engine::Color32 paintedColour_;
    /// Non-transparent texels of captured cells; empty until a capture off the grid leaves some.
    engine::PixelBuffer residue_;
    /// What changed since the last upload: texels of texture(), cells, residue texels.
    engine::IntRect viewDirty_;
    engine::IntRect cellsDirty_;
    engine::IntRect residueDirty_;
    /// Counts changes of the model; texture() is rebuilt when it is behind.
    uint64_t version_ = 0;
    mutable uint64_t viewVersion_ = ~uint64_t{0};
    mutable engine::PixelBuffer view_;
};

} // namespace plonk
