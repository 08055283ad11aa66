/*
 * Reads animation sets from JSON and samples their clips onto a rig. Loading runs from folder to
 * file to parseAnimationSet(), which reads the parts first because skins and clips are checked
 * against their names. A rule broken in the document throws a ParseError that names the place, and
 * parseAnimationSet() turns it into an error text without a set. Sampling relies on what the
 * readers enforce: key lists that are not empty and are in time order. AnimationLibrary keeps the
 * finished sets by name and shares them as read-only.
 */
#include "engine/AnimationClip.h"

#include "engine/Easing.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace engine {

using nlohmann::json;

// ---- sampling ----------------------------------------------------------------------------------

namespace {

// The three overloads let sample() blend numbers, vectors and colors with the same call.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
Color lerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// Holds the first value before the first key and the last value after the last.
template <typename T>
T sample(const std::vector<Keyframe<T>>& keys, float time) {
    // The list must hold at least one key; apply() skips empty ones. These two exits also ensure
    // that the search below finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. With keys at 0, 1, 1 and 2, time 1 gives the key at 2
    // as b and the second key at 1 as a, so two keys at one time make a sudden jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    const Keyframe<T>& b = *next;
    const Keyframe<T>& a = *(next - 1);
    float span = b.time - a.time;
    // In ordered keys b lies after time and a does not, so the span is positive. The test protects
    // the division if a clip built in code breaks that order.
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    // The earlier key's curve governs the stretch up to the next key, so the last key's curve has
    // no effect. From 10 at 1 s to 20 at 3 s, time 1.5 gives t = 0.25: 12.5 when linear, 10 when
    // stepped.
    switch (a.interpolation) {
    case Interpolation::Stepped: return a.value;
    case Interpolation::InOutQuad: return lerp(a.value, b.value, applyEase(Ease::InOutQuad, t));
    case Interpolation::Linear: break;
    }
    return lerp(a.value, b.value, t);
}

// Sprite names cannot be blended, so the last key at or before time counts, and before the first
// key the first one does. The result refers into keys and is valid only as long as they are.
const std::string& sampleSprite(const std::vector<Keyframe<std::string>>& keys, float time) {
    const std::string* value = &keys.front().value;
    for (const auto& k : keys) {
        if (k.time > time) break;
        value = &k.value;
    }
    return *value;
}

} // namespace

// Writes only the channels that have keys; the others keep what the pose already holds, so a
// caller who wants setup values there must restore them first. Time is not wrapped: past the last
// key, that key's value stays.
void AnimationClip::apply(Rig& rig, float time) const {
    for (const auto& tl : timelines) {
        PartPose* pose = rig.findPose(tl.part);
        // A clip can be applied to a rig that lacks some of its parts; their timelines are
        // skipped.
        if (!pose) continue;
        if (!tl.position.empty()) pose->position = sample(tl.position, time);
        if (!tl.scale.empty()) pose->scale = sample(tl.scale, time);
        if (!tl.rotation.empty()) pose->rotation = sample(tl.rotation, time);
        if (!tl.alpha.empty()) pose->alpha = sample(tl.alpha, time);
        if (!tl.tint.empty()) pose->tint = sample(tl.tint, time);
        if (!tl.sprite.empty()) pose->sprite = sampleSprite(tl.sprite, time);
    }
}

// The pointer leads into this set and is valid only while the set lives; an unknown name gives
// null.
const AnimationClip* AnimationSet::findClip(const std::string& clipName) const {
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : &it->second;
}

const Skin* AnimationSet::findSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

// ---- strict reading ----------------------------------------------------------------------------

namespace {

// A type of its own lets parseAnimationSet() catch broken document rules and nothing else.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Because it is marked as not returning, a function such as readCurve() can end in a call to it
// without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ParseError(where + ": " + what);
}

// Hands back its argument, so a caller can check and bind a value in one line. The reference is
// into the document, which must outlive it.
const json& requireObject(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "expected an object");
    return v;
}

// A misspelt optional key would otherwise go unnoticed and leave its default in force; here it
// stops the load.
void allowOnly(const json& obj, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) fail(where, "unknown key \"" + it.key() + "\"");
    }
}

float readNumber(const json& v, const std::string& where) {
    // Whole numbers pass as well as fractions; true and false do not.
    if (!v.is_number()) fail(where, "expected a number");
    return v.get<float>();
}

std::string readText(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "expected a text");
    return v.get<std::string>();
}

