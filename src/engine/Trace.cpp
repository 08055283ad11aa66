/*
 * Writes each event as one JSON line to a file, to an observer function, or to both. The stream
 * and the observer live in function-local statics, created on first use. Either one being set
 * makes emit() build the line.
 */
#include "engine/Trace.h"

#include <cmath>
#include <fstream>

#include "engine/FrameClock.h"

namespace engine {
namespace {
std::ofstream& file() {
    static std::ofstream f;
    return f;
}
std::function<void(const nlohmann::json&)>& observer() {
    static std::function<void(const nlohmann::json&)> o;
    return o;
}
} // namespace

bool Trace::open(const std::string& path) {
    // Opening a stream that is already open fails, so the previous trace is closed first.
    close();
    file().open(path, std::ios::out | std::ios::trunc);
    return file().is_open();
}

void Trace::close() {
    if (file().is_open()) file().close();
}

bool Trace::enabled() { return file().is_open() || static_cast<bool>(observer()); }

void Trace::emit(const std::string& event, const nlohmann::json& fields) {
    if (!enabled()) return;
    const FrameClock& clock = FrameClock::current();
    // The ordered type keeps insertion order, so frame, t and event lead the line; a field with
    // one of those names replaces its value.
    nlohmann::ordered_json line;
    line["frame"] = clock.frameCount();
    // Rounded to microseconds so the text is stable between runs and platforms.
    line["t"] = std::round(clock.unscaledTime() * 1e6) / 1e6;
    line["event"] = event;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (file().is_open()) file() << line.dump() << '\n' << std::flush;
    if (observer()) observer()(nlohmann::json(line));
}

void Trace::setObserver(std::function<void(const nlohmann::json&)> o) { observer() = std::move(o); }

} // namespace engine
