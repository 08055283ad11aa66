// Drawing costs: a frame with 200 animated rigs and 20 text fields, and the text cache (a text
// is rasterised again only when its string, font or size changes).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Drawables.h"

namespace {

// All the benchmarks here share one headless application, created on first use and kept until the
// process ends; a failed start aborts. The frame cases register a scene, load it and apply the
// load before timing, then time an update followed by a draw. The text case skips scenes and asks
// the renderer for text directly. Because the renderer is shared, its running counters carry over
// from one benchmark to the next.
engine::App& app() {
    static engine::App* instance = [] {
        engine::AppOptions o;
        o.headless = true;
        o.fixedDeltaTime = 1.0f / 60.0f;
        o.prefsPath = "/tmp/plonk_bench_prefs.sqlite3";
        auto* a = new engine::App(o);
        std::string error;
        if (!a->start(error)) std::abort();
        return a;
    }();
    return *instance;
}

void BM_Frame200RigsAnd20Texts(benchmark::State& state) {
    engine::App& a = app();
    // The library may call this function several times while it settles on an iteration count, so
    // the scene is registered and loaded again on each call.
    a.scenes().registerScene("Bench", [](engine::Scene& s) {
        for (int i = 0; i < 200; ++i) {
            engine::Node& n = s.root().createChild("rig");
            // A grid of 20 columns and 10 rows: rig 0 sits at (60, 100) and rig 199 at (1010,
            // 1630).
            n.transform().position = {60.0f + static_cast<float>(i % 20) * 50.0f, 100.0f + static_cast<float>(i / 20) * 170.0f};
            n.transform().scale = {0.4f, 0.4f};
            auto& anim = n.addComponent<engine::Animator>("GalleryBlob");
            // An Animator can be without a player, in which case no clip is started for it.
            if (anim.player()) anim.player()->setAnimation(0, "Hop", true);
        }
        for (int i = 0; i < 20; ++i) {
            engine::Node& n = s.root().createChild("text");
            n.transform().position = {540, 60.0f + static_cast<float>(i) * 90.0f};
            n.addComponent<engine::TextRenderer>().text = "Score " + std::to_string(i * 1000);
        }
    });
    a.scenes().loadScene("Bench");
    a.scenes().applyPendingLoad();
    for (auto _ : state) {
        a.frame();
        a.renderFrame();
    }
}
BENCHMARK(BM_Frame200RigsAnd20Texts)->Unit(benchmark::kMillisecond);

// Arg 0: the same text every frame (cached); 1: a new text every frame (rasterised each time).
void BM_TextDraw(benchmark::State& state) {
    engine::App& a = app();
    engine::Renderer& r = a.renderer();
    // The renderer's count covers the whole process, so only the difference from this starting
    // value belongs to this run.
    long before = r.textRenders();
    int i = 0;
    for (auto _ : state) {
        // Both variants build a string in every iteration, so that cost is in both figures. The
        // changing text takes its number from a counter that never repeats within a run.
        std::string text = state.range(0) ? "Score " + std::to_string(i++) : std::string("Score 1234");
        benchmark::DoNotOptimize(r.text(text, "default", 48, {255, 255, 255, 255}).texture);
    }
    state.counters["rasterised"] = static_cast<double>(r.textRenders() - before);
}
BENCHMARK(BM_TextDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// A baseline: the same two calls with nothing in the scene. Taking it away from the rig and text
// frame leaves roughly what those objects cost.
void BM_EmptyFrame(benchmark::State& state) {
    engine::App& a = app();
    a.scenes().registerScene("Empty", [](engine::Scene&) {});
    a.scenes().loadScene("Empty");
    a.scenes().applyPendingLoad();
    for (auto _ : state) {
        a.frame();
        a.renderFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
} // namespace
