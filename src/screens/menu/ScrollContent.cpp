/*
 * Fills a scrolling viewport with built rows and keeps their nodes so that they can be destroyed
 * together.
 */
#include "screens/menu/ScrollContent.h"

namespace plonk {

void ScrollContent::Populate(const RowTemplate& row, float rowHeight, int amount, float padding) {
    if (!viewport) return;
    viewport->rowHeight = rowHeight;
    viewport->spacing = padding;
    for (int i = 0; i < amount; ++i) {
        // Names go on from the rows already there, while the builder's index restarts at 0.
        engine::Node& n = viewport->addRow("row" + std::to_string(items.size()));
        row(n, i);
        items.push_back(&n);
    }
    viewport->layout();
}

void ScrollContent::Clear() {
    for (engine::Node* n : items) n->destroy();
    items.clear();
    if (viewport) viewport->layout();
}

} // namespace plonk