// With allowUniform a single number fills both axes, so 2 becomes (2, 2). Only scales are read
// that way.
Vec2 readVec2(const json& v, const std::string& where, bool allowUniform) {
    if (allowUniform && v.is_number()) {
        float s = v.get<float>();
        return {s, s};
    }
    // The order of the tests matters: the elements are touched only once the value is known to be
    // an array of two.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(where, allowUniform ? "expected a number or an array of two numbers" : "expected an array of two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

Color readColor(const json& v, const std::string& where) {
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
    // The loop stops at the first bad element, and does not start when the shape is already wrong.
    for (std::size_t i = 0; ok && i < v.size(); ++i)
        ok = v[i].is_number() && v[i].get<float>() >= 0.0f && v[i].get<float>() <= 1.0f;
    if (!ok) fail(where, "expected an array of three or four numbers from 0 to 1");
    // Three numbers mean an opaque color: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

Interpolation readCurve(const json& v, const std::string& where) {
    std::string s = readText(v, where);
    if (s == "linear") return Interpolation::Linear;
    if (s == "stepped") return Interpolation::Stepped;
    if (s == "inOutQuad") return Interpolation::InOutQuad;
    fail(where, "unknown curve \"" + s + "\" (linear, stepped, inOutQuad)");
}

// Reads one channel of a timeline, with readValue supplying the value type. A returned list has at
// least one key, times within 0 to duration and no step back in time, which is what sample()
// needs. With curves false a "curve" key is refused as unknown.
template <typename T, typename ReadValue>
std::vector<Keyframe<T>> readKeys(const json& v, const std::string& where, float duration, bool curves,
                                  ReadValue readValue) {
    if (!v.is_array() || v.empty()) fail(where, "expected a non-empty array of keys");
    std::vector<Keyframe<T>> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The place grows as the readers go deeper, so a message can start with
        // "clips.run.timelines.arm.position[2].time".
        std::string at = where + "[" + std::to_string(i) + "]";
        const json& k = requireObject(v[i], at);
        if (curves) allowOnly(k, at, {"time", "value", "curve"});
        else allowOnly(k, at, {"time", "value"});
        if (!k.contains("time")) fail(at, "missing \"time\"");
        if (!k.contains("value")) fail(at, "missing \"value\"");
        Keyframe<T> key;
        key.time = readNumber(k["time"], at + ".time");
        if (key.time < 0.0f || key.time > duration) fail(at + ".time", "outside the clip (0 to duration)");
        // Equal times pass on purpose of the test being strict: two keys at one time are how a
        // channel jumps.
        if (!keys.empty() && key.time < keys.back().time) fail(at + ".time", "keys out of time order");
        key.value = readValue(k["value"], at + ".value");
        // Without "curve" the key keeps the interpolation that Keyframe starts with.
        if (k.contains("curve")) key.interpolation = readCurve(k["curve"], at + ".curve");
        keys.push_back(std::move(key));
    }
    return keys;
}

// Fields left out keep the defaults of PartPose. Unknown keys are not checked here; readParts()
// has done that, as the object also holds the part's own keys.
PartPose readPose(const json& obj, const std::string& where) {
    PartPose pose;
    if (obj.contains("position")) pose.position = readVec2(obj["position"], where + ".position", false);
    if (obj.contains("scale")) pose.scale = readVec2(obj["scale"], where + ".scale", true);
    if (obj.contains("rotation")) pose.rotation = readNumber(obj["rotation"], where + ".rotation");
    if (obj.contains("alpha")) pose.alpha = readNumber(obj["alpha"], where + ".alpha");
    if (obj.contains("tint")) pose.tint = readColor(obj["tint"], where + ".tint");
    if (obj.contains("sprite")) pose.sprite = readText(obj["sprite"], where + ".sprite");
    return pose;
}

// Goes through the parts once, in document order. The set of names seen so far holds only earlier
// parts, so a part can refer neither to itself nor to a later one, and no cycle can form.
void readParts(const json& v, AnimationSet& set) {
    if (!v.is_array()) fail("parts", "expected an array");
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string at = "parts[" + std::to_string(i) + "]";
        const json& p = requireObject(v[i], at);
        allowOnly(p, at, {"name", "parent", "follow", "position", "scale", "rotation", "alpha", "tint", "sprite"});
        if (!p.contains("name")) fail(at, "missing \"name\"");
        PartDefinition def;
        def.name = readText(p["name"], at + ".name");
        if (def.name.empty()) fail(at + ".name", "empty name");
        if (seen.count(def.name)) fail(at + ".name", "part \"" + def.name + "\" defined twice");
        if (p.contains("parent")) {
            def.parent = readText(p["parent"], at + ".parent");
            // Parents first keeps composition a single pass.
            if (!seen.count(def.parent)) fail(at + ".parent", "no earlier part \"" + def.parent + "\"");
        }
        if (p.contains("follow")) {
            std::string fat = at + ".follow";
            const json& f = requireObject(p["follow"], fat);
            allowOnly(f, fat, {"target", "distance", "lag"});
            // Parent and follow exclude each other, so a part's place has one source.
            if (def.parent.size()) fail(fat, "a trailing part cannot also have a parent");
            AnchorFollow follow;
            if (f.contains("target")) {
                follow.target = readText(f["target"], fat + ".target");
                if (!seen.count(follow.target)) fail(fat + ".target", "no earlier part \"" + follow.target + "\"");
            }
            if (f.contains("distance")) follow.distance = readNumber(f["distance"], fat + ".distance");
            if (f.contains("lag")) follow.lag = readNumber(f["lag"], fat + ".lag");
            // Tested after both reads, so the values hold whether they came from the document or
            // from the defaults.
            if (follow.distance < 0.0f || follow.lag < 0.0f) fail(fat, "distance and lag cannot be negative");
            def.follow = follow;
        }
        def.setup = readPose(p, at);
        // The name joins the set only after its own references were checked, and before def is
        // moved away on the next line.
        seen.insert(def.name);
        set.parts.push_back(std::move(def));
    }
}

