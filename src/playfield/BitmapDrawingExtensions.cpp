#include "playfield/BitmapDrawingExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/GeometryUtility.h"
#include "geometry/IntPoint.h"

namespace plonk {

using engine::Color32;
using engine::IntRect;
using engine::PixelBuffer;
using engine::Vec2;

namespace {

struct SpanEdge {
    float xi, yi, xj, yj; // i is the current vertex, j the previous one, as in the even-odd test
    float yMin, yMax;
    bool vertical;
};

// Sample k of a progression start + k * step, in double (exact for every value that fits the field).
struct Progression {
    int64_t start;
    int64_t step;
    int64_t count; // samples 0 .. count-1

    double at(int64_t k) const { return static_cast<double>(start + k * step); }
    // First k >= 0 with at(k) >= bound (count when none).
    int64_t firstAtOrAbove(double bound) const {
        if (!(bound > at(0))) return 0;
        double guess = std::ceil((bound - static_cast<double>(start)) / static_cast<double>(step));
        if (guess >= static_cast<double>(count)) return count;
        auto k = static_cast<int64_t>(guess);
        while (k > 0 && at(k - 1) >= bound) --k;
        while (k < count && at(k) < bound) ++k;
        return k;
    }
    // Last k with at(k) < bound (-1 when none).
    int64_t lastBelow(double bound) const {
        if (bound > at(count - 1)) return count - 1;
        return firstAtOrAbove(bound) - 1;
    }
    // Last k with at(k) <= bound (-1 when none).
    int64_t lastAtOrBelow(double bound) const {
        if (bound >= at(count - 1)) return count - 1;
        int64_t k = firstAtOrAbove(bound);
        return (k < count && at(k) == bound) ? k : k - 1;
    }
};

// Calls run(a, b) for every run of sample indices a..b (within [first, last]) that lies inside by the
// even-odd rule: an odd number of the sorted crossings strictly right of the sample. Between
// crossings k-1 and k that number is m - k.
template <typename Run>
void forEachInsideRun(const Progression& px, const std::vector<float>& c, int64_t first, int64_t last, Run run) {
    const size_t m = c.size();
    for (size_t k = 0; k <= m; ++k) {
        if (((m - k) & 1u) == 0) continue;
        const double lo = k == 0 ? -std::numeric_limits<double>::infinity() : c[k - 1];
        const double hi = k == m ? std::numeric_limits<double>::infinity() : c[k];
        const int64_t a = std::max(first, px.firstAtOrAbove(lo));
        const int64_t b = std::min(last, px.lastBelow(hi));
        if (a <= b) run(a, b);
    }
}

// The sample grid of a fill over the polygon's truncated bounds, limited to the samples whose block
// can reach the texture, and the polygon's edges that take part in the even-odd test.
struct SampleGrid {
    float minXf, maxXf, minYf, maxYf;
    Progression px{0, 1, 0}, py{0, 1, 0};
    int64_t kyFirst = 0, kyLast = -1;
    int64_t kxBoxFirst = 0, kxBoxLast = -1; // the bounding-box test of the even-odd rule, in sample indices
    std::vector<SpanEdge> edges;            // sorted by yMin

    bool setup(std::span<const Vec2> polygon, int thres, int side, int texW, int texH) {
        if (polygon.empty()) return false;
        minXf = maxXf = polygon[0].x;
        minYf = maxYf = polygon[0].y;
        for (const Vec2& v : polygon) {
            minXf = std::min(minXf, v.x);
            maxXf = std::max(maxXf, v.x);
            minYf = std::min(minYf, v.y);
            maxYf = std::max(maxYf, v.y);
        }
        const int64_t minX = truncToInt(minXf), maxX = truncToInt(maxXf);
        const int64_t minY = truncToInt(minYf), maxY = truncToInt(maxYf);
        if (maxX < minX || maxY < minY) return false;
        px = {minX, thres, (maxX - minX) / thres + 1};
        py = {minY, thres, (maxY - minY) / thres + 1};

        // Only samples whose block can reach the texture matter; the rest would be clipped away.
        const int64_t kxFirst = px.firstAtOrAbove(static_cast<double>(1 - side));
        const int64_t kxLast = px.lastBelow(static_cast<double>(texW));
        kyFirst = py.firstAtOrAbove(static_cast<double>(1 - side));
        kyLast = py.lastBelow(static_cast<double>(texH));
        if (kxFirst > kxLast || kyFirst > kyLast) return false;
        kxBoxFirst = std::max(kxFirst, px.firstAtOrAbove(minXf));
        kxBoxLast = std::min(kxLast, px.lastAtOrBelow(maxXf));
        if (kxBoxFirst > kxBoxLast) return false;

        // Horizontal edges never count in the even-odd test, so only the others take part.
        edges.reserve(polygon.size());
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const Vec2& vi = polygon[i];
            const Vec2& vj = polygon[j];
            if (vi.y == vj.y) continue;
            edges.push_back({vi.x, vi.y, vj.x, vj.y, std::min(vi.y, vj.y), std::max(vi.y, vj.y), vi.x == vj.x});
        }
        // An edge counts at height y when yMin <= y < yMax; rows ascend, so edges enter in yMin order.
        std::sort(edges.begin(), edges.end(), [](const SpanEdge& a, const SpanEdge& b) { return a.yMin < b.yMin; });
        return true;
    }

