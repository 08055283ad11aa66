// Frames that would repaint what is on screen are not drawn: the renderer's signature pass tells
// them apart from frames that change something, and the app draws only those (at a low rate while
// the game is quiet).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/Texture.h"
#include "support/DrawnScene.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::Quad;
using engine::Renderer;
using engine::Vec2;

uint64_t signatureOf(Renderer& r, const std::function<void(Renderer&)>& draw) {
    r.beginSignature({0, 0, 0, 255});
    draw(r);
    return r.endSignature();
}

TEST(FrameSignature, EveryVisibleChangeChangesItAndNothingIsDrawnWhileSigning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        testing_support::DrawnScene drawn;
        ASSERT_TRUE(drawn.open());
        Renderer& r = drawn.renderer();
        engine::Texture texture(8, 8, {255, 0, 0, 255});
        texture.prepare(r.sdlRenderer());
        const Quad quad{{100, 100}, {64, 64}};
        const engine::TextImage hello = r.text("hello", "default", 40, {255, 255, 255, 255});
        const engine::TextImage other = r.text("hellO", "default", 40, {255, 255, 255, 255});
        auto scene = [&](Renderer& rr) {
            rr.fillRect({10, 10}, {50, 50}, {1, 0, 0, 1});
            rr.drawImage("Art/Hero.svg", quad);
            rr.drawTexture(texture, quad);
            rr.drawText(hello, quad, 1.0f);
            rr.drawPolyline({{0, 0}, {10, 0}, {10, 10}}, 4, {1, 1, 1, 1});
        };
        const uint64_t base = signatureOf(r, scene);
        EXPECT_EQ(signatureOf(r, scene), base);

        struct Case {
            const char* what;
            std::function<void(Renderer&)> draw;
        };
        const std::vector<Case> changes = {
            {"a rectangle's colour", [&](Renderer& rr) { rr.fillRect({10, 10}, {50, 50}, {1, 0, 0, 0.5f}); }},
            {"an image's position", [&](Renderer& rr) { rr.drawImage("Art/Hero.svg", {{101, 100}, {64, 64}}); }},
            {"an image's file", [&](Renderer& rr) { rr.drawImage("Art/Other.svg", quad); }},
            {"a text", [&](Renderer& rr) { rr.drawText(other, quad, 1.0f); }},
            {"a line's point", [&](Renderer& rr) { rr.drawPolyline({{0, 0}, {10, 0}, {10, 11}}, 4, {1, 1, 1, 1}); }},
            {"a clip", [&](Renderer& rr) { rr.pushClip({{0, 0}, {20, 20}}), rr.popClip(); }},
        };
        for (const Case& c : changes) {
            auto changed = [&](Renderer& rr) {
                scene(rr);
                c.draw(rr);
            };
            auto unchanged = [&](Renderer& rr) {
                scene(rr);
                if (std::string(c.what) != "a clip") scene(rr);
            };
            EXPECT_NE(signatureOf(r, changed), signatureOf(r, unchanged)) << c.what;
        }

        // Texels written since the last upload make the texture look different.
        texture.pixels().setPixel(1, 1, {0, 255, 0, 255});
        EXPECT_NE(signatureOf(r, scene), base);
        texture.prepare(r.sdlRenderer());
        EXPECT_EQ(signatureOf(r, scene), base);

        // A signing pass leaves the frame as it was.
        r.beginFrame({0, 0, 0, 255});
        signatureOf(r, [](Renderer& rr) { rr.fillRect({0, 0}, {1080, 1920}, {1, 1, 1, 1}); });
        std::vector<uint32_t> px(4);
        SDL_Rect one{500, 500, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, px.data(), 4), 0);
        EXPECT_EQ(px[0] & 0xffffffu, 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A windowed app (the offscreen driver stands in for a display) over a scene of one rectangle.
class WindowedApp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppOptions o;
        o.fixedDeltaTime = 1.0f / 60.0f;
        o.prefsPath = (dir.path() / "prefs.sqlite3").string();
        o.logPath = (dir.path() / "log.txt").string();
        app = std::make_unique<engine::App>(o);
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
        app->scenes().registerScene("rect", [this](engine::Scene& s) {
            rect = &s.root().createChild("rect").addComponent<engine::RectRenderer>();
        });
        app->scenes().loadScene("rect");
        app->scenes().applyPendingLoad();
    }
    void run(int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            if (each) each();
            app->frame();
        }
    }

    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
    engine::RectRenderer* rect = nullptr;
};

TEST_F(WindowedApp, DrawsOnlyFramesThatChangeSomething) {
    run(10);
    EXPECT_EQ(app->framesDrawn(), 1);
    EXPECT_EQ(app->framesSkipped(), 9);
    rect->color = {0, 1, 0, 1};
    run(5);
    EXPECT_EQ(app->framesDrawn(), 2);
    // Drawing outside the loop always draws.
    app->renderFrame();
    EXPECT_EQ(app->framesDrawn(), 3);
}

TEST_F(WindowedApp, WhileQuietChangesAreDrawnAtALowRateAfterAMoment) {
    app->setQuietDrawing(true);
    float x = 0.0f;
    auto move = [&] { rect->node().transform().position.x = x += 1.0f; };
    run(30, move); // the first half second after the quiet starts runs at the full rate
    EXPECT_GE(app->framesDrawn(), 29);
    const long before = app->framesDrawn();
    run(120, move); // two seconds
    EXPECT_LE(app->framesDrawn() - before, 11);
    EXPECT_GE(app->framesDrawn() - before, 9);
    app->setQuietDrawing(false);
    run(10, move);
    EXPECT_GE(app->framesDrawn() - before, 19);
}

} // namespace
