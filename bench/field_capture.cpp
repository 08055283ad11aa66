// One capture of the field by the game's MaskImage and by the literal algorithms, at cell sizes
// 1, 10 and 90, on a corner cut of the empty field and on a comb-shaped piece. The game's side is
// timed to the end of what the frame does for it: fill, grid refresh, repaint, border lines, the
// field view's composition and the upload of what changed to the (software) renderer. The cold
// variant evicts the caches before each capture, as a frame of other work would.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "playfield/MaskImageReference.h"
#include "playfield/EdgeController.h"
#include "playfield/FieldView.h"

using engine::Vec2;
using plonk::MaskImage;
using plonk::VertexList;

namespace {

enum class Shape { Corner, Comb };

struct Prepared {
    std::unique_ptr<MaskImage> mask;
    plonk::EdgeController edge;
    plonk::reference::Field ref;
    VertexList line;
    size_t capturedVertices = 0;
};

engine::Gradient ramp() {
    return engine::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}});
}

// Corner: the upper-left block of the empty field. Comb: notches cut down from the top edge to
// y = 540 leave thin teeth; the measured line runs one cell below the notches, so the captured
// piece is the comb (at cell size 1 it has over 400 vertices).
Prepared& prepared(Shape shape, int cs) {
    static std::map<std::pair<int, int>, std::unique_ptr<Prepared>> cache;
    auto& slot = cache[{int(shape), cs}];
    if (slot) return *slot;
    slot = std::make_unique<Prepared>();
    Prepared& p = *slot;
    p.mask = std::make_unique<MaskImage>();
    p.mask->colorRange = ramp();
    p.mask->edge = &p.edge;
    p.mask->init(cs);
    if (shape == Shape::Corner) {
        p.line = {{0, 540}, {450, 540}, {450, 1350}};
    } else {
        const int tooth = cs == 1 ? 2 : cs, notch = cs == 1 ? 6 : 3 * cs;
        for (int x0 = tooth; x0 + notch < plonk::GAME_AREA_WIDTH; x0 += tooth + notch) {
            const float a = float(x0), b = float(x0 + notch);
            p.mask->fillRegion(VertexList{{a, 1350}, {a, 540}, {b, 540}, {b, 1350}});
            p.mask->applyTextureChanges();
        }
        const float y = float(540 - cs);
        p.line = {{0, y}, {900, y}};
    }
    // The reference starts from the same state (the tests hold the two equal).
    p.ref.colorRange = p.mask->colorRange;
    p.ref.cs = cs;
    p.ref.gridWidth = p.mask->gridWidth();
    p.ref.gridHeight = p.mask->gridHeight();
    p.ref.texture = p.mask->texture();
    p.ref.pixelsStatus = p.mask->pixelsStatus();
    p.ref.filledPixelsCount = p.mask->filledPixelsCount();
    p.ref.unfilledAreaEdges = p.mask->getUnfilledAreaEdges();
    p.ref.edgeTexture = p.edge.texture();
    p.capturedVertices = p.mask->getSmallestAreaOfFill(p.line).size();
    // The cuts before the measured one are on screen already.
    p.mask->markUploaded();
    p.edge.texture().clearDirty();
    return p;
}

engine::Renderer& renderer() {
    static engine::Renderer* r = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        auto* made = new engine::Renderer;
        engine::RendererOptions o;
        o.headless = true;
        made->open(o);
        return made;
    }();
    return *r;
}

// Writes a buffer larger than the last-level cache, so the capture starts with none of its data cached.
void evictCaches() {
    static std::vector<uint64_t> junk(size_t(64) << 17); // 64 MiB
    for (size_t i = 0; i < junk.size(); i += 8) junk[i] += i;
    benchmark::ClobberMemory();
}

void BM_Capture(benchmark::State& state, Shape shape, bool cold) {
    const int cs = int(state.range(0));
    Prepared& p = prepared(shape, cs);
    MaskImage work;
    plonk::EdgeController edge;
    work = *p.mask;
    edge = p.edge;
    work.edge = &edge;
    engine::Scene scene("bench");
    auto& view = scene.root().createChild("field").addComponent<plonk::FieldView>(work, edge, plonk::FieldLayout{});
    view.upload(renderer()); // the field as it was before the capture
    engine::IntRect cells;
    for (auto _ : state) {
        state.PauseTiming();
        work = *p.mask;
        edge = p.edge;
        work.edge = &edge;
        if (cold) evictCaches();
        state.ResumeTiming();
        work.fillRegion(p.line);
        work.applyTextureChanges();
        cells = work.pendingCells();
        view.upload(renderer());
        benchmark::DoNotOptimize(work.filledPixelsCount());
    }
    state.counters["vertices"] = double(p.capturedVertices);
    state.counters["uploadKCells"] = double(cells.w) * cells.h / 1000.0;
}

void BM_CaptureReference(benchmark::State& state, Shape shape) {
    const int cs = int(state.range(0));
    Prepared& p = prepared(shape, cs);
    plonk::reference::Field work;
    for (auto _ : state) {
        state.PauseTiming();
        work = p.ref;
        state.ResumeTiming();
        work.fillRegion(p.line);
        work.setEdgeLines();
        benchmark::DoNotOptimize(work.filledPixelsCount);
    }
    state.counters["vertices"] = double(p.capturedVertices);
}

} // namespace

BENCHMARK_CAPTURE(BM_Capture, Corner, Shape::Corner, false)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaptureReference, Corner, Shape::Corner)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capture, Comb, Shape::Comb, false)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capture, CombCold, Shape::Comb, true)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaptureReference, Comb, Shape::Comb)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
