#include "localisation/CSVParser.h"

#include <algorithm>

#include "engine/Regex.h"

namespace plonk {
namespace {

// One cell and the comma after it: an empty cell (a zero-width look at one separator), a quoted
// cell, or plain text. Only the groups named x capture, so each match yields its cell as x. The
// look-ahead checks a single character: looking at a whole run of separators from every empty
// cell in it made a long run of commas cost its length squared.
constexpr const char* CELL_PATTERN = R"re((((?<x>(?=[,\r\n]))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?))re";

const engine::Regex& cellPattern() {
    static const engine::Regex pattern(CELL_PATTERN, {.explicitCapture = true});
    return pattern;
}

std::string unquote(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out.push_back(s[i]);
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return out;
}

std::vector<std::string_view> splitRows(std::string_view text) {
    std::vector<std::string_view> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        rows.push_back(row);
        start = end + 1;
    }
    return rows;
}

} // namespace

std::vector<std::string> CSVParser::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    for (const engine::RegexMatch& m : cellPattern().findAll(line)) {
        auto cell = m.group("x");
        if (!cell) continue;
        // A quoted cell's value starts just inside the opening quote.
        bool quoted = !m.text().empty() && m.text().front() == '"' && m.groupPosition("x") == m.position() + 1;
        cells.push_back(quoted ? unquote(*cell) : std::string(*cell));
    }
    return cells;
}

std::vector<std::string> CSVParser::getLanguages(std::string_view csvText) {
    std::vector<std::string> header = SplitCsvLine(splitRows(csvText).front());
    if (header.empty()) return {};
    return {header.begin() + 1, header.end()};
}

LocalisationDictionary CSVParser::getLocalisationDictionary(std::string_view csvText) {
    LocalisationDictionary dict;
    std::vector<std::string_view> rows = splitRows(csvText);
    std::vector<std::string> languages = getLanguages(csvText);
    for (const std::string& language : languages) dict[language];
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells = SplitCsvLine(rows[r]);
        if (cells.size() < 2) continue;
        size_t columns = std::min(cells.size() - 1, languages.size());
        for (size_t j = 0; j < columns; ++j) dict[languages[j]][cells[0]] = cells[j + 1];
    }
    return dict;
}

std::vector<std::vector<std::string>> CSVParser::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::string_view> rows = splitRows(csvText);
    std::vector<std::vector<std::string>> cells;
    size_t width = 0;
    for (std::string_view row : rows) {
        cells.push_back(SplitCsvLine(row));
        width = std::max(width, cells.back().size());
    }
    std::vector<std::vector<std::string>> grid(width + 1, std::vector<std::string>(rows.size() + 1));
    for (size_t y = 0; y < cells.size(); ++y)
        for (size_t x = 0; x < cells[y].size(); ++x) grid[x][y] = cells[y][x];
    return grid;
}

} // namespace plonk
