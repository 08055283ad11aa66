// The game's log: three levels, written to stderr and to a file, with sinks that tests can read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information = 0, Warning = 1, Error = 2 };

const char* logLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
};

/// Process-wide log. Every line goes to stderr (unless silenced), to the log file when one is open,
/// and to every registered sink in the order added.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    /// Opens (appends to) a log file; false when it cannot be opened, the log goes on without it.
    static bool openFile(const std::string& path);
    static void closeFile();
    static void setStderrEnabled(bool enabled);
    /// Lines below this level are dropped from stderr only; files and sinks get every line.
    static void setStderrLevel(LogLevel level);

    static int addSink(Sink sink);
    static void removeSink(int id);
};

/// Collects log lines for the lifetime of the object; tests assert on what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    bool contains(LogLevel level, std::string_view text) const;
    bool containsText(std::string_view text) const;
    void clear() { records_.clear(); }

private:
    int sinkId_;
    std::vector<LogRecord> records_;
};

} // namespace engine
