// Templates: pre-built node trees described in data (content/Templates/*.json) and copied into a
// scene on demand. Component types register a factory by name; a factory reads its per-template
// fields through a FieldReader, which reports unknown keys and wrong types with the file's name.
//
// Template file: {"name": "...", "tag": "...", "active": true, "position": [x, y], "depth": 0,
//                 "scale": [sx, sy], "rotation": 0, "components": [{"type": "Sprite", ...}],
//                 "children": [ <same shape without "name" being required> ]}
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

/// Strict reader of one JSON object: every key must be read, types must match.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string where, std::vector<std::string>& errors);

    bool has(const std::string& key) const;
    float getFloat(const std::string& key, float fallback);
    int getInt(const std::string& key, int fallback);
    bool getBool(const std::string& key, bool fallback);
    std::string getString(const std::string& key, const std::string& fallback = "");
    Vec2 getVec2(const std::string& key, Vec2 fallback);
    /// "#RRGGBB" or "#RRGGBBAA", or [r, g, b, a] in 0..1.
    Color getColor(const std::string& key, Color fallback);
    /// A list of texts, e.g. template names; empty when absent; non-text elements are errors.
    std::vector<std::string> getStringList(const std::string& key);
    /// The raw value (marked as read); null when absent.
    const nlohmann::json& getRaw(const std::string& key);
    void error(const std::string& message);
    /// Reports every key that nobody read. Call once, after reading.
    void finish();
    const std::string& where() const { return where_; }

private:
    const nlohmann::json* lookup(const std::string& key, const char* expected, bool (*ok)(const nlohmann::json&));
    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::set<std::string> read_;
};

using ComponentFactory = std::function<std::unique_ptr<Component>(FieldReader&)>;

class ComponentRegistry {
public:
    void add(const std::string& type, ComponentFactory factory) { factories_[type] = std::move(factory); }
    const ComponentFactory* find(const std::string& type) const;

    /// The registry the game's component types register with at start-up.
    static ComponentRegistry& shared();

private:
    std::map<std::string, ComponentFactory> factories_;
};

class TemplateLibrary {
public:
    explicit TemplateLibrary(const ComponentRegistry& registry = ComponentRegistry::shared()) : registry_(registry) {}

    /// Reads every *.json under the directory; returns the errors found (each names its file).
    std::vector<std::string> loadDirectory(const std::string& dir);
    /// Adds one template from JSON text; `file` is used in error messages.
    std::vector<std::string> addFromText(const std::string& text, const std::string& file);
    bool has(const std::string& name) const { return templates_.count(name) > 0; }
    std::vector<std::string> names() const;

    /// Builds a copy of the template under `parent`; none (and an error logged) for unknown names.
    Node* instantiate(const std::string& name, Node& parent) const;

    static TemplateLibrary& shared();

private:
    struct Entry {
        nlohmann::json data;
        std::string file;
    };
    std::vector<std::string> validate(const nlohmann::json& node, const std::string& where) const;
    Node& build(const nlohmann::json& data, Node& parent, const std::string& file) const;

    const ComponentRegistry& registry_;
    std::map<std::string, Entry> templates_;
};

} // namespace engine
