/*
 * Plays five fixed captures on the real field classes, with no player. CaptureSequence owns the
 * whole model (buffers, mask, edge, chunk and picture), and the two views are built on references
 * to its fields. Each cut is turned into a line of points and filled in the mask; the edges of the
 * filled area then shape the flying chunk.
 */
#include "app/FieldScene.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/ImageLoader.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "geometry/FieldSize.h"
#include "playfield/BouncyChunk.h"
#include "playfield/BouncyChunkView.h"
#include "playfield/EdgeController.h"
#include "data/FieldColourBuffers.h"
#include "playfield/FieldView.h"
#include "playfield/MaskImage.h"

namespace app {
namespace {

// Shared by the buffers, the mask and the line points, so that all three use the same grid.
constexpr int CELL = 10;
constexpr const char* PICTURE = "Art/Episodes/episode_1.svg";

/// A line through the given corners, one point per cell, as the character would draw it.
std::vector<engine::Vec2> cellLine(const std::vector<engine::Vec2>& corners) {
    // corners must not be empty. Example: (0,200), (250,200), (250,0) gives 46 points: the first
    // corner, 25 steps right and 20 up to y = 0.
    std::vector<engine::Vec2> points{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i) {
        engine::Vec2 from = corners[i - 1], to = corners[i];
        // Each axis steps by -1, 0 or 1 cells. Neighbouring corners must lie a whole number of
        // cells apart on one axis, as the loop ends only when p lands exactly on the next corner.
        // Whole-number floats of this size add without rounding, so the exact comparison holds.
        engine::Vec2 step{to.x > from.x ? 1.0f : to.x < from.x ? -1.0f : 0.0f, to.y > from.y ? 1.0f : to.y < from.y ? -1.0f : 0.0f};
        for (engine::Vec2 p = from; !(p == to);) {
            p += step * static_cast<float>(CELL);
            points.push_back(p);
        }
    }
    return points;
}

/// Owns the field model and applies one capture per half second.
class CaptureSequence : public engine::Component {
public:
    CaptureSequence() : buffers(CELL) {}

    plonk::FieldColourBuffers buffers;
    plonk::MaskImage mask;
    plonk::EdgeController edge;
    plonk::BouncyChunk chunk;
    std::optional<engine::PixelBuffer> picture = engine::loadImagePixels(PICTURE, 900, 1350);

    void awake() override {
        // The parts point at one another inside this object, so it must stay where it is. The
        // links are set before init and setup run.
        mask.colourBuffers = &buffers;
        mask.edge = &edge;
        mask.setLevelColorGradient(engine::Gradient({{{0.36f, 0.30f, 0.62f, 1}, 0.0f}, {{0.62f, 0.26f, 0.52f, 1}, 1.0f}}, {{1, 0}, {1, 1}}));
        edge.color = {255, 244, 214, 255};
        edge.thickness = 4;
        mask.init(CELL);
        chunk.colourBuffers = &buffers;
        chunk.mask = &mask;
        // If the picture did not load, the chunk gets null.
        chunk.backgroundPicture = picture ? &*picture : nullptr;
        chunk.setup(plonk::GAME_AREA_WIDTH, plonk::GAME_AREA_HEIGHT, false);
    }

    void update() override {
        static const std::vector<std::vector<engine::Vec2>> cuts = {
            {{450, 0}, {450, 500}, {500, 500}, {500, 0}},
            {{0, 900}, {300, 900}, {300, 1350}},
            {{900, 300}, {700, 300}, {700, 0}},
            {{600, 1350}, {600, 1000}, {900, 1000}},
            {{0, 200}, {250, 200}, {250, 0}},
        };
        // Counts updates, not time: at 60 frames a second a cut falls every half second, the fifth
        // on update 150.
        timer_ += 1;
        if (next_ >= cuts.size() || timer_ < 30) return;
        timer_ = 0;
        auto line = cellLine(cuts[next_++]);
        mask.fillRegion(line);
        // Has to follow fillRegion, whose latest result it reads.
        chunk.generateFromVertices(mask.getLastFilledAreaEdges());
        engine::Trace::emit("capture", {{"fill", mask.getFillRate()}});
    }

private:
    size_t next_ = 0;
    int timer_ = 0;
};

} // namespace

void buildFieldScene(engine::Scene& scene) {
    engine::Node& root = scene.root();
    engine::Node& fieldNode = root.createChild("field");
    // Added first, because both views below take references into it.
    auto& captures = fieldNode.addComponent<CaptureSequence>();
    fieldNode.addComponent<plonk::FieldView>(captures.mask, captures.edge, plonk::FieldLayout{},
                                             captures.picture ? &*captures.picture : nullptr);
    engine::Node& chunkNode = fieldNode.createChild("chunk");
    auto* app = engine::App::current();
    // Without a current App the view gets a null animation set.
    chunkNode.addComponent<plonk::BouncyChunkView>(captures.chunk, app ? app->animations().find(plonk::BouncyChunk::ANIMATION_SET) : nullptr,
                                                   plonk::FieldLayout{});

    engine::Node& title = root.createChild("title");
    title.transform().position = {540, 150};
    auto& t = title.addComponent<engine::TextRenderer>();
    t.text = "Five captures";
    t.fontSize = 72;
}

} // namespace app
