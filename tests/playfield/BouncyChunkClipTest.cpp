// The shipped capture clips drive the chunk: bounce, then cut (the capture becomes uploadable),
// then the end; the boss clip only shines and ends. Played through the real animation player with
// frames of 1/60 s, as in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldTestSupport.h"
#include "engine/AnimationClip.h"
#include "engine/Resources.h"
#include "playfield/BouncyChunk.h"
#include "playfield/BouncyChunkView.h"
#include "playfield/EdgeController.h"
#include "playfield/MaskImage.h"

namespace {

// Something that happened during play(), stamped with the fixture's time; the order in the vector
// is the order of events.
struct Moment {
    std::string what;
    float time;
};

class BouncyChunkClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto load = engine::loadAnimationSetFile(engine::Resources::contentDirectory() + "/Animations/BouncyChunk.json");
        ASSERT_TRUE(load.set) << load.error;
        mask.colorRange = plonk::testing::redToBlue();
        mask.edge = &edge;
        mask.colourBuffers = &buffers;
        mask.init(10);
        // Drops any upload left over from init. Otherwise play() would take it for a cut on its
        // first frame.
        mask.markUploaded();
        chunk.colourBuffers = &buffers;
        chunk.mask = &mask;
        // SetUp runs before the test body, so boss is still false here; a boss test has to call
        // setup again itself.
        chunk.setup(900, 1350, boss);
        view = std::make_unique<plonk::BouncyChunkView>(chunk, load.set, plonk::FieldLayout{});
        view->deltaTime = [] { return 1.0f / 60.0f; };
        // The hooks read time when they fire, inside view->update(), so an event carries the time
        // at the end of its frame.
        chunk.hooks.playSound = [this](const std::string& s, float) { moments.push_back({s, time}); };
        chunk.hooks.effectsVolume = [] { return 1.0f; };
        chunk.hooks.raiseMoveFillEnded = [this] { moments.push_back({"fill ended", time}); };
    }

    void play(float seconds) {
        // The added half rounds to the nearest frame count, so 0.6 s gives 36 frames even if the
        // float product falls just below 36.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            time += 1.0f / 60.0f;
            view->update();
            // The cut has no hook of its own, so it is noticed by the mask having something to
            // upload after the update. Nothing in this loop marks the mask as uploaded, so the
            // rectangle stays pending and cutSeen keeps the cut from being recorded again on later
            // frames.
            if (!mask.pendingUpload().empty() && !cutSeen) {
                cutSeen = true;
                moments.push_back({"cut", time});
            }
        }
    }

    bool boss = false;
    plonk::FieldColourBuffers buffers{10};
    plonk::MaskImage mask;
    plonk::EdgeController edge;
    plonk::BouncyChunk chunk;
    std::unique_ptr<plonk::BouncyChunkView> view;
    std::vector<Moment> moments;
    float time = 0;
    bool cutSeen = false;
};

const plonk::VertexList CORNER = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};

} // namespace

TEST_F(BouncyChunkClipTest, RegularCaptureBouncesThenCutsThenEnds) {
    mask.fillRegion(std::vector<engine::Vec2>{{0, 100}, {100, 100}, {100, 0}});
    EXPECT_TRUE(mask.pendingUpload().empty()); // nothing shows before the cut
    int completions = 0;
    chunk.generateFromVertices(mask.getLastFilledAreaEdges(), [&](const plonk::VertexList&) { ++completions; });
    play(0.6f);
    // The exact count also shows that no event fired twice within the 36 frames.
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_EQ(moments[0].what, plonk::BouncyChunk::BOUNCE_SOUND);
    EXPECT_EQ(moments[1].what, "cut");
    EXPECT_EQ(moments[2].what, "fill ended");
    // The tolerance is a little more than one frame of about 0.0167 s, since an event can only be
    // seen at a frame's end.
    EXPECT_NEAR(moments[0].time, 0.10f, 0.02f);
    EXPECT_NEAR(moments[1].time, 0.25f, 0.02f);
    EXPECT_NEAR(moments[2].time, 0.45f, 0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(chunk.bouncing());
}

TEST_F(BouncyChunkClipTest, BossChunkShinesAndEndsWithoutCutting) {
    boss = true;
    // Setting the field alone changes nothing in the chunk; this second call is what switches it
    // to the boss clip.
    chunk.setup(900, 1350, true);
    plonk::VertexList got;
    chunk.generateFromVertices(CORNER, [&](const plonk::VertexList& v) { got = v; });
    play(0.7f);
    // A single entry means that neither the bounce sound nor a pending mask upload occurred in 0.7
    // s.
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_EQ(moments[0].what, "fill ended");
    EXPECT_NEAR(moments[0].time, 0.6f, 0.02f);
    EXPECT_EQ(got, CORNER);
}
