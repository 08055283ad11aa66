/*
 * Draws a closed outline as strips into a texture with a margin around the field. setEdgeLines
 * shifts the points into texture coordinates and hands each edge to drawStrip, which asks covers
 * whether it is needed and records it with add. A recorded stretch must really be in the texture,
 * so Clear empties both together.
 */
#include "playfield/EdgeController.h"

#include "playfield/BitmapDrawingExtensions.h"

namespace plonk {

using engine::IntRect;
using engine::Vec2;

void EdgeController::setup(int fieldWidth, int fieldHeight, int gameAreaThreshold) {
    threshold_ = gameAreaThreshold;
    width_ = fieldWidth + 2 * thickness;
    height_ = fieldHeight + 2 * thickness;
    // The half is a whole number: a field 705 wide with thickness 10 gives 725 and an anchor of
    // -362.
    anchoredPosition_ = {static_cast<float>(-(width_ / 2)), static_cast<float>(-(height_ / 2))};
    // A texture of the same size is kept (Clear empties it): a fresh one is new memory to fault in.
    if (texture_.width() != width_ || texture_.height() != height_) texture_ = engine::PixelBuffer(width_, height_);
    Clear();
}

void EdgeController::Clear() {
    texture_.fill({0, 0, 0, 0});
    drawnHorizontal_.clear();
    drawnVertical_.clear();
}

bool EdgeController::covers(const IntervalSet& set, int start, int end) {
    // Stored intervals never touch, so the last one beginning at or before start is the only one
    // that can contain the range.
    auto it = set.upper_bound(start);
    if (it == set.begin()) return false;
    --it;
    return it->first <= start && it->second >= end;
}

void EdgeController::add(IntervalSet& set, int start, int end) {
    // Adding [50, 80) to [0, 50) and [80, 100) joins the left one because its end equals start,
    // then the loop absorbs the right one, leaving [0, 100).
    auto it = set.upper_bound(start);
    if (it != set.begin() && std::prev(it)->second >= start) {
        --it;
        start = it->first;
        end = std::max(end, it->second);
        it = set.erase(it);
    }
    while (it != set.end() && it->first <= end) {
        end = std::max(end, it->second);
        it = set.erase(it);
    }
    set.emplace(start, end);
}

void EdgeController::drawStrip(Vec2 start, Vec2 end) {
    const IntRect r = BitmapDrawingExtensions::thickLineRect(start, end, thickness);
    if (r.empty()) return;
    const bool horizontal = start.y == end.y;
    IntervalSet& set = horizontal ? drawnHorizontal_[r.y] : drawnVertical_[r.x];
    const int lo = horizontal ? r.x : r.y;
    const int hi = horizontal ? r.x + r.w : r.y + r.h;
    if (covers(set, lo, hi)) return;
    BitmapDrawingExtensions::DrawThickLine(texture_, start, end, thickness, color);
    add(set, lo, hi);
}

void EdgeController::setEdgeLines(std::span<const Vec2> edges) {
    if (edges.empty()) return;
    if (color != drawnColour_ || thickness != drawnThickness_) {
        // Strips of another colour or width say nothing about what this draw would change.
        drawnHorizontal_.clear();
        drawnVertical_.clear();
        drawnColour_ = color;
        drawnThickness_ = thickness;
    }
    const Vec2 o{static_cast<float>(thickness), static_cast<float>(thickness)};
    for (size_t i = 0; i + 1 < edges.size(); ++i) drawStrip(edges[i] + o, edges[i + 1] + o);
    // Closes the outline from the last point back to the first.
    drawStrip(edges.back() + o, edges.front() + o);
}

} // namespace plonk
