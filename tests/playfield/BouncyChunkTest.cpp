/*
 * Drives a chunk, a mask and its border lines, wired together by hand, through the life of a
 * captured piece. A test captures a piece on the mask, hands the returned outline to the chunk and
 * then calls the animation clip's events itself, in the order bounce, cut, ended. The hooks write
 * animation, sound and end events as text into one shared log, so their order can be compared as
 * well as their number. What a player would see is read from a second pixel buffer that takes over
 * mask texels only when a test asks for a frame.
 */
#include "playfield/BouncyChunk.h"

#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "playfield/EdgeController.h"
#include "playfield/MaskImage.h"

using engine::Color32;
using plonk::BouncyChunk;
using plonk::MaskImage;
using plonk::TRANSPARENT_COLOUR;
using plonk::VertexList;

namespace {

// A level scene in miniature: mask, border lines, chunk, and a screen copy of the mask that takes
// only what the mask asks to upload, the way the renderer does each frame.
class BouncyChunkTest : public ::testing::Test {
protected:
    // The first frame copies the whole starting picture of the mask, so later tests find red, the
    // ramp's colour at zero fill, wherever nothing has been uploaded since.
    void SetUp() override {
        mask.colorRange = plonk::testing::redToBlue();
        mask.edge = &edge;
        mask.colourBuffers = &buffers;
        mask.init(10);
        chunk.colourBuffers = &buffers;
        chunk.mask = &mask;
        chunk.backgroundPicture = &picture;
        chunk.hooks.playAnimation = [this](const std::string& s) { log.push_back("play " + s); };
        chunk.hooks.stopAnimation = [this] { log.push_back("stop"); };
        chunk.hooks.playSound = [this](const std::string& s, float v) { log.push_back(s + " " + std::to_string(v)); };
        chunk.hooks.effectsVolume = [] { return 0.5f; };
        chunk.hooks.raiseMoveFillEnded = [this] { log.push_back("fill ended"); };
        frame();
    }

    // Copies only the rectangle the mask reports as pending and then marks it uploaded. A change
    // the mask has not released therefore stays invisible in the copy, which is how the tests tell
    // written texels from shown ones.
    void frame() {
        engine::IntRect r = mask.pendingUpload();
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) shown.setPixel(x, y, mask.texture().getPixel(x, y));
        mask.markUploaded();
    }

    // Fills on the mask at once and returns the outline of the piece just taken, the form in which
    // the chunk expects it.
    VertexList capture(const VertexList& line) {
        mask.fillRegion(line);
        return mask.getLastFilledAreaEdges();
    }

    // Declared before the mask and the chunk, which keep pointers to it: members are destroyed in
    // reverse order, so it outlives both. Its 10 matches the cell size given to the mask's init.
    plonk::FieldColourBuffers buffers{10};
    plonk::EdgeController edge;
    MaskImage mask;
    BouncyChunk chunk;
    engine::PixelBuffer picture{1000, 1500, {7, 8, 9, 255}};
    engine::PixelBuffer shown{900, 1350};
    std::vector<std::string> log;
};

} // namespace