// Gives a meaningful answer only once readParts() has filled the set.
bool hasPart(const AnimationSet& set, const std::string& name) {
    for (const auto& p : set.parts)
        if (p.name == name) return true;
    return false;
}

// A skin maps part names to sprite names and may leave parts out. A json object iterates in key
// order, so the skins end up sorted by name, not in document order.
void readSkins(const json& v, AnimationSet& set) {
    requireObject(v, "skins");
    for (auto it = v.begin(); it != v.end(); ++it) {
        std::string at = "skins." + it.key();
        const json& s = requireObject(it.value(), at);
        Skin skin;
        skin.name = it.key();
        for (auto e = s.begin(); e != s.end(); ++e) {
            if (!hasPart(set, e.key())) fail(at, "no part \"" + e.key() + "\"");
            skin.sprites[e.key()] = readText(e.value(), at + "." + e.key());
        }
        set.skins.push_back(std::move(skin));
    }
}

// Builds one clip and checks its timelines against the parts already in the set. Both timelines
// and events may be absent, which leaves a clip that has a duration only.
AnimationClip readClip(const std::string& name, const json& v, const AnimationSet& set) {
    std::string at = "clips." + name;
    const json& c = requireObject(v, at);
    allowOnly(c, at, {"duration", "timelines", "events"});
    AnimationClip clip;
    clip.name = name;
    if (!c.contains("duration")) fail(at, "missing \"duration\"");
    clip.duration = readNumber(c["duration"], at + ".duration");
    // Written as a negation so that a value that is not a number fails too, along with zero and
    // negatives.
    if (!(clip.duration > 0.0f)) fail(at + ".duration", "must be above 0 seconds");
    float d = clip.duration;
    if (c.contains("timelines")) {
        const json& tls = requireObject(c["timelines"], at + ".timelines");
        for (auto it = tls.begin(); it != tls.end(); ++it) {
            std::string tat = at + ".timelines." + it.key();
            if (!hasPart(set, it.key())) fail(tat, "no part \"" + it.key() + "\"");
            const json& t = requireObject(it.value(), tat);
            allowOnly(t, tat, {"position", "scale", "rotation", "alpha", "tint", "sprite"});
            PartTimeline tl;
            tl.part = it.key();
            // These wrappers fix the last argument of readVec2(), because readKeys() calls its
            // reader with just a value and a place. Only the scale one accepts a single number.
            auto vec = [](const json& j, const std::string& w) { return readVec2(j, w, false); };
            auto scl = [](const json& j, const std::string& w) { return readVec2(j, w, true); };
            if (t.contains("position")) tl.position = readKeys<Vec2>(t["position"], tat + ".position", d, true, vec);
            if (t.contains("scale")) tl.scale = readKeys<Vec2>(t["scale"], tat + ".scale", d, true, scl);
            if (t.contains("rotation")) tl.rotation = readKeys<float>(t["rotation"], tat + ".rotation", d, true, readNumber);
            if (t.contains("alpha")) tl.alpha = readKeys<float>(t["alpha"], tat + ".alpha", d, true, readNumber);
            if (t.contains("tint")) tl.tint = readKeys<Color>(t["tint"], tat + ".tint", d, true, readColor);
            // Sprites switch from one name to the next without blending, so their keys may not
            // carry a curve.
            if (t.contains("sprite")) tl.sprite = readKeys<std::string>(t["sprite"], tat + ".sprite", d, false, readText);
            clip.timelines.push_back(std::move(tl));
        }
    }
    if (c.contains("events")) {
        const json& ev = c["events"];
        if (!ev.is_array()) fail(at + ".events", "expected an array");
        for (std::size_t i = 0; i < ev.size(); ++i) {
            std::string eat = at + ".events[" + std::to_string(i) + "]";
            const json& e = requireObject(ev[i], eat);
            allowOnly(e, eat, {"time", "name", "text"});
            if (!e.contains("time")) fail(eat, "missing \"time\"");
            if (!e.contains("name")) fail(eat, "missing \"name\"");
            AnimationEventKey key;
            key.time = readNumber(e["time"], eat + ".time");
            // An event exactly at the start or at the end of the clip is allowed.
            if (key.time < 0.0f || key.time > d) fail(eat + ".time", "outside the clip (0 to duration)");
            key.name = readText(e["name"], eat + ".name");
            if (e.contains("text")) key.text = readText(e["text"], eat + ".text");
            clip.events.push_back(std::move(key));
        }
        // Unlike keys, events may be written in any order. The stable sort keeps document order at
        // equal times: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    }
    return clip;
}

} // namespace

