// The level cache: moving on through levels, episodes and tiers, and what survives a restart.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/LevelLoadingInfoCache.h"

using namespace plonk;
using Cache = LevelLoadingInfoCache;

// Drives the level cache through the next level, the next tier, a first load and a save followed
// by a reopened file. The cache is made of static members shared by the whole process, so the
// tests set the fields they depend on after creating their environment. Preferences are reached
// through a pointer that can be swapped, which is how the last test imitates a restart.
TEST(LevelLoadingInfoCache, NextLevelCrossesIntoTheNextEpisode) {
    data_test::DataTestEnvironment env;
    Cache::episodeIndexToLoad = 2;
    Cache::currentLevelIndex = 8;
    Cache::currentEpisodeLevelAmount = 10;
    Cache::cachedScore = 4200;
    Cache::cachedLivesAmount = 1;
    // Index 8 moves to 9, the last of ten levels, so the episode and the score stay.
    Cache::setNextLevel();
    EXPECT_EQ(Cache::currentLevelIndex, 9);
    EXPECT_EQ(Cache::cachedScore, 4200);
    // Index 9 has no successor among ten levels: the episode goes from 2 to 3, the index returns
    // to 0 and the score is cleared, while the single life is carried over.
    Cache::setNextLevel();
    EXPECT_EQ(Cache::episodeIndexToLoad, 3);
    EXPECT_EQ(Cache::currentLevelIndex, 0);
    EXPECT_EQ(Cache::cachedScore, 0);
    EXPECT_EQ(Cache::cachedLivesAmount, 1);
}

TEST(LevelLoadingInfoCache, RestartFromNextTier) {
    data_test::DataTestEnvironment env;
    Cache::currentTier = TierLevel::Tier1;
    Cache::episodeIndexToLoad = 6;
    Cache::currentLevelIndex = 4;
    Cache::cachedScore = 900;
    Cache::cachedLivesAmount = 1;
    // A new tier starts at episode 1, not 0, and refills the lives to 3, which moving to the next
    // episode does not do.
    Cache::restartFromNextTier();
    EXPECT_EQ(Cache::currentTier, TierLevel::Tier2);
    EXPECT_EQ(Cache::episodeIndexToLoad, 1);
    EXPECT_EQ(Cache::currentLevelIndex, 0);
    EXPECT_EQ(Cache::cachedScore, 0);
    EXPECT_EQ(Cache::cachedLivesAmount, 3);
    Cache::currentTier = TierLevel::Tier3;
    Cache::restartFromNextTier();
    EXPECT_EQ(Cache::currentTier, TierLevel::Tier3);
}

TEST(LevelLoadingInfoCache, LoadOnAFreshStore) {
    data_test::DataTestEnvironment env;
    Cache::load();
    EXPECT_EQ(Cache::episodeIndexToLoad, 0);
    EXPECT_EQ(Cache::currentLevelIndex, 0);
    EXPECT_EQ(Cache::currentTier, TierLevel::Regular);
    EXPECT_EQ(Cache::cachedScore, 0);
    EXPECT_EQ(Cache::cachedLivesAmount, 3);
    // The -1 default tells a stored 0 from a missing key: after load() the store holds the
    // starting score and lives, but still no episode index.
    EXPECT_EQ(env.store().getInt("cachedScore", -1), 0);
    EXPECT_EQ(env.store().getInt("cachedLivesAmount", -1), 3);
    EXPECT_FALSE(env.store().hasKey("episodeIndex"));
    EXPECT_FLOAT_EQ(Cache::musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Cache::sfxVolume(), 0.5f);
    EXPECT_FALSE(Cache::quitOnContinueDialog());
}

TEST(LevelLoadingInfoCache, SaveSurvivesARestart) {
    data_test::DataTestEnvironment env;
    Cache::episodeIndexToLoad = 4;
    Cache::currentLevelIndex = 7;
    Cache::cachedScore = 12345;
    Cache::cachedLivesAmount = 2;
    Cache::currentTier = TierLevel::Tier2;
    Cache::save();
    // These two setters run after save(), so they have to store their values themselves.
    Cache::setMusicVolume(0.25f);
    Cache::setQuitOnContinueDialog(true);
    EXPECT_EQ(env.store().getInt("quitOnContinueDialog"), 1);
    // The second Preferences object reads the file, so pending changes must reach it first.
    env.store().flush();
    {
        // A second process opens the same file.
        engine::Preferences reopened(env.storePath());
        // Clears the static fields, so that the values checked below can come only from the file.
        Cache::resetToInitialValues();
        Cache::setPreferences(&reopened);
        Cache::load();
        EXPECT_EQ(Cache::episodeIndexToLoad, 4);
        EXPECT_EQ(Cache::currentLevelIndex, 7);
        EXPECT_EQ(Cache::cachedScore, 12345);
        EXPECT_EQ(Cache::cachedLivesAmount, 2);
        EXPECT_EQ(Cache::currentTier, TierLevel::Tier2);
        EXPECT_EQ(reopened.getInt("currentTier"), 2);
        EXPECT_FLOAT_EQ(Cache::musicVolume(), 0.25f);
        EXPECT_TRUE(Cache::quitOnContinueDialog());
        // 9 matches no tier, and load() falls back to Regular instead of keeping the number.
        reopened.setInt("currentTier", 9);
        Cache::load();
        EXPECT_EQ(Cache::currentTier, TierLevel::Regular);
        // `reopened` is destroyed at the end of this block, so the cache must stop pointing at it.
        Cache::setPreferences(&env.store());
    }
}
