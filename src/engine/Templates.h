// Templates: pre-built node trees described in data (content/Templates/*.json) and copied into a
// scene on demand. Component types register a factory by name; a factory reads its per-template
// fields through a FieldReader, which reports unknown keys and wrong types with the file's name.
//
// Template file: {"name": "...", "tag": "...", "active": true, "position": [x, y], "depth": 0,
//                 "scale": [sx, sy], "rotation": 0, "components": [{"type": "Sprite", ...}],
//                 "children": [ <same shape without "name" being required> ]}
//
// Fields that name other content (another template, art, an animation set, a clip) are read with
// getReference and kept in the template's outline, so a check after loading can resolve them all.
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

/// What a text field of a template names.
enum class ReferenceKind {
    Template,      ///< Another template, by name.
    Art,           ///< An SVG by content path, "Art/Enemies/Icons/SlimeEnemy.svg".
    AnimationSet,  ///< content/Animations/<name>.json.
    Clip,          ///< A clip of the animation set in `set`.
    Skin,          ///< A skin of the animation set in `set`.
};

/// One name a template component uses.
struct TemplateReference {
    ReferenceKind kind = ReferenceKind::Template;
    std::string name;
    std::string key;           ///< The field it came from.
    std::string set;           ///< Clips and skins: the animation set they belong to.
    bool fromDefault = false;  ///< The field is absent; the component's own default names it.
};

/// A component as the template describes it, with the names its fields use.
struct TemplateComponentOutline {
    std::string node;  ///< Path of its node in the template, "MaggotBoss/body/piece1".
    std::string type;
    const nlohmann::json* data = nullptr;  ///< The component's object in the template (owned by the library).
    std::vector<TemplateReference> references;
};

/// A loaded template's file and components, in the order instantiation builds them: a node's own
/// components, then its children's, depth first (the order getComponentInChildren searches).
struct TemplateOutline {
    std::string file;
    std::vector<TemplateComponentOutline> components;
};

/// Strict reader of one JSON object: every key must be read, types must match.
class FieldReader {
public:
    /// With `references`, every name read through getReference is recorded there.
    FieldReader(const nlohmann::json& object, std::string where, std::vector<std::string>& errors,
                std::vector<TemplateReference>* references = nullptr);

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
    /// A text naming other content; its value (the fallback when absent) is recorded unless empty.
    std::string getReference(ReferenceKind kind, const std::string& key, const std::string& fallback = "");
    /// A list of names of other content (getStringList), each recorded.
    std::vector<std::string> getReferenceList(ReferenceKind kind, const std::string& key);
    /// Records a name the component derives from its fields (the clip of the set it read, say)
    /// under `key`; empty names are not recorded.
    void addReference(ReferenceKind kind, const std::string& name, const std::string& key, const std::string& set = "");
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
    std::vector<TemplateReference>* references_;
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
    // Outlines point into the stored templates, so a library is not copied.
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// Reads every *.json under the directory; returns the errors found (each names its file).
    std::vector<std::string> loadDirectory(const std::string& dir);
    /// Adds one template from JSON text; `file` is used in error messages.
    std::vector<std::string> addFromText(const std::string& text, const std::string& file);
    bool has(const std::string& name) const { return templates_.count(name) > 0; }
    std::vector<std::string> names() const;
    /// The template's file and components; null for unknown names.
    const TemplateOutline* outline(const std::string& name) const;

    /// Builds a copy of the template under `parent`; none (and an error logged) for unknown names.
    Node* instantiate(const std::string& name, Node& parent) const;

    static TemplateLibrary& shared();

private:
    struct Entry {
        nlohmann::json data;
        TemplateOutline outline;  // its components point into `data`
    };
    /// Reads `node` at `path` strictly, appending its components (and its children's) to `outline`.
    std::vector<std::string> validate(const nlohmann::json& node, const std::string& where, const std::string& path,
                                      TemplateOutline& outline) const;
    Node& build(const nlohmann::json& data, Node& parent, const std::string& file) const;

    const ComponentRegistry& registry_;
    // Entries stay where they are when others are added: outlines point into their data.
    std::map<std::string, Entry> templates_;
};

} // namespace engine
