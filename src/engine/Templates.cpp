/*
 * Loads node templates from JSON, checks them, and builds copies of them in a scene. Loading
 * parses each file, stores its data and walks the tree with FieldReader, running the component
 * factories once as a trial to collect errors and the names they use. Instantiating walks the
 * stored data again with the same reader and keeps what the factories make. Component types must
 * therefore be registered before templates load, and building relies on that earlier check instead
 * of repeating it. Outlines hold pointers into the stored data, so an entry's data must not be
 * replaced or moved once it has been validated.
 */
#include "engine/Templates.h"

#include <algorithm>
#include <filesystem>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

using nlohmann::json;

// The reader keeps references to the object and the error list, and a pointer to the reference
// list, so these must outlive it.
FieldReader::FieldReader(const json& object, std::string where, std::vector<std::string>& errors,
                         std::vector<TemplateReference>* references)
    : object_(object), where_(std::move(where)), errors_(errors), references_(references) {}

bool FieldReader::has(const std::string& key) const { return object_.is_object() && object_.contains(key); }

void FieldReader::error(const std::string& message) { errors_.push_back(where_ + ": " + message); }

const json* FieldReader::lookup(const std::string& key, const char* expected, bool (*ok)(const json&)) {
    // The key is marked before any check, so an absent or wrongly typed key still counts as known,
    // and a type error is not reported a second time by finish as an unknown key.
    read_.insert(key);
    if (!has(key)) return nullptr;
    const json& v = object_.at(key);
    if (!ok(v)) {
        error("\"" + key + "\" should be " + expected);
        return nullptr;
    }
    return &v;
}

float FieldReader::getFloat(const std::string& key, float fallback) {
    const json* v = lookup(key, "a number", [](const json& j) { return j.is_number(); });
    return v ? v->get<float>() : fallback;
}

int FieldReader::getInt(const std::string& key, int fallback) {
    // A number written with a decimal point, such as 3.0, is a float to the JSON library and is
    // refused here, though getFloat accepts 3.
    const json* v = lookup(key, "a whole number", [](const json& j) { return j.is_number_integer(); });
    return v ? v->get<int>() : fallback;
}

bool FieldReader::getBool(const std::string& key, bool fallback) {
    const json* v = lookup(key, "true or false", [](const json& j) { return j.is_boolean(); });
    return v ? v->get<bool>() : fallback;
}

std::string FieldReader::getString(const std::string& key, const std::string& fallback) {
    const json* v = lookup(key, "a text", [](const json& j) { return j.is_string(); });
    return v ? v->get<std::string>() : fallback;
}

Vec2 FieldReader::getVec2(const std::string& key, Vec2 fallback) {
    const json* v = lookup(key, "[x, y]", [](const json& j) {
        return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
    });
    return v ? Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()} : fallback;
}

namespace {
// Leaves the output untouched on failure, which lets getColor pass in its fallback. "#FF8000"
// gives 255, 128 and 0, stored as 1.0, about 0.502 and 0, with alpha 1 because no fourth pair is
// present.
bool parseHexColor(const std::string& s, Color& out) {
    // The length test comes first, so the pairs read below lie inside the text; the pair at 7 is
    // read only for the nine-character form.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto hex = [&](size_t i) -> int {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int hi = digit(s[i]), lo = digit(s[i + 1]);
        // -1 marks a pair with a character that is not a hex digit; valid pairs give 0 to 255.
        return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    };
    int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}
} // namespace

Color FieldReader::getColor(const std::string& key, Color fallback) {
    const json* v = lookup(key, "\"#RRGGBB[AA]\" or [r, g, b, a]", [](const json& j) {
        // Any text passes the type check; whether it is a colour is decided below, with an error
        // message of its own.
        if (j.is_string()) return true;
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        return std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); });
    });
    if (!v) return fallback;
    Color c = fallback;
    if (v->is_string()) {
        if (!parseHexColor(v->get<std::string>(), c)) error("\"" + key + "\" is not a colour: " + v->get<std::string>());
        return c;
    }
    // Array values are taken as they are, without clamping to 0..1; a three-element array gets
    // alpha 1.
    c = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    return c;
}