    // Calls row(ky, crossings, changed) for every sample row within the polygon's height, in
    // ascending order, with the sorted crossings of the row's height; `changed` is false when they
    // are those of the previous row handed over.
    template <typename Row>
    void walk(Row row) const {
        struct Active {
            const SpanEdge* edge;
            float x;
        };
        std::vector<Active> active;
        active.reserve(edges.size());
        std::vector<float> crossings;
        crossings.reserve(edges.size());
        size_t nextEdge = 0;
        size_t sloped = 0; // active edges that are not vertical
        bool first = true;
        for (int64_t ky = kyFirst; ky <= kyLast; ++ky) {
            const float yf = static_cast<float>(py.at(ky));
            if (yf > maxYf || yf < minYf) continue;

            // The active edges at this height, kept sorted by their crossing's x.
            bool membership = false;
            auto gone = std::remove_if(active.begin(), active.end(), [&](const Active& a) { return !(a.edge->yMax > yf); });
            if (gone != active.end()) {
                active.erase(gone, active.end());
                membership = true;
            }
            while (nextEdge < edges.size() && edges[nextEdge].yMin <= yf) {
                if (edges[nextEdge].yMax > yf) {
                    active.push_back({&edges[nextEdge], 0.0f});
                    membership = true;
                }
                ++nextEdge;
            }
            if (membership)
                sloped = size_t(std::count_if(active.begin(), active.end(), [](const Active& a) { return !a.edge->vertical; }));
            // Vertical edges cross every height at the same x: with no edge entering or leaving and
            // none sloped, the row's crossings are the previous row's.
            if (!first && !membership && sloped == 0) {
                row(ky, crossings, false);
                continue;
            }
            for (Active& a : active) {
                const SpanEdge& e = *a.edge;
                // For a vertical edge the formula gives xi exactly; skip the division.
                a.x = e.vertical ? e.xi : GeometryUtility::crossingX(e.xi, e.yi, e.xj, e.yj, yf);
            }
            for (size_t i = 1; i < active.size(); ++i) { // nearly sorted from the previous row
                Active a = active[i];
                size_t k = i;
                for (; k > 0 && active[k - 1].x > a.x; --k) active[k] = active[k - 1];
                active[k] = a;
            }
            bool changed = first || crossings.size() != active.size();
            if (!changed)
                for (size_t i = 0; i < active.size(); ++i)
                    if (crossings[i] != active[i].x) {
                        changed = true;
                        break;
                    }
            if (changed) {
                crossings.clear();
                for (const Active& a : active) crossings.push_back(a.x);
            }
            first = false;
            row(ky, crossings, changed);
        }
    }
};

} // namespace

IntRect BitmapDrawingExtensions::forEachFilledSpan(int texW, int texH, std::span<const Vec2> polygon, int thres, int side,
                                                   FillSpanSink& sink) {
    if (thres < 1 || side < 1) return {};
    SampleGrid g;
    if (!g.setup(polygon, thres, side, texW, texH)) return {};
    const bool contiguous = thres <= side; // blocks abut or overlap
    int wx0 = INT32_MAX, wy0 = INT32_MAX, wx1 = INT32_MIN, wy1 = INT32_MIN; // written bounds, exclusive ends
    // Runs of one sample row as clipped texel columns [x0, x1); reused while the crossings repeat,
    // which they do on every row between two vertex heights of a rectilinear polygon.
    std::vector<std::pair<int, int>> runs;
    bool runsNew = true;
    g.walk([&](int64_t ky, const std::vector<float>& crossings, bool changed) {
        if (changed) {
            runs.clear();
            runsNew = true;
            auto addRun = [&](int64_t x0, int64_t x1) {
                x0 = std::max<int64_t>(x0, 0);
                x1 = std::min<int64_t>(x1, texW);
                if (x0 < x1) runs.push_back({int(x0), int(x1)});
            };
            forEachInsideRun(g.px, crossings, g.kxBoxFirst, g.kxBoxLast, [&](int64_t a, int64_t b) {
                if (contiguous) {
                    addRun(g.px.start + a * thres, g.px.start + b * thres + side);
                } else {
                    for (int64_t kx = a; kx <= b; ++kx) addRun(g.px.start + kx * thres, g.px.start + kx * thres + side);
                }
            });
        }
        if (runs.empty()) return;
        const int64_t y0 = g.py.start + ky * thres;
        const int r0 = int(std::max<int64_t>(y0, 0)), r1 = int(std::min<int64_t>(y0 + side, texH));
        if (r0 >= r1) return;
        sink.row(r0, r1, runs, !runsNew);
        runsNew = false;
        wx0 = std::min(wx0, runs.front().first);
        wx1 = std::max(wx1, runs.back().second);
        wy0 = std::min(wy0, r0);
        wy1 = std::max(wy1, r1);
    });
    if (wx0 < wx1 && wy0 < wy1) return {wx0, wy0, wx1 - wx0, wy1 - wy0};
    return {};
}

