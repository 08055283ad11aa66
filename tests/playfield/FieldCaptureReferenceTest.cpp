// The game's mask, fill and border drawing against the literal algorithms of MaskImageReference.h
// on seeded random sequences of cuts at every allowed cell size.
#include <gtest/gtest.h>

#include <cstring>

#include "FieldTestSupport.h"
#include "MaskImageReference.h"
#include "RandomCuts.h"
#include "playfield/EdgeController.h"

using engine::Vec2;
using plonk::ColourBlock;
using plonk::MaskImage;
using plonk::VertexList;

namespace {

// Sequences per cell size: the literal fill costs cells x vertices, so small cells get fewer.
int sequencesFor(int cs) {
    int n = cs <= 1 ? 6 : cs <= 2 ? 12 : cs <= 3 ? 30 : cs <= 6 ? 120 : 200;
#if defined(__SANITIZE_ADDRESS__)
    // Cuts the counts to a tenth but keeps at least two sequences: 200 becomes 20, and 6 becomes
    // 2.
    n = std::max(2, n / 10);
#endif
    return n;
}

// Draws the same number of colour and alpha keys, with positions in no particular order. Alpha
// starts at 0.2, so the uncaptured area does not fade to zero alpha and look like captured texels.
engine::Gradient randomGradient(engine::Random& rng) {
    std::vector<engine::GradientColourKey> colours;
    std::vector<engine::GradientAlphaKey> alphas;
    const int keys = rng.range(1, 4);
    for (int k = 0; k < keys; ++k) {
        colours.push_back({{rng.value(), rng.value(), rng.value(), 1}, rng.value()});
        alphas.push_back({rng.range(0.2f, 1.0f), rng.value()});
    }
    return engine::Gradient(colours, alphas);
}

bool sameTexels(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    // The sizes are compared first, and the short circuit keeps memcmp from reading past a smaller
    // buffer.
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.texels().data(), b.texels().data(), a.texels().size() * sizeof(engine::Color32)) == 0;
}

class FieldCaptureReference : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(FieldCaptureReference, RandomCutSequencesMatchTheLiteralCapture) {
    const int cs = GetParam();
    engine::Random rng(1000 + cs);
    plonk::EdgeController edge;
    MaskImage mask;
    mask.edge = &edge;
    plonk::FieldColourBuffers buffers(cs);
    mask.colourBuffers = &buffers;
    plonk::reference::Field ref;
    int cuts = 0;

    for (int seq = 0; seq < sequencesFor(cs); ++seq) {
        mask.colorRange = ref.colorRange = randomGradient(rng);
        mask.init(cs);
        ref.init(cs);
        ASSERT_TRUE(sameTexels(mask.texture(), ref.texture));
        ASSERT_TRUE(sameTexels(edge.texture(), ref.edgeTexture));
        mask.markUploaded();
        edge.texture().clearDirty();

        const int length = rng.range(1, 7);
        for (int k = 0; k < length; ++k) {
            const VertexList line = plonk::testing::RandomCutMaker(mask, rng).make();
            if (line.empty()) break;
            SCOPED_TRACE(::testing::Message() << "cs " << cs << " sequence " << seq << " cut " << k);

            mask.fillRegion(line);
            mask.applyTextureChanges();
            // What the renderer uploads covers every texel that changed. The reference has not
            // cut yet, so it still shows what the mask and the border showed before the cut
            // (checked after the previous cut): no copies of the textures needed.
            ASSERT_TRUE(plonk::testing::contains(mask.pendingUpload(), plonk::testing::changedRect(ref.texture, mask.texture())));
            ASSERT_TRUE(plonk::testing::contains(edge.texture().dirtyRect(), plonk::testing::changedRect(ref.edgeTexture, edge.texture())));
            ref.fillRegion(line);
            ref.setEdgeLines();
            ++cuts;

            ASSERT_EQ(mask.getLastFilledAreaEdges(), ref.lastFilledAreaEdges);
            ASSERT_EQ(mask.getUnfilledAreaEdges(), ref.unfilledAreaEdges);
            ASSERT_EQ(mask.filledPixelsCount(), ref.filledPixelsCount);
            ASSERT_EQ(mask.lastFilledPixelsAmount(), ref.lastFilledPixelsAmount);
            ASSERT_TRUE(mask.pixelsStatus() == ref.pixelsStatus);
            ASSERT_TRUE(sameTexels(mask.texture(), ref.texture));
            ASSERT_TRUE(sameTexels(edge.texture(), ref.edgeTexture));
            mask.markUploaded();
            edge.texture().clearDirty();
        }
    }
    EXPECT_GT(cuts, sequencesFor(cs)); // the generator found lines
}

INSTANTIATE_TEST_SUITE_P(EveryAllowedCellSize, FieldCaptureReference,
                         ::testing::ValuesIn(plonk::ALLOWED_GRID_CELL_SIZE_VALUES.begin(),
                                             plonk::ALLOWED_GRID_CELL_SIZE_VALUES.end()));