std::vector<std::string> FieldReader::getStringList(const std::string& key) {
    std::vector<std::string> out;
    const json& raw = getRaw(key);
    // An explicit null reads like a missing key here, whereas the getters built on lookup report
    // it as a wrong type.
    if (raw.is_null()) return out;
    if (!raw.is_array()) {
        error("\"" + key + "\" should be a list of texts");
        return out;
    }
    for (const json& v : raw) {
        // A bad element is reported and skipped, and the remaining texts are still returned.
        if (v.is_string()) out.push_back(v.get<std::string>());
        else error("\"" + key + "\" should hold only texts");
    }
    return out;
}

std::string FieldReader::getReference(ReferenceKind kind, const std::string& key, const std::string& fallback) {
    // Noted before reading because the returned name alone cannot show whether it came from the
    // file or from the fallback.
    bool given = has(key);
    std::string name = getString(key, fallback);
    if (references_ && !name.empty()) references_->push_back({kind, name, key, "", !given});
    return name;
}

std::vector<std::string> FieldReader::getReferenceList(ReferenceKind kind, const std::string& key) {
    std::vector<std::string> names = getStringList(key);
    for (const std::string& name : names) addReference(kind, name, key);
    return names;
}

// This does not mark the key as read. A key passed only to this method is still reported by
// finish, so the component must also read it through a getter.
void FieldReader::addReference(ReferenceKind kind, const std::string& name, const std::string& key, const std::string& set) {
    if (references_ && !name.empty()) references_->push_back({kind, name, key, set, !has(key)});
}

const json& FieldReader::getRaw(const std::string& key) {
    // One shared null value, so that a reference can be returned for a missing key. Checking the
    // type is left to the caller.
    static const json null;
    read_.insert(key);
    return has(key) ? object_.at(key) : null;
}

// Looks only at this object's own keys; nested objects need a reader of their own. A value that is
// not an object has no keys to report, and validate gives that error itself.
void FieldReader::finish() {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!read_.count(it.key())) error("unknown key \"" + it.key() + "\"");
}

const ComponentFactory* ComponentRegistry::find(const std::string& type) const {
    // The returned pointer leads to the factory inside the map and stays valid when other types
    // are added.
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::shared() {
    static ComponentRegistry r;
    return r;
}

TemplateLibrary& TemplateLibrary::shared() {
    // The constructor's default argument creates the shared registry first, so the registry is
    // also destroyed after the library that refers to it.
    static TemplateLibrary t;
    return t;
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    // The map keeps its keys sorted, so the names come out in that order, not in load order.
    for (auto& [k, v] : templates_) out.push_back(k);
    return out;
}

const TemplateOutline* TemplateLibrary::outline(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second.outline;
}

std::vector<std::string> TemplateLibrary::loadDirectory(const std::string& dir) {
    std::vector<std::string> errors;
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing directory counts as having no templates and gives no error.
    if (!fs::is_directory(dir, ec)) return errors;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration order is unspecified. Sorting makes the order of errors repeatable, and
    // also which of two files with the same template name is kept.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto text = Resources::readFile(f.string());
        // A file that fails only adds its errors; the remaining files are still loaded.
        auto more = text ? addFromText(*text, f.string()) : std::vector<std::string>{f.string() + ": unreadable"};
        errors.insert(errors.end(), more.begin(), more.end());
    }
    return errors;
}

