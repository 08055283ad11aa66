// One capture of the field (fill, grid refresh, repaint, border lines) by the game's MaskImage and
// by the literal algorithms, at cell sizes 1, 10 and 90, on a corner cut of the empty field and on
// a comb-shaped piece.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "playfield/MaskImageReference.h"
#include "playfield/EdgeController.h"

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
    return p;
}

void BM_Capture(benchmark::State& state, Shape shape) {
    const int cs = int(state.range(0));
    Prepared& p = prepared(shape, cs);
    MaskImage work;
    plonk::EdgeController edge;
    for (auto _ : state) {
        state.PauseTiming();
        work = *p.mask;
        edge = p.edge;
        work.edge = &edge;
        state.ResumeTiming();
        work.fillRegion(p.line);
        work.applyTextureChanges();
        benchmark::DoNotOptimize(work.filledPixelsCount());
    }
    state.counters["vertices"] = double(p.capturedVertices);
    state.counters["uploadKTexels"] = double(work.pendingUpload().w) * work.pendingUpload().h / 1000.0;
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

BENCHMARK_CAPTURE(BM_Capture, Corner, Shape::Corner)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaptureReference, Corner, Shape::Corner)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Capture, Comb, Shape::Comb)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaptureReference, Comb, Shape::Comb)->Arg(1)->Arg(10)->Arg(90)->Unit(benchmark::kMillisecond);
