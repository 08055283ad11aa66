// Random moves for field tests: rectilinear lines of grid points that leave the free polygon's
// border, run through free cells without touching themselves and end on the border again.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/Random.h"
#include "geometry/EdgesUtils.h"
#include "playfield/MaskImage.h"

namespace plonk::testing {

class RandomCutMaker {
public:
    RandomCutMaker(const MaskImage& mask, engine::Random& rng) : mask_(mask), rng_(rng) {}

    /// A line from border to border, or an empty list when none was found in `attempts` tries.
    std::vector<engine::Vec2> make(int attempts = 60) {
        for (int a = 0; a < attempts; ++a) {
            auto line = tryOnce();
            if (!line.empty()) return line;
        }
        return {};
    }

private:
    struct P {
        int x, y; // in cells
        bool operator==(const P&) const = default;
    };

    bool cellFree(int i, int j) const {
        return i >= 0 && j >= 0 && i < mask_.gridWidth() && j < mask_.gridHeight() && !mask_.pixelsStatus()(i, j);
    }
    engine::Vec2 toVec(P p) const { return {float(p.x * cs()), float(p.y * cs())}; }
    int cs() const { return mask_.gridCellSize(); }
    bool onBorder(P p) const {
        return EdgesUtils::findNextVertexIndexForPointOnEdge(mask_.getUnfilledAreaEdges(), toVec(p), false) != -1;
    }
    // Both cells beside the unit segment a-b are free.
    bool segmentFree(P a, P b) const {
        if (a.x == b.x) {
            int j = std::min(a.y, b.y);
            return cellFree(a.x - 1, j) && cellFree(a.x, j);
        }
        int i = std::min(a.x, b.x);
        return cellFree(i, a.y - 1) && cellFree(i, a.y);
    }
    static long long key(P p) { return (static_cast<long long>(p.x) << 32) ^ static_cast<unsigned>(p.y); }

    std::vector<engine::Vec2> tryOnce() {
        const auto& edges = mask_.getUnfilledAreaEdges();
        const int n = static_cast<int>(edges.size());
        const int e = rng_.range(0, n);
        const engine::Vec2 a = edges[e], b = edges[(e + 1) % n];
        const int len = static_cast<int>(std::abs(a.x - b.x) + std::abs(a.y - b.y)) / cs();
        if (len == 0) return {};
        const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
        const int t = rng_.range(0, len + 1);
        P start{static_cast<int>(a.x) / cs() + dx * t, static_cast<int>(a.y) / cs() + dy * t};
        // The free side of a clockwise border lies to the right of its direction.
        int dirX = dy, dirY = -dx;

        std::vector<P> points{start};
        std::unordered_set<long long> visited{key(start)};
        const int maxRun = std::max(2, (mask_.gridWidth() + mask_.gridHeight()) / 3);
        const int maxSteps = 6 * (mask_.gridWidth() + mask_.gridHeight());
        int run = rng_.range(1, maxRun);
        for (int step = 0; step < maxSteps; ++step) {
            bool moved = false;
            for (int turn = 0; turn < 4 && !moved; ++turn) {
                if (turn > 0 || run == 0) {
                    // Turn left or right (never straight back); after two refusals try the other way round.
                    const bool left = rng_.range(0, 2) == 0;
                    const int nx = left ? -dirY : dirY, ny = left ? dirX : -dirX;
                    dirX = nx;
                    dirY = ny;
                    run = rng_.range(1, maxRun);
                }
                P cur = points.back();
                P next{cur.x + dirX, cur.y + dirY};
                if (visited.count(key(next)) || !segmentFree(cur, next)) continue;
                if (onBorder(next)) {
                    points.push_back(next);
                    std::vector<engine::Vec2> line;
                    for (P p : points) line.push_back(toVec(p));
                    return line;
                }
                points.push_back(next);
                visited.insert(key(next));
                --run;
                moved = true;
            }
            if (!moved) return {};
        }
        return {};
    }

    const MaskImage& mask_;
    engine::Random& rng_;
};

} // namespace plonk::testing
