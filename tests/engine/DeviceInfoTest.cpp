/*
 * Checks what the program reports about the device and which addresses it agrees to open. The
 * device id lives in a Preferences file, so the tests give each store its own file in a temporary
 * directory and reopen it to see what was kept. Language and country come from environment
 * variables, which belong to the whole process and have to be set before collect() is called. The
 * address checks go through a predicate, and the opening call itself is made only with an address
 * it refuses.
 */
#include "engine/DeviceInfo.h"

#include "engine/Log.h"
#include "engine/OpenUrl.h"
#include "engine/Preferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using engine::DeviceInfo;
using engine::Preferences;
using testing_support::TempDir;

namespace {

// An id is exactly 32 lower-case hex digits; capitals, dashes or an empty string fail.
bool isHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool isDottedQuad(const std::string& text) {
    int parts[4];
    char end = 0;
    return std::sscanf(text.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &end) == 4;
}

} // namespace

// The inner block closes the first store before its file is opened again, so the id has to come
// from disk.
TEST(DeviceInfo, UniqueIdIsMadeOnceAndKept) {
    TempDir dir;
    std::string first;
    {
        Preferences prefs(dir.file("a.sqlite3"));
        first = DeviceInfo::collect(prefs).uniqueId;
        EXPECT_TRUE(isHexId(first)) << first;
        EXPECT_EQ(DeviceInfo::collect(prefs).uniqueId, first);
    }
    Preferences reopened(dir.file("a.sqlite3"));
    // Read before collect() runs on the reopened store, which could otherwise write a new id and
    // hide that none had been saved.
    EXPECT_EQ(reopened.getString(engine::DEVICE_ID_KEY), first);
    EXPECT_EQ(DeviceInfo::collect(reopened).uniqueId, first);

    Preferences other(dir.file("b.sqlite3"));
    // A second store gets another id, so the id belongs to the preferences file and is not worked
    // out from the machine.
    EXPECT_NE(DeviceInfo::collect(other).uniqueId, first);

    // A damaged value is replaced rather than sent on.
    other.setString(engine::DEVICE_ID_KEY, "not an id");
    EXPECT_TRUE(isHexId(DeviceInfo::collect(other).uniqueId));
}

TEST(DeviceInfo, DescribesThisDevice) {
    TempDir dir;
    Preferences prefs(dir.file("p.sqlite3"));
    const char* oldLang = std::getenv("LANG");
    // Copied into a string because the pointer from getenv() may no longer be valid once setenv()
    // has changed the variable.
    std::string savedLang = oldLang ? oldLang : "";
    setenv("LANG", "ko_KR.UTF-8", 1);
    // These variables take precedence over LANG in the usual locale lookup, so a value left in the
    // environment could mask the one set above.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    DeviceInfo info = DeviceInfo::collect(prefs);
    EXPECT_EQ(info.language, "ko");
    EXPECT_EQ(info.country, "KR");
    // rfind with position 0 only tries the start of the string, which makes this a "starts with"
    // test.
    EXPECT_EQ(info.operatingSystem.rfind("Linux ", 0), 0u) << info.operatingSystem;
    EXPECT_FALSE(info.model.empty());
    EXPECT_TRUE(isDottedQuad(info.localIpAddress)) << info.localIpAddress;
    EXPECT_EQ(info.appVersion, engine::APP_VERSION);

    unsetenv("LANG");
    // With no locale variable left, the language falls back to "en".
    EXPECT_EQ(DeviceInfo::collect(prefs).language, "en");
    if (oldLang) setenv("LANG", savedLang.c_str(), 1);
}

// Only refusals are exercised: an accepted address would start the desktop's browser.
TEST(OpenUrl, OnlySecureWebAndMailAddressesAreAccepted) {
    // The scheme is matched without regard to case, and https needs both slashes and something
    // after them. A space or a line break anywhere refuses the address, even when its beginning is
    // fine.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/plonkwise", true},
        {"HTTPS://example.com", true},
        {"http://example.com", false},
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