std::vector<std::string> TemplateLibrary::validate(const json& node, const std::string& where, const std::string& path,
                                                   TemplateOutline& outline) const {
    std::vector<std::string> errors;
    FieldReader r(node, where, errors);
    if (!node.is_object()) {
        errors.push_back(where + ": a template node must be an object");
        return errors;
    }
    // The values are dropped: these reads check the types and mark the keys as known. A key that
    // build starts to read must be added here too, or templates that use it are rejected as having
    // an unknown key.
    r.getString("name");
    r.getString("tag");
    r.getBool("active", true);
    r.getVec2("position", {});
    r.getFloat("depth", 0);
    r.getVec2("scale", {1, 1});
    r.getFloat("rotation", 0);
    r.getFloat("alpha", 1);
    const json& comps = r.getRaw("components");
    if (!comps.is_null() && !comps.is_array()) r.error("\"components\" should be a list");
    if (comps.is_array()) {
        for (const json& c : comps) {
            // The presence test must come before the indexing, since indexing a constant JSON
            // object with a missing key is undefined.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                errors.push_back(where + ": every component needs a \"type\"");
                continue;
            }
            std::string type = c["type"];
            const ComponentFactory* f = registry_.find(type);
            if (!f) {
                errors.push_back(where + ": unknown component type \"" + type + "\"");
                continue;
            }
            TemplateComponentOutline component{path, type, &c, {}};
            // The factory runs as a trial and its component is discarded at once; what counts are
            // the errors and names that the reader records. A factory is thus also called at load
            // time, before any node exists for it.
            FieldReader cr(c, where + " (" + type + ")", errors, &component.references);
            // Marks "type" as read, so finish does not report it as unknown.
            cr.getString("type");
            (*f)(cr);
            cr.finish();
            // Moved only after the factory and finish have run, because the reader records names
            // into this object's list.
            outline.components.push_back(std::move(component));
        }
    }
    const json& kids = r.getRaw("children");
    if (!kids.is_null() && !kids.is_array()) r.error("\"children\" should be a list");
    if (kids.is_array())
        for (const json& k : kids) {
            // A child without a usable name appears as "node" in the path, the same default that
            // build gives it. A child "body" of "MaggotBoss" gets the path "MaggotBoss/body".
            std::string name = k.is_object() && k.contains("name") && k["name"].is_string() ? k["name"].get<std::string>() : "node";
            auto more = validate(k, where, path + "/" + name, outline);
            errors.insert(errors.end(), more.begin(), more.end());
        }
    r.finish();
    return errors;
}

std::vector<std::string> TemplateLibrary::addFromText(const std::string& text, const std::string& file) {
    std::string why;
    std::optional<json> parsed = parseJsonText(text, &why);
    if (!parsed) return {file + ": " + why};
    json data = std::move(*parsed);
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string())
        return {file + ": a template needs a \"name\""};
    std::string name = data["name"];
    // The first definition stays and the later one is refused, with both files named in the
    // message.
    if (templates_.count(name)) return {file + ": template \"" + name + "\" is already defined in " + templates_[name].outline.file};
    // Read in place, so the outline's components point into the stored data.
    Entry& entry = templates_[name];
    entry.data = std::move(data);
    entry.outline.file = file;
    auto errors = validate(entry.data, file, name, entry.outline);
    // One error anywhere in the tree removes the whole template, so the templates that remain have
    // passed validation. The outline goes with the entry, so its pointers do not outlast the data.
    if (!errors.empty()) templates_.erase(name);
    return errors;
}

Node& TemplateLibrary::build(const json& data, Node& parent, const std::string& file) const {
    std::vector<std::string> errors; // already validated; kept for the reader's signature
    FieldReader r(data, file, errors);
    Node& n = parent.createChild(r.getString("name", "node"));
    n.setTag(r.getString("tag"));
    Transform& t = n.transform();
    t.position = r.getVec2("position", {});
    t.depth = r.getFloat("depth", 0);
    t.scale = r.getVec2("scale", {1, 1});
    t.rotation = r.getFloat("rotation", 0);
    n.setAlpha(r.getFloat("alpha", 1));
    if (!r.getBool("active", true)) n.setActive(false);
    const json& comps = r.getRaw("components");
    if (comps.is_array())
        for (const json& c : comps) {
            // No reference list is passed, so building records no names; that was done once during
            // validation.
            FieldReader cr(c, file, errors);
            cr.getString("type");
            // The lookup result is used without a null check because validate has refused unknown
            // types and the registry has no way to remove one. A factory may return null, in which
            // case the node simply goes without that component.
            if (auto component = (*registry_.find(c["type"].get<std::string>()))(cr)) n.addComponent(std::move(component));
        }
    const json& kids = r.getRaw("children");
    if (kids.is_array())
        for (const json& k : kids) build(k, n, file);
    return n;
}

Node* TemplateLibrary::instantiate(const std::string& name, Node& parent) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::error("Template not found: " + name);
        return nullptr;
    }
    Node* made = nullptr;
    {
        // Build the whole tree first so that awake() sees its children and siblings.
        Scene::AwakeHold hold(parent.scene());
        made = &build(it->second.data, parent, it->second.outline.file);
    }
    // This comes after the inner block so that this call's own hold has already ended. If another
    // hold is still in force, or the new node is inactive in its hierarchy, nothing is woken here.
    if (!parent.scene().awakeHeld() && made->activeInHierarchy()) made->wakeAll();
    return made;
}

} // namespace engine
