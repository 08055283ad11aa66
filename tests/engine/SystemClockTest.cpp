/*
 * Checks date and time text in both directions: a DateTimeFormat, chosen by culture name or from
 * the locale variables, writes a local time or an instant in seconds and must read its own text
 * back to the same value. Tables fix the exact text per culture, random rounds with fixed seeds
 * cover many dates repeatably, and a list of near misses must be refused. Tests that depend on the
 * process environment change it through a guard object that restores it at the end of its scope.
 */
#include "engine/SystemClock.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

using engine::DateTimeFormat;
using engine::LocalDateTime;

namespace {

// Sets environment variables for the scope of one test and puts the old values back.
class ScopedEnvironment {
public:
    // A null value removes the variable. Each name should be given once, since a repeat would save
    // the value set just before as the old one.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (auto [name, value] : values) {
            const char* old = std::getenv(name);
            // Copied into a string because the pointer from getenv can go stale after setenv. An
            // empty optional records a variable that was not set, which differs from one set to
            // "".
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        // TZ may be among the values, and localtime_r is not required to notice a change until
        // tzset has run.
        tzset();
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // Applies the restored TZ too, or later tests could go on in this one's zone.
        tzset();
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace

TEST(DateTimeFormat, FormatAndParseAreExactInverses) {
    struct Case {
        const char* culture;
        LocalDateTime local;
        const char* text;
    };
    // The rows vary field order, separators, padding and clock. On a twelve-hour clock, hours 0
    // and 12 are both written as 12, with AM and PM telling them apart, and 13 becomes 1 PM.
    const Case cases[] = {
        {"en-US", {2026, 12, 22, 20, 15, 0}, "12/22/2026 8:15:00 PM"},
        {"en-US", {2026, 12, 22, 0, 0, 0}, "12/22/2026 12:00:00 AM"},   // midnight
        {"en-US", {2026, 12, 22, 12, 0, 0}, "12/22/2026 12:00:00 PM"},  // noon
        {"en-US", {2027, 1, 5, 0, 59, 59}, "1/5/2027 12:59:59 AM"},
        {"en-US", {2027, 1, 5, 13, 0, 0}, "1/5/2027 1:00:00 PM"},
        {"en-US", {2027, 1, 5, 11, 59, 59}, "1/5/2027 11:59:59 AM"},
        {"en-US", {2028, 2, 29, 23, 59, 59}, "2/29/2028 11:59:59 PM"},
        {"en-GB", {2026, 1, 2, 0, 0, 0}, "02/01/2026 00:00:00"},
        {"de-DE", {2026, 12, 22, 12, 0, 0}, "22.12.2026 12:00:00"},
        {"ru", {2026, 3, 8, 9, 5, 7}, "08.03.2026 9:05:07"},
        {"ja-JP", {2026, 12, 22, 0, 5, 9}, "2026/12/22 0:05:09"},
        {"zh-TW", {2026, 7, 4, 18, 30, 0}, "2026/7/4 18:30:00"},
        {"id-ID", {2026, 12, 22, 20, 15, 0}, "22/12/2026 20.15.00"},
        {"ar", {2026, 12, 22, 0, 15, 0}, "22/12/2026 12:15:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        DateTimeFormat format = DateTimeFormat::forCulture(c.culture);
        EXPECT_EQ(format.format(c.local), c.text);
        std::optional<LocalDateTime> parsed = format.parse(c.text);
        // Stops here on a failed parse, before the empty optional is dereferenced.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.local);
    }
}

TEST(DateTimeFormat, EveryWrittenTextReadsBack) {
    engine::Random random(5);
    for (const char* culture : {"en-US", "en-AU", "de", "es", "sv", "ja", "th", "ar"}) {
        DateTimeFormat format = DateTimeFormat::forCulture(culture);
        for (int i = 0; i < 500; ++i) {
            // The upper bound of range is left out, so this gives years 1 to 9999 and months 1 to
            // 12.
            int year = random.range(1, 10000), month = random.range(1, 13);
            // February follows the Gregorian rule: 29 days in 2000 and 2028, 28 in 1900 and 2027.
            int lastDay = month == 2 ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28)
                                     : (month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31);
            // Values in braces are evaluated left to right, so the seed gives the same dates with
            // every compiler.
            LocalDateTime t{year, month, random.range(1, lastDay + 1), random.range(0, 24), random.range(0, 60),
                            random.range(0, 60)};
            std::string text = format.format(t);
            // An empty optional never equals a value, so a refused text fails here as well.
            ASSERT_EQ(format.parse(text), t) << culture << " " << text;
        }
    }
}

TEST(DateTimeFormat, TextThatWasNotWrittenByTheFormatReadsAsNone) {
    DateTimeFormat us = DateTimeFormat::forCulture("en-US");
    // Parsing accepts only the exact written form: no stray spaces, lower-case pm, padded hour or
    // two-digit year, no hour 0 or 13 beside PM, and no 29 February in 2027.
    for (const char* text : {
             "", "garbage", "12/22/2026", "12/22/2026 8:15:00", "12/22/2026 8:15:00 PM ", " 12/22/2026 8:15:00 PM",
             "12/22/2026 8:15:00 pm", "13/1/2026 1:00:00 PM", "0/1/2026 1:00:00 PM", "2/29/2027 1:00:00 PM",
             "4/31/2026 1:00:00 PM", "12/22/2026 0:15:00 PM", "12/22/2026 13:15:00 PM", "12/22/2026 8:60:00 PM",
             "12/22/2026 8:15:60 PM", "12/22/2026 08:15:00 PM", "012/22/2026 8:15:00 PM", "12/22/26 8:15:00 PM",
             "12/22/2026 8:5:00 PM", "22.12.2026 20:15:00", "12/22/2026\t8:15:00 PM"}) {
        EXPECT_FALSE(us.parse(text).has_value()) << '"' << text << '"';
    }
    DateTimeFormat de = DateTimeFormat::forCulture("de-DE");
    EXPECT_FALSE(de.parse("22.12.2026 24:00:00").has_value());
    EXPECT_FALSE(de.parse("12/22/2026 8:15:00 PM").has_value());
}

TEST(DateTimeFormat, CultureComesFromTheLocaleVariables) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* culture;
        const char* noonText;
    };
    // LC_ALL wins over LC_TIME and that over LANG, with an empty value passed over like an unset
    // one. Encoding and modifier are cut off, so sv_SE.UTF-8@euro becomes sv-SE; C, POSIX and
    // unknown names give en-US.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en-US", "12/22/2026 12:00:00 PM"},
        {nullptr, nullptr, "C.UTF-8", "en-US", "12/22/2026 12:00:00 PM"},
        {nullptr, nullptr, "POSIX", "en-US", "12/22/2026 12:00:00 PM"},
        {nullptr, nullptr, "de_AT.UTF-8", "de-AT", "22.12.2026 12:00:00"},
        {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", "en-GB", "22/12/2026 12:00:00"},
        {"ja_JP.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "ja-JP", "2026/12/22 12:00:00"},
        {"", "", "sv_SE.UTF-8@euro", "sv-SE", "2026-12-22 12:00:00"},
        {nullptr, nullptr, "xx_YY", "en-US", "12/22/2026 12:00:00 PM"},
    };
    for (const Case& c : cases) {
        // All three are set or removed for each row, so the locale of the machine running the test
        // has no influence.
        ScopedEnvironment env{{"LC_ALL", c.lcAll}, {"LC_TIME", c.lcTime}, {"LANG", c.lang}};
        DateTimeFormat format = DateTimeFormat::fromEnvironment();
        EXPECT_EQ(format.culture(), c.culture);
        EXPECT_EQ(format.format({2026, 12, 22, 12, 0, 0}), c.noonText) << c.culture;
    }
}

TEST(DateTimeFormat, InstantsGoThroughTheLocalTimeZone) {
    {
        // The zone is spelled out as a rule: summer time runs from the second Sunday of March to
        // the first Sunday of November.
        ScopedEnvironment env{{"TZ", "EST5EDT,M3.2.0,M11.1.0"}};
        DateTimeFormat us = DateTimeFormat::forCulture("en-US");
        // Instant 0 is midnight UTC on 1 January 1970, five hours ahead of this zone's winter
        // time.
        EXPECT_EQ(us.formatInstant(0), "12/31/1969 7:00:00 PM");
        // 2026-07-01 12:00:00 UTC is 8 in the morning in New York's summer time.
        EXPECT_EQ(us.formatInstant(1782907200), "7/1/2026 8:00:00 AM");
        EXPECT_EQ(us.parseInstant("7/1/2026 8:00:00 AM"), 1782907200);
        // A day apart on the wall across the change to summer time is 23 hours.
        int64_t before = *us.parseInstant("3/7/2026 12:00:00 PM");
        int64_t after = *us.parseInstant("3/8/2026 12:00:00 PM");
        EXPECT_EQ(after - before, 23 * 3600);
        EXPECT_FALSE(us.parseInstant("3/8/2026 12:00:00").has_value());
    }
    // A zone without summer time repeats no hour on the wall clock, so every instant has exactly
    // one text and can survive the round trip.
    ScopedEnvironment env{{"TZ", "UTC0"}};
    DateTimeFormat de = DateTimeFormat::forCulture("de");
    engine::Random random(11);
    for (int i = 0; i < 1000; ++i) {
        // Cast before multiplying so that the product is worked out in 64 bits.
        int64_t instant = static_cast<int64_t>(random.next()) * 4; // up to the 2500s
        EXPECT_EQ(de.parseInstant(de.formatInstant(instant)), instant);
    }
    int64_t now = engine::utcNowSeconds();
    // One second of slack, since the clock may tick between the two readings.
    EXPECT_LE(std::abs(now - static_cast<int64_t>(std::time(nullptr))), 1);
}
