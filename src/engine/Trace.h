// The run trace: one JSON object per line, {"frame":N,"t":seconds,"event":NAME,...}, written when
// the game is started with --trace FILE. Tests and tools replay and compare runs with it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
public:
    static bool open(const std::string& path);
    static void close();
    static bool enabled();
    /// Writes one event; `fields` (an object) adds keys after "event". Cheap no-op when disabled.
    static void emit(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());
    /// Also hands every event to this observer (tests); pass an empty function to remove it.
    static void setObserver(std::function<void(const nlohmann::json&)> observer);
};

} // namespace engine
