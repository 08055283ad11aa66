// Wall-clock time, and local dates as text in the device's culture format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Seconds since 1970-01-01 00:00:00 UTC, truncated toward zero.
int64_t utcNowSeconds();

/// The time source that services are given, so tests can set the date.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t utcNowSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t utcNowSeconds() const override { return engine::utcNowSeconds(); }
    static SystemClock& shared();
};

/// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcSeconds = 0) : now_(utcSeconds) {}
    int64_t utcNowSeconds() const override { return now_; }
    void set(int64_t utcSeconds) { now_ = utcSeconds; }
    void advance(int64_t seconds) { now_ += seconds; }

private:
    int64_t now_;
};

/// A calendar date and time of day as a clock on the wall shows it, without a time zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

/// The device's local date and time at a UTC instant (time zone from TZ or the system).
LocalDateTime toLocalDateTime(int64_t utcSeconds);
/// The UTC instant that local date and time names. A time skipped when clocks go forward counts
/// as the time after the jump; in the hour repeated when they go back it is one of the two.
int64_t toUtcSeconds(const LocalDateTime& local);

/// Writes and reads local dates and times in one culture's short pattern, e.g. "M/d/yyyy h:mm:ss tt"
/// for en-US ("12/22/2026 8:15:00 PM"). parse accepts exactly the texts that format writes (no
/// zero padding where the pattern has none, "AM"/"PM" in capitals), so a stored date always reads
/// back as written, and anything else reads as none.
///
/// Pattern letters: d dd (day), M MM (month), yyyy (year), H HH (hour 0-23), h hh (hour 1-12),
/// mm, ss, tt (AM or PM); every other character stands for itself.
class DateTimeFormat {
public:
    /// A culture name such as "de-DE", "de_DE.UTF-8" or "ja"; an unknown culture gets en-US's pattern.
    static DateTimeFormat forCulture(std::string_view culture);
    /// The device's culture: the first set of LC_ALL, LC_TIME and LANG; "C" and "POSIX" are en-US.
    static DateTimeFormat fromEnvironment();
    /// fromEnvironment(), read once for the run.
    static const DateTimeFormat& device();

    const std::string& culture() const { return culture_; }
    const std::string& pattern() const { return pattern_; }

    std::string format(const LocalDateTime& local) const;
    std::optional<LocalDateTime> parse(std::string_view text) const;

    /// The local date and time of a UTC instant, as text.
    std::string formatInstant(int64_t utcSeconds) const { return format(toLocalDateTime(utcSeconds)); }
    /// The UTC instant of a text written by formatInstant; none when it does not parse.
    std::optional<int64_t> parseInstant(std::string_view text) const;

private:
    enum class Field { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Designator };
    struct Token {
        Field field;
        bool padded;         ///< two digits always (dd, MM, HH, hh, mm, ss)
        std::string literal; ///< for Field::Literal
    };

    DateTimeFormat(std::string culture, std::string pattern);

    std::string culture_;
    std::string pattern_;
    std::vector<Token> tokens_;
};

} // namespace engine
