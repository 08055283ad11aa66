// Keys, d-pad, stick and pushed swipes all become the same direction commands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/NumberFormat.h"

using namespace engine;
using D = DirectionCommand;

TEST(Directions, KeysAndPadButtonsMapToTheSameCommands) {
    struct Case {
        const char* key;
        std::optional<D> expected;
    } cases[] = {
        {"up", D::Up}, {"w", D::Up}, {"pad_dpup", D::Up},
        {"down", D::Down}, {"s", D::Down}, {"pad_dpdown", D::Down},
        {"left", D::Left}, {"a", D::Left}, {"pad_dpleft", D::Left},
        {"right", D::Right}, {"d", D::Right}, {"pad_dpright", D::Right},
        {"space", D::Stop}, {"pad_a", D::Stop},
        {"back", std::nullopt}, {"return", std::nullopt}, {"pad_b", std::nullopt}, {"q", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(directionForKey(c.key), c.expected) << c.key;
}

TEST(Directions, InputCollectsOneStreamPerFrame) {
    Input in;
    in.keyDown("left");
    in.pushDirection(D::Up); // a swipe
    in.keyDown("return");
    in.keyDown("pad_a");
    EXPECT_EQ(in.directionCommands(), (std::vector<D>{D::Left, D::Up, D::Stop}));
    EXPECT_EQ(in.deviceDirections(), (std::vector<D>{D::Left, D::Stop})) << "the swipe is not a device's";
    EXPECT_TRUE(in.activatePressed());
    in.keyUp("left");
    in.beginFrame();
    EXPECT_TRUE(in.directionCommands().empty());
    EXPECT_FALSE(in.activatePressed());
    for (const char* key : {"return", "space", "pad_a"}) EXPECT_TRUE(isActivateKey(key)) << key;
    for (const char* key : {"back", "pad_b", "up", "e"}) EXPECT_FALSE(isActivateKey(key)) << key;
}

TEST(Directions, StickGivesOneCommandPerCrossingWithHysteresis) {
    StickDirections s;
    struct Step {
        float x, y;
        std::optional<D> expected;
    } steps[] = {
        {0.3f, 0.0f, std::nullopt},  // inside the dead zone
        {0.6f, 0.1f, D::Right},      // crosses in
        {0.9f, 0.0f, std::nullopt},  // still right
        {0.4f, 0.0f, std::nullopt},  // below entry but above release: held
        {0.6f, 0.0f, std::nullopt},  // so no repeat on coming back
        {0.2f, 0.0f, std::nullopt},  // released
        {0.55f, 0.0f, D::Right},     // a new crossing
        {0.5f, -0.8f, D::Up},        // swung straight into up (y negative is up)
        {-0.1f, 0.7f, D::Down},
        {-0.7f, 0.1f, D::Left},
    };
    for (const Step& st : steps) EXPECT_EQ(s.update(st.x, st.y), st.expected) << st.x << "," << st.y;
}

TEST(NumberFormat, GroupsDigitsByLocale) {
    struct Case {
        long long value;
        const char* locale;
        const char* expected;
    } cases[] = {
        {1234567, "en", "1,234,567"},
        {1234567, "de", "1.234.567"},
        {1234567, "fr", "1\u202F234\u202F567"},
        {1234567, "de_DE.UTF-8", "1.234.567"},
        {1234567, "pt-BR", "1.234.567"},
        {1234567, "ru_RU", "1\u00A0234\u00A0567"},
        {1234567, "de-CH", "1\u2019234\u2019567"},
        {1234567, "hi", "12,34,567"},
        {123, "de", "123"},
        {1000, "en", "1,000"},
        {0, "en", "0"},
        {-1234, "en", "-1,234"},
        {-9223372036854775807LL - 1, "en", "-9,223,372,036,854,775,808"},
        {123456, "", "123,456"},
        {123456, "xx", "123,456"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumberN0(c.value, c.locale), c.expected) << c.value << " " << c.locale;
}

TEST(NumberFormat, DeviceLocaleFromTheEnvironment) {
    auto keep = [](const char* name) { const char* v = getenv(name); return v ? std::optional<std::string>(v) : std::nullopt; };
    auto all = keep("LC_ALL"), numeric = keep("LC_NUMERIC"), lang = keep("LANG");
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(formatNumberN0(1234567), "1.234.567");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(deviceNumberLocale(), "en") << "LC_ALL wins, and C means English grouping";
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    restore("LC_ALL", all);
    restore("LC_NUMERIC", numeric);
    restore("LANG", lang);
}
