/*
 * Turns per-cell flags into runs of zero flags, stepping eight bytes at a time where it can; reset
 * sizes the rows, which setRow then rebuilds one by one.
 */
#include "engine/CellRuns.h"

#include <cstring>

namespace engine {

void CellRuns::reset(int columns, int rows) {
    columns_ = columns;
    rows_.assign(static_cast<size_t>(rows), {});
    ++version_;
}

void CellRuns::setRow(int row, const uint8_t* flags) {
    std::vector<Run>& runs = rows_[static_cast<size_t>(row)];
    runs.clear();
    ++version_;
    const int n = columns_;
    auto word = [flags](int at) {
        uint64_t w;
        std::memcpy(&w, flags + at, 8);
        return w;
    };
    auto hasZero = [](uint64_t w) { return ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0; };
    int i = 0;
    while (i < n) {
        // Eight flags at a time across the long stretches of one kind.
        while (i + 8 <= n && !hasZero(word(i))) i += 8;
        while (i < n && flags[i] != 0) ++i;
        if (i >= n) break;
        const int start = i;
        while (i + 8 <= n && word(i) == 0) i += 8;
        while (i < n && flags[i] == 0) ++i;
        // Flags 1,0,0,1,0 give {1,2} and {4,1}; a row with no zero flag keeps an empty list.
        runs.push_back({start, i - start});
    }
}

} // namespace engine