// It is all or nothing: one broken rule discards the whole set, and the first one found is the one
// reported. fileName serves only as the start of that message.
AnimationSetLoad parseAnimationSet(const json& document, const std::string& setName, const std::string& fileName) {
    auto set = std::make_shared<AnimationSet>();
    set->name = setName;
    try {
        requireObject(document, "top level");
        allowOnly(document, "top level", {"parts", "skins", "clips"});
        if (!document.contains("parts")) fail("top level", "missing \"parts\"");
        // Must come before skins and clips, whose part names are looked up in the result.
        readParts(document["parts"], *set);
        if (document.contains("skins")) readSkins(document["skins"], *set);
        if (!document.contains("clips")) fail("top level", "missing \"clips\"");
        const json& clips = requireObject(document["clips"], "clips");
        for (auto it = clips.begin(); it != clips.end(); ++it)
            set->clips.emplace(it.key(), readClip(it.key(), it.value(), *set));
    } catch (const ParseError& e) {
        return {nullptr, fileName + ": " + e.what()};
    }
    // On success the error text is empty; on failure the set is null.
    return {std::move(set), {}};
}

AnimationSetLoad loadAnimationSetFile(const std::string& path) {
    // Binary mode passes the bytes to the parser unchanged, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    std::optional<json> document = parseJsonText(text.str(), &why);
    if (!document) return {nullptr, path + ": " + why};
    // The set takes its name from the file, so "hero.json" becomes "hero"; the document itself has
    // no key for a name.
    return parseAnimationSet(*document, std::filesystem::path(path).stem().string(), path);
}

// Loads the .json files directly in the folder, not those in subfolders. A bad file adds one error
// and the rest still load, so a returned error does not mean that nothing was added.
std::vector<std::string> AnimationLibrary::loadFolder(const std::string& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, the error code form yields an empty range instead of
    // throwing, so the loop is skipped and ec is examined after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        errors.push_back(folder + ": cannot be listed");
        Log::error("Animation: " + errors.back());
        return errors;
    }
    // Directory order is unspecified; sorting makes the load order and the order of errors
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        AnimationSetLoad load = loadAnimationSetFile(f.string());
        if (load.set) {
            add(std::move(load.set));
        } else {
            // Logged before the text is moved into the list on the next line.
            Log::error("Animation: " + load.error);
            errors.push_back(std::move(load.error));
        }
    }
    return errors;
}

void AnimationLibrary::add(std::shared_ptr<const AnimationSet> set) {
    // The name is copied first because the next line moves set away, and set->name could no longer
    // be read through it.
    std::string name = set->name;
    // A set of the same name is replaced. Holders of the old one keep it alive through their
    // shared pointer.
    sets_[name] = std::move(set);
}

// The caller shares ownership, so the set stays valid even if the library later replaces it; an
// unknown name gives null.
std::shared_ptr<const AnimationSet> AnimationLibrary::find(const std::string& name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, set] : sets_) out.push_back(name);
    // Sorted so that the result does not depend on how the library stores its sets.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
