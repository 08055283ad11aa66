// A vertical list of rows built by one row builder, in a scrolling viewport: the list container
// of the menus' longer screens.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace plonk {

class ScrollContent : public engine::Component {
public:
    /// Builds row `index` under `row`, which is centred in the list.
    using RowTemplate = std::function<void(engine::Node& row, int index)>;

    /// The viewport that scrolls and clips the rows.
    engine::ScrollList* viewport = nullptr;
    std::vector<engine::Node*> items;

    /// Creates `amount` rows `rowHeight` high, `padding` apart and from the top; the content is
    /// padding + amount x (rowHeight + padding) high.
    void Populate(const RowTemplate& row, float rowHeight, int amount, float padding = 16.0f);
    void Clear();
    float contentHeight() const { return viewport ? viewport->contentHeight() : 0.0f; }
};

} // namespace plonk
