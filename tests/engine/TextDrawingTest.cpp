// How lines of text come out of the renderer with the game's fonts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Drawables.h"
#include "engine/Scene.h"
#include "support/DrawnScene.h"

namespace {

// A number or a Latin word drawn in the Arabic face (as the HUD's values are while the game is in
// Arabic) comes out exactly as in the default face: same order, same glyphs.
TEST(TextDrawing, LineWithoutRightToLeftLettersKeepsItsOrderInTheArabicFace) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        testing_support::DrawnScene drawn;
        ASSERT_TRUE(drawn.open());
        for (const char* text : {"-5HP", "(12)", "Level 3-4"}) {
            engine::Scene scene{"text"};
            auto line = [&](const char* language, float y) {
                engine::Node& n = scene.root().createChild(language);
                n.transform().position = {100, y};
                auto& t = n.addComponent<engine::TextRenderer>();
                t.text = text;
                t.language = language;
                t.fontSize = 60;
                t.align = engine::TextRenderer::Align::Left;
            };
            line("ar", 500);
            line("default", 1000);
            drawn.draw(scene);
            int differing = 0, inked = 0;
            for (int y = -45; y <= 45; ++y)
                for (int x = 90; x < 600; ++x) {
                    engine::Color32 a = drawn.at(x, 500 + y), b = drawn.at(x, 1000 + y);
                    differing += a.r != b.r || a.g != b.g || a.b != b.b;
                    inked += b.r > 128;
                }
            EXPECT_GT(inked, 100) << text;
            EXPECT_EQ(differing, 0) << text;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
