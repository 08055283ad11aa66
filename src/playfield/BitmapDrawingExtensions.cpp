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

} // namespace

IntRect BitmapDrawingExtensions::FloodFillAreaPolygonThreshold(PixelBuffer& tex, std::span<const Vec2> polygon,
                                                               const ColourBlock& colors, int thres) {
    const int side = colors.side;
    if (polygon.empty() || thres < 1 || side < 1 || colors.colours.size() < static_cast<size_t>(side) * side) return {};

    float minXf = polygon[0].x, maxXf = polygon[0].x, minYf = polygon[0].y, maxYf = polygon[0].y;
    for (const Vec2& v : polygon) {
        minXf = std::min(minXf, v.x);
        maxXf = std::max(maxXf, v.x);
        minYf = std::min(minYf, v.y);
        maxYf = std::max(maxYf, v.y);
    }
    const int64_t minX = truncToInt(minXf), maxX = truncToInt(maxXf);
    const int64_t minY = truncToInt(minYf), maxY = truncToInt(maxYf);
    if (maxX < minX || maxY < minY) return {};
    const Progression px{minX, thres, (maxX - minX) / thres + 1};
    const Progression py{minY, thres, (maxY - minY) / thres + 1};

    // Only samples whose block can reach the texture matter; the rest would be clipped away.
    const int texW = tex.width(), texH = tex.height();
    const int64_t kxFirst = px.firstAtOrAbove(static_cast<double>(1 - side));
    const int64_t kxLast = px.lastBelow(static_cast<double>(texW));
    const int64_t kyFirst = py.firstAtOrAbove(static_cast<double>(1 - side));
    const int64_t kyLast = py.lastBelow(static_cast<double>(texH));
    if (kxFirst > kxLast || kyFirst > kyLast) return {};

    // The bounding-box test of the even-odd rule, in sample indices.
    const int64_t kxBoxFirst = std::max(kxFirst, px.firstAtOrAbove(minXf));
    const int64_t kxBoxLast = std::min(kxLast, px.lastAtOrBelow(maxXf));

    // Horizontal edges never count in the even-odd test, so only the others take part.
    std::vector<SpanEdge> edges;
    edges.reserve(polygon.size());
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& vi = polygon[i];
        const Vec2& vj = polygon[j];
        if (vi.y == vj.y) continue;
        edges.push_back({vi.x, vi.y, vj.x, vj.y, std::min(vi.y, vj.y), std::max(vi.y, vj.y), vi.x == vj.x});
    }
    // An edge counts at height y when yMin <= y < yMax; rows ascend, so edges enter in yMin order.
    std::sort(edges.begin(), edges.end(), [](const SpanEdge& a, const SpanEdge& b) { return a.yMin < b.yMin; });

    struct Active {
        const SpanEdge* edge;
        float x;
    };
    std::vector<Active> active;
    active.reserve(edges.size());
    size_t nextEdge = 0;

    const bool uniform = colors.isUniform();
    const bool contiguous = uniform && thres <= side; // blocks of one colour abut or overlap
    const Color32 colour = colors.colours.front();
    std::vector<uint8_t> insideMask; // for blocks that are not one colour: literal write order
    const int64_t maskW = kxBoxLast - kxBoxFirst + 1;
    if (!uniform && maskW > 0) insideMask.assign(static_cast<size_t>(maskW * (kyLast - kyFirst + 1)), 0);

    const IntRect texRect{0, 0, texW, texH};
    IntRect written;
    auto writeRun = [&](int64_t x0, int64_t y0, int64_t w) {
        IntRect r = IntRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w), side}.intersected(texRect);
        if (r.empty()) return;
        for (int row = r.y; row < r.y + r.h; ++row) std::fill_n(tex.row(row) + r.x, r.w, colour);
        written = written.united(r);
    };

    for (int64_t ky = kyFirst; ky <= kyLast && maskW > 0; ++ky) {
        const float yf = static_cast<float>(py.at(ky));
        if (yf > maxYf || yf < minYf) continue;

        // Update the active edges for this height and their crossings, kept sorted by x.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Active& a) { return !(a.edge->yMax > yf); }),
                     active.end());
        while (nextEdge < edges.size() && edges[nextEdge].yMin <= yf) {
            if (edges[nextEdge].yMax > yf) active.push_back({&edges[nextEdge], 0.0f});
            ++nextEdge;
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

        // A sample x is inside when an odd number of crossings lie strictly right of it: between
        // crossings k-1 and k (sorted) that number is m - k.
        const size_t m = active.size();
        for (size_t k = 0; k <= m; ++k) {
            if (((m - k) & 1u) == 0) continue;
            const double lo = k == 0 ? -std::numeric_limits<double>::infinity() : active[k - 1].x;
            const double hi = k == m ? std::numeric_limits<double>::infinity() : active[k].x;
            const int64_t a = std::max(kxBoxFirst, px.firstAtOrAbove(lo));
            const int64_t b = std::min(kxBoxLast, px.lastBelow(hi));
            if (a > b) continue;
            if (contiguous) {
                writeRun(px.start + a * thres, py.start + ky * thres, (b - a) * thres + side);
            } else if (uniform) {
                for (int64_t kx = a; kx <= b; ++kx) writeRun(px.start + kx * thres, py.start + ky * thres, side);
            } else {
                uint8_t* maskRow = insideMask.data() + (ky - kyFirst) * maskW;
                std::fill(maskRow + (a - kxBoxFirst), maskRow + (b - kxBoxFirst) + 1, 1);
            }
        }
    }

    if (!uniform) {
        // Overlapping blocks (thres < side) must land in the order columns then rows.
        for (int64_t kx = kxBoxFirst; kx <= kxBoxLast; ++kx)
            for (int64_t ky = kyFirst; ky <= kyLast; ++ky) {
                if (!insideMask[(ky - kyFirst) * maskW + (kx - kxBoxFirst)]) continue;
                IntRect block{static_cast<int>(px.start + kx * thres), static_cast<int>(py.start + ky * thres), side, side};
                tex.setPixels(block.x, block.y, side, side, colors.colours);
                written = written.united(block.intersected(texRect));
            }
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
