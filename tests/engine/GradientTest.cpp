#include "engine/Gradient.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Gradient;
using engine::GradientMode;

TEST(Gradient, BlendsColourAndAlphaSeparatelyAndHoldsTheEnds) {
    Gradient g({{{0, 0, 0, 1}, 0.2f}, {{1, 0.5f, 0, 1}, 0.6f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}});
    struct Case {
        float t;
        Color c;
    } cases[] = {
        {-1.0f, {0, 0, 0, 1}},  {0.0f, {0, 0, 0, 1}},      {0.2f, {0, 0, 0, 0.6f}},
        {0.4f, {0.5f, 0.25f, 0, 0.2f}}, {0.6f, {1, 0.5f, 0, 0.1f}}, {2.0f, {1, 0.5f, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        Color got = g.evaluate(c.t);
        EXPECT_NEAR(got.r, c.c.r, 1e-6f) << c.t;
        EXPECT_NEAR(got.g, c.c.g, 1e-6f) << c.t;
        EXPECT_NEAR(got.a, c.c.a, 1e-6f) << c.t;
    }
}

TEST(Gradient, FixedModeTakesTheNextKeyAndEmptyGradientsAreOpaqueWhite) {
    Gradient g({{{1, 0, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 0.0f}}, {}); // keys given out of order
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.evaluate(0.0f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(g.evaluate(0.3f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.evaluate(0.9f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Gradient().evaluate(0.5f), (Color{1, 1, 1, 1}));
}
