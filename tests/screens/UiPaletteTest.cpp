// Text contrast of the shared palette: the WCAG formula on known pairs, then every button style and
// the label a face gets, at the 4.5:1 that text needs.
#include <gtest/gtest.h>

#include "engine/Math.h"
#include "screens/UiBuild.h"

using engine::Color;
using plonk::ui::Palette;

TEST(ColourContrast, MatchesTheWcagFormula) {
    struct Case {
        Color a, b;
        float ratio;
    } cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f}, // either order
        {{0.5f, 0.2f, 0.9f, 1}, {0.5f, 0.2f, 0.9f, 1}, 1.0f},
        {Color::fromColor32({0x77, 0x77, 0x77, 255}), {1, 1, 1, 1}, 4.48f}, // the grey just short of 4.5
        {Color::fromColor32({0xFF, 0x00, 0x00, 255}), {1, 1, 1, 1}, 4.0f},
        {Color::fromColor32({0x00, 0x00, 0xFF, 255}), {1, 1, 1, 1}, 8.59f},
        {Color::fromColor32({0x05, 0x05, 0x05, 255}), {0, 0, 0, 1}, 1.03f}, // the linear segment near black
    };
    for (const Case& c : cases) EXPECT_NEAR(engine::contrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(UiPalette, EveryButtonLabelReadsAgainstItsFace) {
    int i = 0;
    for (const Palette::ButtonStyle& s : Palette::BUTTON_STYLES) {
        EXPECT_GE(engine::contrastRatio(s.label, s.face), 4.5f) << "style " << i;
        EXPECT_EQ(Palette::labelFor(s.face), s.label) << "style " << i;
        ++i;
    }
    // A face outside the styles gets the label that reads best on it.
    EXPECT_EQ(Palette::labelFor({0.1f, 0.1f, 0.1f, 1}), Palette::BUTTON_QUIET_LABEL);
    EXPECT_EQ(Palette::labelFor({0.9f, 0.9f, 0.9f, 1}), Palette::BUTTON_LABEL);
}
