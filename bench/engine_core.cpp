// Engine costs per frame: the update pass over idle nodes, and texture uploads by dirty rectangle.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace {

// Measures two engine costs in isolation. The first runs the phases of a scene frame over a
// thousand nodes whose component only increments a counter, so the time is nearly all traversal
// and virtual calls. The second changes pixels of a texture and prepares it again, comparing a
// full refill with a small square. Its renderer lives in a function-local static, so it is opened
// once and shared by both argument runs.
struct Idle : engine::Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_FrameWith1000IdleNodes(benchmark::State& state) {
    engine::SceneManager scenes;
    scenes.registerScene("Bench", [](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) s.root().createChild("n").addComponent<Idle>();
    });
    // The load request is applied by hand here, before timing, so building the 1000 nodes is not
    // measured.
    scenes.loadScene("Bench");
    scenes.applyPendingLoad();
    for (auto _ : state) {
        scenes.update();
        scenes.updateRoutines(0.016f, 0.016f);
        scenes.lateUpdate();
        scenes.endOfFrame();
    }
}
BENCHMARK(BM_FrameWith1000IdleNodes);

struct RendererFixture {
    engine::Renderer renderer;
    RendererFixture() {
        // SDL reads the driver hint while initialising video, so it has to be set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        engine::RendererOptions o;
        o.headless = true;
        o.windowWidth = engine::CANVAS_WIDTH;
        o.windowHeight = engine::CANVAS_HEIGHT;
        renderer.open(o);
    }
};

RendererFixture& fixture() {
    static RendererFixture f;
    return f;
}

// Arg 0: full texture; otherwise the side of the square dirty rectangle.
void BM_MaskUpload(benchmark::State& state) {
    auto& f = fixture();
    engine::Texture tex(900, 1350, {10, 20, 30, 255});
    // A first prepare outside the loop keeps the texture's initial set-up out of the timing.
    tex.prepare(f.renderer.sdlRenderer());
    int side = static_cast<int>(state.range(0));
    uint8_t v = 0;
    for (auto _ : state) {
        // A new grey value each time means the pixels really change; the byte wraps from 255 to 0.
        ++v;
        if (side == 0) tex.pixels().fill({v, v, v, 255});
        else tex.pixels().fillRect(400, 600, side, side, {v, v, v, 255});
        tex.prepare(f.renderer.sdlRenderer());
    }
    // For scale, a side of 100 covers 10,000 texels, against 1,215,000 for the whole 900 by 1350
    // texture.
    state.counters["texels"] = static_cast<double>(tex.lastUploadTexels());
}
BENCHMARK(BM_MaskUpload)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
