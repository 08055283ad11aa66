/*
 * Sends each message to stderr, an optional file and a list of callbacks, all from one state
 * object shared by the static methods. The level threshold and the on/off switch apply to stderr
 * alone. LogCapture plugs into the same path: its constructor registers a callback that stores
 * records, and its destructor takes it out by id.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    FILE* file = nullptr;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Information;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::info(std::string_view message) { write(LogLevel::Information, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // A string_view need not end in a NUL, so the length is passed as the precision of %.*s.
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
        // Flushed after each line, so lines already written survive a crash of the game.
        std::fflush(s.file);
    }
    if (s.sinks.empty()) return;
    LogRecord record{level, std::string(message)};
    // A sink may remove itself while it runs, so walk a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(record);
}

bool Log::openFile(const std::string& path) {
    // The old file goes first, so after a failed open there is no file at all and write() skips
    // that step.
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }
void Log::setStderrLevel(LogLevel level) { state().stderrLevel = level; }

int Log::addSink(Sink sink) {
    // Ids count up and are not handed out again, so a late removeSink() does not hit a newer sink.
    int id = state().nextSinkId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    // The callback holds this object's address, so the object must stay put until its destructor
    // removes the sink.
    sinkId_ = Log::addSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& r : records_)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::containsText(std::string_view text) const {
    for (const auto& r : records_)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
