// Splitting of the game's CSV tables: the translation table (a key column, then one column per
// language) and, through SplitCsvLine, the achievements table.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plonk {

/// Texts of one language by key.
using LanguageStrings = std::unordered_map<std::string, std::string>;
/// Language code to that language's texts.
using LocalisationDictionary = std::map<std::string, LanguageStrings>;

class CSVParser {
public:
    /// The cells of one row. A cell is empty (a comma or line end follows at once), quoted (may hold
    /// commas; a doubled quote inside stands for one quote) or plain text up to the next comma; the
    /// comma after a cell is consumed, so a row ending in a comma has no empty last cell.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    /// The language codes of the header row (its cells after the first), in column order.
    static std::vector<std::string> getLanguages(std::string_view csvText);

    /// Language code to (key to text). Rows are separated by "\n" (a "\r" before it is dropped);
    /// rows with fewer than two cells are skipped; cells beyond the header's columns are ignored.
    static LocalisationDictionary getLocalisationDictionary(std::string_view csvText);

    /// Every cell, indexed [column][row], with one spare column and one spare row left empty.
    static std::vector<std::vector<std::string>> SplitCsvGrid(std::string_view csvText);
};

} // namespace plonk