IntRect BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(PixelBuffer& tex, std::span<const Vec2> polygon,
                                                               const ColourBlock& colors, int thres) {
    const int side = colors.side;
    if (polygon.empty() || thres < 1 || side < 1 || colors.colours.size() < static_cast<size_t>(side) * side) return {};

    if (colors.isUniform()) {
        struct Writer : FillSpanSink {
            PixelBuffer& tex;
            Color32 colour;
            Writer(PixelBuffer& t, Color32 c) : tex(t), colour(c) {}
            void row(int y0, int y1, std::span<const std::pair<int, int>> runs, bool) override {
                for (int y = y0; y < y1; ++y) {
                    Color32* texels = tex.row(y);
                    for (const auto& [x0, x1] : runs) PixelBuffer::fillTexels(texels + x0, size_t(x1 - x0), colour);
                }
            }
        } writer(tex, colors.colours.front());
        const IntRect written = forEachFilledSpan(tex.width(), tex.height(), polygon, thres, side, writer);
        tex.markDirty(written);
        return written;
    }

    // Blocks that are not one colour overlap (thres < side) in the literal write order, columns
    // then rows, so the inside samples are found first and written afterwards.
    SampleGrid g;
    if (!g.setup(polygon, thres, side, tex.width(), tex.height())) return {};
    const int64_t maskW = g.kxBoxLast - g.kxBoxFirst + 1;
    std::vector<uint8_t> insideMask(static_cast<size_t>(maskW * (g.kyLast - g.kyFirst + 1)), 0);
    g.walk([&](int64_t ky, const std::vector<float>& crossings, bool) {
        forEachInsideRun(g.px, crossings, g.kxBoxFirst, g.kxBoxLast, [&](int64_t a, int64_t b) {
            uint8_t* maskRow = insideMask.data() + (ky - g.kyFirst) * maskW;
            std::fill(maskRow + (a - g.kxBoxFirst), maskRow + (b - g.kxBoxFirst) + 1, 1);
        });
    });
    const IntRect texRect{0, 0, tex.width(), tex.height()};
    IntRect written;
    for (int64_t kx = g.kxBoxFirst; kx <= g.kxBoxLast; ++kx)
        for (int64_t ky = g.kyFirst; ky <= g.kyLast; ++ky) {
            if (!insideMask[(ky - g.kyFirst) * maskW + (kx - g.kxBoxFirst)]) continue;
            IntRect block{static_cast<int>(g.px.start + kx * thres), static_cast<int>(g.py.start + ky * thres), side, side};
            tex.setPixels(block.x, block.y, side, side, colors.colours);
            written = written.united(block.intersected(texRect));
        }
    tex.markDirty(written);
    return written;
}

IntRect BitmapDrawingExtensions::thickLineRect(Vec2 start, Vec2 end, int thickness) {
    const int t = thickness;
    if (start.y == end.y) {
        return {truncToInt(std::min(start.x, end.x)) - t, truncToInt(start.y) - t, truncToInt(std::abs(start.x - end.x)),
                2 * t};
    }
    const int lo = truncToInt(std::min(start.y, end.y)) - t;
    const int hi = truncToInt(std::max(start.y, end.y)) + t;
    return {truncToInt(start.x) - t, lo, 2 * t, hi - lo};
}

IntRect BitmapDrawingExtensions::DrawThickLine(PixelBuffer& tex, Vec2 start, Vec2 end, int thickness, Color32 color) {
    IntRect r = thickLineRect(start, end, thickness).intersected({0, 0, tex.width(), tex.height()});
    if (!r.empty()) tex.fillRect(r.x, r.y, r.w, r.h, color);
    return r;
}

} // namespace plonk
