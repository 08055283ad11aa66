/*
 * Checks the translation table parser on literal text, from one line split into cells, through the
 * dictionary of language, key and text, to the raw grid. The cases fix how quotes, empty cells,
 * short or long rows and line ends are read.
 */
#include "localisation/CSVParser.h"

#include <gtest/gtest.h>

using plonk::CSVParser;
using Cells = std::vector<std::string>;

TEST(CSVParserTest, SplitCsvLine) {
    struct Case {
        const char* line;
        Cells cells;
    };
    const Case cases[] = {
        {"msg,Hello,Bonjour", {"msg", "Hello", "Bonjour"}},
        {R"(msg,"Hello, world",Bonjour)", {"msg", "Hello, world", "Bonjour"}},
        {"msg,,Bonjour", {"msg", "", "Bonjour"}},
        {"msg,,,x", {"msg", "", "", "x"}},
        // The comma after the last cell is consumed with it: no empty cell follows.
        {"msg,Hello,", {"msg", "Hello"}},
        {R"(q,"She said ""hi""",x)", {"q", R"(She said "hi")", "x"}},
        // A quote inside plain text is kept; an unclosed quote makes a plain cell.
        {R"(q,5" screen,"open)", {"q", R"(5" screen)", R"("open)"}},
        {"ar,مرحبا,Привет", {"ar", "مرحبا", "Привет"}},
        {"", {}},
        {"key", {"key"}},
        {"k,,,,,\r", {"k", "", "", "", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParser::SplitCsvLine(c.line), c.cells) << c.line;
}

TEST(CSVParserTest, DictionaryByLanguage) {
    const char* table =
        "KEY,en,fr\n"
        "msg,\"Hello, world\",Bonjour\n"
        "\n"
        "empty,,Vide\n"
        "lonely\n"
        "short,Only English\n"
        "long,a,b,c,d\n";
    auto dict = CSVParser::getLocalisationDictionary(table);
    EXPECT_EQ(CSVParser::getLanguages(table), (Cells{"en", "fr"}));
    // Two languages although one row has four cells: extra cells create no language. The size is
    // checked first because indexing with [] can add entries.
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict["en"]["msg"], "Hello, world");
    EXPECT_EQ(dict["fr"]["msg"], "Bonjour");
    EXPECT_EQ(dict["en"].count("empty"), 1u);
    EXPECT_EQ(dict["en"]["empty"], "");
    EXPECT_EQ(dict["fr"]["empty"], "Vide");
    // A row fills just the columns it reaches. "lonely" has no cells and gets no entry, while
    // "empty" has an empty cell and is present with an empty text.
    EXPECT_EQ(dict["en"].count("lonely"), 0u);
    EXPECT_EQ(dict["fr"].count("short"), 0u);
    // Cells past the header's columns have no language to go to.
    EXPECT_EQ(dict["fr"]["long"], "b");
}

TEST(CSVParserTest, CrLfLineEndsReadLikeLf) {
    auto dict = CSVParser::getLocalisationDictionary("KEY,en,fr\r\nmsg,Hi,Salut\r\n");
    EXPECT_EQ(dict["fr"]["msg"], "Salut");
    // A carriage return left on the header would name the last language "fr\r", and the lookup
    // above would then add "fr" as a third.
    EXPECT_EQ(dict.size(), 2u);
}

TEST(CSVParserTest, GridIsColumnThenRowWithSpares) {
    auto grid = CSVParser::SplitCsvGrid("a,b,c\nd");
    // The widest row has three cells and there are two rows; one spare is added each way, giving 4
    // columns of 3 rows.
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[2][0], "c");
    EXPECT_EQ(grid[0][1], "d");
    EXPECT_EQ(grid[1][1], "");
}