TEST_F(BouncyChunkTest, SetupCopiesTheCentredPictureForRegularLevels) {
    // The margins are (1000 - 900) / 2 = 50 and (1500 - 1350) / 2 = 75, so this texel has to
    // arrive at (0, 0) of the copy.
    picture.setPixel(50, 75, {1, 2, 3, 255}); // lower-left of the centred 900 x 1350 block
    chunk.setup(900, 1350, false);
    EXPECT_EQ(chunk.animationType(), plonk::FillAnimationType::Bouncy);
    EXPECT_TRUE(chunk.bgImageVisible());
    EXPECT_EQ(chunk.bgTexture().getPixel(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(chunk.bgTexture().getPixel(899, 1349), (Color32{7, 8, 9, 255}));
    for (Color32 c : chunk.chunkTexture().texels()) ASSERT_EQ(c, TRANSPARENT_COLOUR);

    BouncyChunk boss;
    boss.colourBuffers = &buffers;
    boss.setup(900, 1350, true);
    EXPECT_EQ(boss.animationType(), plonk::FillAnimationType::Shine);
    EXPECT_FALSE(boss.bgImageVisible());
}

// The level scene sets the chunk up while it builds, again as the level starts, and hands it the
// picture once play begins.
TEST_F(BouncyChunkTest, APictureGivenLaterShowsAndSetupAgainStartsClean) {
    picture.setPixel(50, 75, {1, 2, 3, 255});
    chunk.backgroundPicture = nullptr;
    chunk.setup(900, 1350, false);
    EXPECT_EQ(chunk.bgTexture().getPixel(0, 0), TRANSPARENT_COLOUR);
    // The piece is the upper left block, x 0 to 450 and y 500 to 1350, so (100, 1000) lies inside
    // it. It leaves a half-played chunk behind for the second setup to clear away.
    chunk.generateFromVertices(capture({{0, 500}, {450, 500}, {450, 1350}}));
    ASSERT_EQ(chunk.chunkTexture().getPixel(100, 1000), plonk::BLACK_COLOUR);

    chunk.setup(900, 1350, false);
    EXPECT_FALSE(chunk.bouncing());
    for (Color32 c : chunk.chunkTexture().texels()) ASSERT_EQ(c, TRANSPARENT_COLOUR);
    chunk.setBackgroundPicture(&picture);
    EXPECT_EQ(chunk.bgTexture().getPixel(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(chunk.bgTexture().getPixel(899, 1349), (Color32{7, 8, 9, 255}));

    BouncyChunk boss;
    boss.colourBuffers = &buffers;
    boss.setup(900, 1350, true);
    boss.setBackgroundPicture(&picture);
    EXPECT_EQ(boss.bgTexture().getPixel(0, 0), TRANSPARENT_COLOUR) << "boss cells show the boss colour, not the picture";
}

TEST_F(BouncyChunkTest, CaptureShowsAtTheCutEventAndEndsAtTheEndEvent) {
    chunk.setup(900, 1350, false);
    const Color32 red{255, 0, 0, 255};
    VertexList completed;
    const VertexList piece = capture({{0, 500}, {450, 500}, {450, 1350}});
    frame();
    EXPECT_EQ(shown.getPixel(100, 1000), red); // texels written, nothing uploaded yet

    chunk.generateFromVertices(piece, [&](const VertexList& v) { completed = v; });
    EXPECT_EQ(log, (std::vector<std::string>{"play BouncyChunkAnimation"}));
    EXPECT_TRUE(chunk.bouncing());
    EXPECT_EQ(chunk.chunkTexture().getPixel(100, 1000), plonk::BLACK_COLOUR);
    EXPECT_EQ(chunk.chunkTexture().getPixel(500, 1000), TRANSPARENT_COLOUR);

    // The clip: onChunkBounce, then cutChunkFromGameArea, then onChunkBounceEnded.
    chunk.onChunkBounce(0.8f);
    // The played volume is the effects volume times the clip's own value. The expected text
    // repeats that float product, so both sides round alike.
    EXPECT_EQ(log.back(), "ChunkBounce " + std::to_string(0.5f * 0.8f));
    frame();
    EXPECT_EQ(shown.getPixel(100, 1000), red);
    // The border texture is 10 texels larger than the field on each side, so field point (200,
    // 500) is texel (210, 510). It lies on the new border along y 500 and is read before the cut
    // to prove that the cut draws it.
    const Color32 lineBefore = edge.texture().getPixel(200 + 10, 500 + 10);

    chunk.cutChunkFromGameArea();
    frame();
    EXPECT_EQ(shown.getPixel(100, 1000), TRANSPARENT_COLOUR);
    // The ground still free is repainted too: 450 x 850 of 900 x 1350 texels are gone, a fill rate
    // of about 0.315, and the ramp's colour for that rate arrives with the same upload.
    EXPECT_EQ(shown.getPixel(500, 400), mask.colorRange.evaluate(mask.getFillRate()).toColor32());
    EXPECT_EQ(lineBefore, TRANSPARENT_COLOUR);
    EXPECT_EQ(edge.texture().getPixel(200 + 10, 500 + 10), edge.color);
    EXPECT_TRUE(completed.empty());

    chunk.onChunkBounceEnded();
    EXPECT_FALSE(chunk.bouncing());
    EXPECT_EQ(chunk.chunkTexture().getPixel(100, 1000), TRANSPARENT_COLOUR);
    // The sound entry is compared with itself because its text was checked above; this line pins
    // the order and that there are exactly four entries.
    EXPECT_EQ(log, (std::vector<std::string>{"play BouncyChunkAnimation", log[1], "stop", "fill ended"}));
    EXPECT_EQ(completed, piece);
}

TEST_F(BouncyChunkTest, ASecondCaptureForcesTheFirstChunksCutAndCompletion) {
    chunk.setup(900, 1350, false);
    std::vector<std::string> done;
    const VertexList first = capture({{0, 500}, {450, 500}, {450, 1350}});
    chunk.generateFromVertices(first, [&](const VertexList&) { done.push_back("first"); });
    chunk.onChunkBounce(1.0f);
    // The second piece is the lower right corner, 300 x 100. Capturing it on the mask does not
    // release the first piece's pending change; only the next call on the chunk does.
    const VertexList second = capture({{600, 0}, {600, 100}, {900, 100}});
    frame();
    EXPECT_EQ(shown.getPixel(100, 1000), engine::Color32(255, 0, 0, 255)); // first not shown yet

    chunk.generateFromVertices(second, [&](const VertexList&) { done.push_back("second"); });
    frame();
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    EXPECT_EQ(shown.getPixel(100, 1000), TRANSPARENT_COLOUR);
    EXPECT_EQ(chunk.chunkTexture().getPixel(100, 1000), TRANSPARENT_COLOUR); // old chunk cleared
    EXPECT_EQ(chunk.chunkTexture().getPixel(700, 50), plonk::BLACK_COLOUR);
    // Only an animation that reaches its end raises the event.
    EXPECT_EQ(std::count(log.begin(), log.end(), "fill ended"), 0);

    // The second chunk still needs its own cut and end events; being started by force over the
    // first does not shorten its run.
    chunk.cutChunkFromGameArea();
    chunk.onChunkBounceEnded();
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "fill ended"), 1);
}

TEST_F(BouncyChunkTest, BossChunkShinesInTheBossColourWithoutTouchingTheMask) {
    chunk.bossColor = {200, 0, 200, 255};
    chunk.setup(900, 1350, true);
    // Only works out the smaller side of the line without filling it, so the count of filled
    // pixels can still be zero at the end.
    const VertexList piece = mask.getSmallestAreaOfFill(VertexList{{0, 500}, {450, 500}, {450, 1350}});
    bool completed = false;
    chunk.generateFromVertices(piece, [&](const VertexList&) { completed = true; });
    EXPECT_EQ(log.back(), "play BossChunkAnimation");
    EXPECT_EQ(chunk.chunkTexture().getPixel(100, 1000), (Color32{200, 0, 200, 255}));
    // The boss clip has a single closing event and no cut: completion, the raised event and the
    // clearing of the chunk all come from this call.
    chunk.onChunkShineEnded();
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.back(), "fill ended");
    EXPECT_EQ(mask.filledPixelsCount(), 0);
    EXPECT_EQ(chunk.chunkTexture().getPixel(100, 1000), TRANSPARENT_COLOUR);
}
