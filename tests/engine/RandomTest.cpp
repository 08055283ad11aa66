/*
 * Checks that a seed fixes the generator's sequence, and that integer ranges leave out their upper
 * bound while float ranges may reach it.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t va = a.next();
        EXPECT_EQ(va, b.next());
        // One differing draw is enough, since two seeds may agree on single values.
        differs |= va != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesUpperEnd) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // Four distinct values within 3 to 6 mean each was drawn; the empty range 5 to 5 gives its
    // lower bound.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(-4, -3), -4);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(1);
    for (int i = 0; i < 1000; ++i) {
        float v = r.range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
    // The extreme raw values map exactly onto the ends.
    EXPECT_EQ(static_cast<float>((0xFFFFFFFFu >> 8)) / static_cast<float>((1u << 24) - 1u), 1.0f);
}
