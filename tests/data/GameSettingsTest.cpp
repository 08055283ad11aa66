// Build settings: which addresses are accepted, the settings file, and command-line overrides.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/GameSettings.h"
#include "engine/Log.h"

using namespace plonk;
using engine::LogCapture;
using engine::LogLevel;

// Exercises the checks that decide which setting values are accepted. The first test feeds
// addresses straight to the static check; the others go through set(), loadForRun() and loadText()
// on the process-wide shared() object. A refused value makes set() or loadText() return false and
// leaves a log line that starts with the source name passed in ("test", "file"), or with "--set"
// for overrides.
TEST(GameSettings, FetchAddressesMustBeHttpsOrLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://content.example/plonk/", true},
        {"HTTPS://content.example", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.4.5.6/", true},
        {"http://localhost:99/x", true},
        {"http://[::1]:80/", true},
        {"http://content.example/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"https://user@content.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"ftp://content.example/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://content example/", false},
        {"content.example", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(GameSettings::isAllowedFetchAddress(url), allowed) << url;
}

TEST(GameSettings, RefusedValuesKeepThePreviousOneWithAWarning) {
    data_test::DataTestEnvironment env;
    GameSettings& s = GameSettings::shared();
    LogCapture log;
    EXPECT_TRUE(s.set("contentServerUrl", "https://content.example/plonk", "test"));
    // The content address gains a closing slash, so a file name can follow it directly; the
    // statistics address below loses its slash.
    EXPECT_EQ(s.contentServerUrl, "https://content.example/plonk/");
    EXPECT_FALSE(s.set("contentServerUrl", "http://content.example/", "test"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "test: refused contentServerUrl \"http://content.example/\""));
    EXPECT_EQ(s.contentServerUrl, "https://content.example/plonk/");
    EXPECT_TRUE(s.set("statisticsServerUrl", "https://stats.example/", "test"));
    EXPECT_EQ(s.statisticsServerUrl, "https://stats.example");
    EXPECT_TRUE(s.set("storePageUrl", "market://details?id=x", "test"));
    EXPECT_FALSE(s.set("storePageUrl", "javascript:alert(1)", "test"));
    EXPECT_FALSE(s.set("twitterPageUrl", "http://social.example", "test"));
    EXPECT_TRUE(s.set("supportMail", "help@plonk.example", "test"));
    // In a mailto link, "?cc=" would add a second recipient.
    EXPECT_FALSE(s.set("supportMail", "help@plonk.example?cc=x@y.z", "test"));
    EXPECT_FALSE(s.set("downloadTimeoutMs", "0", "test"));
    EXPECT_FALSE(s.set("maxDownloadBytes", "lots", "test"));
    EXPECT_FALSE(s.set("noSuchKey", "1", "test"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "test: unknown setting \"noSuchKey\""));
    // Empty text is accepted and clears the address, unlike a refused value, which leaves the old
    // one standing.
    EXPECT_TRUE(s.set("contentServerUrl", "", "test"));
    EXPECT_TRUE(s.contentServerUrl.empty());
}

TEST(GameSettings, ShippedFileLoadsCleanAndOverridesWin) {
    data_test::DataTestEnvironment env;
    LogCapture log;
    GameSettings& s = GameSettings::shared();
    s.loadForRun({{"contentServerUrl", "http://127.0.0.1:9/"}, {"downloadTimeoutMs", "2500"}, {"supportMail", "not mail"}});
    EXPECT_EQ(s.contentServerUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(s.downloadTimeoutMs, 2500);
    // The desktop opens only https pages, so the shipped store page is one.
    EXPECT_EQ(s.storePageUrl, "https://plonkwise.example/");
    EXPECT_FALSE(s.supportMail.empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "--set: refused supportMail"));
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
    EXPECT_FALSE(log.containsText("No content server"));

    // One wrongly typed value makes the result false but does not stop the rest: maxDownloadBytes
    // still becomes 4096.
    EXPECT_FALSE(s.loadText(R"({"contentServerUrl": true, "_note": "comment", "maxDownloadBytes": 4096})", "file"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "file: \"contentServerUrl\" must be text or a whole number"));
    EXPECT_EQ(s.maxDownloadBytes, 4096u);
    // Valid JSON, but the top level has to be an object.
    EXPECT_FALSE(s.loadText("[]", "file"));
}
