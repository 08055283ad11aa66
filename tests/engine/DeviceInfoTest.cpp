#include "engine/DeviceInfo.h"

#include "engine/Log.h"
#include "engine/OpenUrl.h"
#include "engine/Preferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

using engine::DeviceInfo;
using engine::Preferences;
using testing_support::TempDir;

TEST(DeviceInfo, UniqueIdIsMadeOnceAndKept) {
    TempDir dir;
    std::string first;
    {
        Preferences prefs(dir.file("a.sqlite3"));
        first = DeviceInfo::collect(prefs).uniqueId;
        EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
        EXPECT_EQ(DeviceInfo::collect(prefs).uniqueId, first);
    }
    Preferences reopened(dir.file("a.sqlite3"));
    EXPECT_EQ(reopened.getString(engine::DEVICE_ID_KEY), first);
    EXPECT_EQ(DeviceInfo::collect(reopened).uniqueId, first);

    Preferences other(dir.file("b.sqlite3"));
    EXPECT_NE(DeviceInfo::collect(other).uniqueId, first);

    // A damaged value is replaced rather than sent on.
    other.setString(engine::DEVICE_ID_KEY, "not an id");
    EXPECT_TRUE(std::regex_match(DeviceInfo::collect(other).uniqueId, std::regex("[0-9a-f]{32}")));
}

TEST(DeviceInfo, DescribesThisDevice) {
    TempDir dir;
    Preferences prefs(dir.file("p.sqlite3"));
    setenv("LANG", "ko_KR.UTF-8", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    DeviceInfo info = DeviceInfo::collect(prefs);
    EXPECT_EQ(info.language, "ko");
    EXPECT_EQ(info.country, "KR");
    EXPECT_EQ(info.operatingSystem.rfind("Linux ", 0), 0u) << info.operatingSystem;
    EXPECT_FALSE(info.model.empty());
    EXPECT_TRUE(std::regex_match(info.localIpAddress, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << info.localIpAddress;
    EXPECT_EQ(info.appVersion, engine::APP_VERSION);

    unsetenv("LANG");
    EXPECT_EQ(DeviceInfo::collect(prefs).language, "en");
}

// Only refusals are exercised: an accepted address would start the desktop's browser.
TEST(OpenUrl, OnlyWebAndMailAddressesAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/plonkwise", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Plonkwise%20bug", true},
        {"https://", false},
        {"https:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"/usr/bin/xterm", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(engine::isOpenableUrl(url), accepted) << url;

    engine::LogCapture log;
    EXPECT_FALSE(engine::openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Refused to open the address file:///etc/passwd"));
}
