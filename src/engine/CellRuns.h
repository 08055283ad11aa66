// The cells of a grid to fill, kept row by row as runs, so a frame that fills them does not look
// at the cells it leaves alone (see Renderer::fillCells).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class CellRuns {
public:
    struct Run {
        int start = 0;
        int length = 0;
    };

    /// A grid of `columns` x `rows` cells, none to fill.
    void reset(int columns, int rows);
    /// Row `row` (0 at the top) from one flag per cell: a cell is filled where its flag is 0.
    void setRow(int row, const uint8_t* flags);

    int columns() const { return columns_; }
    int rows() const { return static_cast<int>(rows_.size()); }
    const std::vector<Run>& row(int row) const { return rows_[static_cast<size_t>(row)]; }
    /// Changes with every reset and every row set (a drawing's signature takes it).
    uint64_t version() const { return version_; }

private:
    int columns_ = 0;
    std::vector<std::vector<Run>> rows_;
    uint64_t version_ = 0;
};

} // namespace engine
