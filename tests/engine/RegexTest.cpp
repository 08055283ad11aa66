/*
 * Checks named-group search at its edges: duplicate group names, empty matches, a pattern that
 * does not compile and a subject with a broken byte. Each test builds one pattern, runs findAll
 * over a short subject and compares the matches it returns.
 */
#include "engine/Regex.h"

#include <gtest/gtest.h>

using engine::Regex;

TEST(RegexTest, DuplicateNamesGiveWhicheverAlternativeMatched) {
    Regex re(R"((?<v>\d+)|\[(?<v>[a-z]+)\])", {.explicitCapture = true});
    ASSERT_TRUE(re.valid()) << re.error();
    auto matches = re.findAll("12 [ab] 7");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(*matches[0].group("v"), "12");
    EXPECT_EQ(*matches[1].group("v"), "ab");
    // Positions count bytes: "12 [" fills 0 to 3, so the letters start at 4.
    EXPECT_EQ(matches[1].groupPosition("v"), 4u);
    EXPECT_EQ(matches[1].text(), "[ab]");
    EXPECT_EQ(*matches[2].group("v"), "7");
    EXPECT_FALSE(matches[2].group("nope"));
}

TEST(RegexTest, EmptyMatchesAdvanceByWholeCharacters) {
    // Every position matches empty; the search moves over the two-byte letter as one character.
    Regex re("(?<e>)");
    auto matches = re.findAll("aé");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].position(), 0u);
    EXPECT_EQ(matches[1].position(), 1u);
    EXPECT_EQ(matches[2].position(), 3u);
}

TEST(RegexTest, InvalidPatternMatchesNothingAndSaysWhy) {
    Regex re("(?<x>unclosed");
    EXPECT_FALSE(re.valid());
    EXPECT_NE(re.error().find("offset"), std::string::npos);
    EXPECT_TRUE(re.findAll("unclosed").empty());
}

TEST(RegexTest, InvalidUtf8InTheSubjectDoesNotStopTheSearch) {
    Regex re("(?<w>[a-z]+)");
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the \xff escape.
    auto matches = re.findAll("ab\xff" "cd");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(*matches[1].group("w"), "cd");
}
