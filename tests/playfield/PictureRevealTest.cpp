// The won level's reveal: the free area and the border lines fade until the field shows the
// picture alone, on real time, and what stands on the field fades with them.
#include "playfield/PictureReveal.h"

#include <gtest/gtest.h>

#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "playfield/EdgeController.h"
#include "playfield/FieldView.h"
#include "playfield/MaskImage.h"

using engine::Color32;

namespace {

constexpr Color32 PICTURE{200, 40, 40, 255};

struct PictureRevealTest : ::testing::Test {
    engine::FrameClock clock;
    plonk::MaskImage mask;
    plonk::EdgeController edge;
    engine::PixelBuffer picture{900, 1350, PICTURE};
    engine::Scene scene{"reveal"};
    plonk::FieldView* view = nullptr;
    plonk::PictureReveal* reveal = nullptr;
    engine::Node* enemies = nullptr;

    void SetUp() override {
        engine::FrameClock::install(&clock);
        mask.edge = &edge;
        mask.init(10); // all free, in the default white
        engine::Node& field = scene.root().createChild("field");
        view = &field.addComponent<plonk::FieldView>(mask, edge, plonk::FieldLayout{}, &picture);
        reveal = &field.addComponent<plonk::PictureReveal>(*view);
        enemies = &scene.root().createChild("enemies");
        reveal->fadingNodes = {enemies};
    }
    void TearDown() override { engine::FrameClock::install(nullptr); }

    /// Frames of real time while the level is paused (the game's time scale is 0 then).
    void frames(int n) {
        clock.setTimeScale(0.0f);
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0f / 60.0f);
            scene.update();
        }
    }
    /// The composite at a field texel (the composite has the border margin around the field).
    Color32 at(int x, int y) {
        view->refresh();
        return view->composite().getPixel(x + edge.thickness, y + edge.thickness);
    }
};

TEST_F(PictureRevealTest, FreeAreaAndBorderFadeToThePictureAloneAndTheFieldsFiguresWithThem) {
    const Color32 freeBefore = at(450, 675), borderBefore = at(0, 675);
    ASSERT_NE(freeBefore, PICTURE);
    ASSERT_NE(borderBefore, PICTURE);
    frames(10);
    EXPECT_EQ(at(450, 675), freeBefore) << "nothing fades before the level is won";

    reveal->play();
    frames(24); // 0.4 s: half way, eased
    const Color32 half = at(450, 675);
    EXPECT_LT(half.g, freeBefore.g);
    EXPECT_GT(half.g, PICTURE.g);
    EXPECT_NEAR(enemies->alpha(), 0.5f, 0.05f);

    frames(30);
    EXPECT_FLOAT_EQ(reveal->progress(), 1.0f);
    EXPECT_EQ(at(450, 675), PICTURE);
    EXPECT_EQ(at(0, 675), PICTURE);
    EXPECT_EQ(at(899, 1349), PICTURE);
    EXPECT_FLOAT_EQ(enemies->alpha(), 0.0f);

    // A second play (a boss's defeat after the win) changes nothing.
    reveal->play();
    frames(1);
    EXPECT_EQ(at(450, 675), PICTURE);
}

} // namespace
