/*
 * Resolves the names used by templates, animation sets, archives, episodes, player levels and the
 * code's own tables, and collects one line of text for a name that leads nowhere.
 * checkContentReferences makes one Checker, runs its six passes in turn and returns its problems.
 * The passes share the content folder, the two loaded libraries and the record of lines already
 * reported; none needs another's result, so their order only sets the order of the lines. Where a
 * name sits inside something that is itself missing, such as a clip of an unknown set, the inner
 * check usually stays silent and leaves the report to the outer one.
 */
#include "data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "data/ArchiveFiles.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/SoundManager.h"
#include "engine/Templates.h"

namespace plonk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

class Checker {
public:
    // The libraries are kept by reference, so both must outlive the checker; the folder path is
    // copied.
    Checker(const std::string& contentDirectory, const engine::TemplateLibrary& templates, const engine::AnimationLibrary& animations)
        : dir_(contentDirectory), templates_(templates), animations_(animations) {}

    // Lines in the order they were found, without repeats; report is what adds to it.
    std::vector<std::string> problems;

    void templateReferences();
    void animationSets();
    void archives();
    void episodes();
    void characters();
    void codeNames(const CodeContentNames& code);

private:
    // Duplicates are judged by the whole line, so one missing name still appears once for each
    // file or place that uses it.
    void report(const std::string& file, const std::string& what) {
        std::string line = file + ": " + what;
        // insert stores a copy, which is why the line can still be moved into problems afterwards.
        if (reported_.insert(line).second) problems.push_back(std::move(line));
    }
    // With an error code the test does not throw: a path that cannot be examined counts as
    // missing, and so does a directory of that name.
    bool contentFile(const std::string& path) const {
        std::error_code ec;
        return fs::is_regular_file(fs::path(dir_) / path, ec);
    }
    // soundFile gives an empty path when it finds no file for the name.
    bool sound(const std::string& name) const { return !engine::SoundManager::soundFile(dir_ + "/Sounds", name).empty(); }
    /// A template's file as the content folder names it.
    std::string relative(const std::string& file) const {
        std::error_code ec;
        fs::path rel = fs::relative(file, dir_, ec);
        // A path that leads out of the content folder starts with ".." and is kept as given. With
        // the folder "content", "content/Templates/a.json" becomes "Templates/a.json", while
        // "other/a.json" would become "../other/a.json" and so stays "other/a.json".
        return ec || rel.empty() || *rel.begin() == ".." ? file : rel.generic_string();
    }
    /// The JSON of a content file; none (and a problem reported) when it cannot be read.
    std::optional<json> readJson(const std::string& path) {
        auto text = engine::Resources::readFile((fs::path(dir_) / path).string());
        if (!text) return std::nullopt;
        // The last argument turns exceptions off, so broken text comes back as a discarded value,
        // tested next, instead of ending the whole check.
        json doc = json::parse(*text, nullptr, false);
        if (doc.is_discarded()) {
            report(path, "not valid JSON");
            return std::nullopt;
        }
        return doc;
    }
    // Only files directly in the folder are listed. A folder that cannot be opened gives an empty
    // list, because the error code keeps the iterator from throwing.
    std::vector<std::string> filesIn(const std::string& folder) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(dir_) / folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(folder + "/" + e.path().filename().string());
        // Directory order is unspecified; sorting keeps the report the same from one run to the
        // next.
        std::sort(out.begin(), out.end());
        return out;
    }
    /// The set of Animator number `index` of the template (counted in build order); empty when it has none.
    static std::string animatorSet(const engine::TemplateOutline& t, int index) {
        for (const auto& c : t.components) {
            if (c.type != "Animator") continue;
            // Counts down over the Animators only. With index 1 the first Animator sees 1 and is
            // skipped, and the second sees 0 and is the one used.
            if (index-- > 0) continue;
            for (const auto& r : c.references)
                if (r.kind == engine::ReferenceKind::AnimationSet) return r.name;
            // The search ends at the chosen Animator even when it names no set; going on would
            // return the set of a different visual.
            return {};
        }
        return {};
    }
    /// Reports the clips that `set` lacks. `file` and `visual` say where and whose visual it is;
    /// without `visual` the file is the set's own.
    void clipsOf(const std::string& set, const std::vector<std::string>& clips, const std::string& file, const std::string& visual = "") {
        auto found = animations_.find(set);
        if (!found) return;  // the set's own reference reports it
        // With a visual the line reads: the visual, its set in brackets, then "has no clip ...";
        // without one it starts at "no clip", since the file already identifies the set.
        std::string whose = visual.empty() ? "" : visual + " (animation set " + inQuotes(set) + ") has ";
        for (const std::string& clip : clips)
            if (!found->findClip(clip)) report(file, whose + "no clip " + inQuotes(clip) + ", which the code plays");
    }
    std::vector<std::string> characterTemplates();

    std::string dir_;
    const engine::TemplateLibrary& templates_;
    const engine::AnimationLibrary& animations_;
    // Every line passed to report so far, kept only to recognise repeats.
    std::set<std::string> reported_;
};

// Checks each reference that the outlines list for their components. The outline is dereferenced
// untested, so this relies on names() giving only names that outline() knows.
void Checker::templateReferences() {
    for (const std::string& name : templates_.names()) {
        const engine::TemplateOutline& t = *templates_.outline(name);
        std::string file = relative(t.file);
        for (const auto& c : t.components)
            for (const auto& r : c.references) {
                // A reference that comes from a component's default does not appear in the
                // template file, so the line says so; otherwise a reader would search the file for
                // the key in vain.
                std::string field = inQuotes(r.key) + (r.fromDefault ? " (not given: " + c.type + "'s default)" : "");
                switch (r.kind) {
                case engine::ReferenceKind::Template:
                    if (!templates_.has(r.name)) report(file, field + " names template " + inQuotes(r.name) + ", which does not exist");
                    break;
                case engine::ReferenceKind::Art:
                    if (!contentFile(r.name)) report(file, field + " names art " + inQuotes(r.name) + ", which does not exist");
                    break;
                case engine::ReferenceKind::AnimationSet:
                    if (!animations_.find(r.name))
                        report(file, field + " names animation set " + inQuotes(r.name) + ", which does not exist");
                    break;
                case engine::ReferenceKind::Clip:
                case engine::ReferenceKind::Skin: {
                    // A clip or skin name means something only within its set, so the set is
                    // looked up first, by the name the reference carries.
                    auto set = animations_.find(r.set);
                    if (!set) break;  // reported as a set
                    bool clip = r.kind == engine::ReferenceKind::Clip;
                    if (clip ? !set->findClip(r.name) : !set->findSkin(r.name))
                        report(file, field + " names " + (clip ? "clip " : "skin ") + inQuotes(r.name) + ", which animation set " +
                                         inQuotes(r.set) + " does not have");
                    break;
                }
                }
            }
    }
}

void Checker::animationSets() {
    for (const std::string& name : animations_.names()) {
        auto set = animations_.find(name);
        // The path is built from the set's name, so the report points to the right file only while
        // a set's name equals its file's name.
        std::string file = "Animations/" + name + ".json";
        // An empty sprite name refers to no art and is passed over. Otherwise the test is on the
        // file that Animator::artFile gives for the sprite, and the line shows both the sprite and
        // that file.
        auto art = [&](const std::string& sprite, const std::string& where) {
            if (!sprite.empty() && !contentFile(engine::Animator::artFile(sprite)))
                report(file, where + " shows " + inQuotes(sprite) + ", but " + engine::Animator::artFile(sprite) + " does not exist");
        };
        for (const auto& part : set->parts) art(part.setup.sprite, "part " + inQuotes(part.name));
        for (const auto& skin : set->skins) {
            // Copied into a map so that the lines come out ordered by part name, whatever order
            // the skin stores them in.
            std::map<std::string, std::string> sorted(skin.sprites.begin(), skin.sprites.end());
            for (const auto& [part, sprite] : sorted) art(sprite, "skin " + inQuotes(skin.name) + " on part " + inQuotes(part));
        }
        // Sorted by clip name for a stable report. The map holds pointers into the set, which stay
        // valid because `set` is held for the whole loop body.
        std::map<std::string, const engine::AnimationClip*> clips;
        for (const auto& [clipName, clip] : set->clips) clips[clipName] = &clip;
        for (const auto& [clipName, clip] : clips) {
            for (const auto& timeline : clip->timelines)
                for (const auto& key : timeline.sprite) art(key.value, "clip " + inQuotes(clipName) + " on part " + inQuotes(timeline.part));
            // Only "playSound" events carry a sound name in their text; the text of other events
            // is not checked.
            for (const auto& event : clip->events)
                if (event.name == "playSound" && !sound(event.text))
                    report(file, "clip " + inQuotes(clipName) + " plays sound " + inQuotes(event.text) + ", but Sounds/ has no " +
                                     event.text + ".wav or .ogg");
        }
    }
}

// Looks only at names: a file that is not an object, a list of another type and entries that are
// not strings are passed over without a line.
void Checker::archives() {
    for (const std::string& file : filesIn("Archives")) {
        auto doc = readJson(file);
        if (!doc || !doc->is_object()) continue;
        // contains comes first because [] on a non-const JSON object would insert a null member
        // under a missing key.
        if (const json* prefabs = doc->contains("prefabs") ? &(*doc)["prefabs"] : nullptr; prefabs && prefabs->is_array())
            for (const json& n : *prefabs)
                if (n.is_string() && !templates_.has(n.get<std::string>()))
                    report(file, "lists template " + inQuotes(n.get<std::string>()) + ", which does not exist");
        if (const json* icons = doc->contains("icons") ? &(*doc)["icons"] : nullptr; icons && icons->is_object())
            for (auto it = icons->begin(); it != icons->end(); ++it)
                if (it.value().is_string() && !contentFile(it.value().get<std::string>()))
                    report(file, "the icon of " + inQuotes(it.key()) + " is art " + inQuotes(it.value().get<std::string>()) +
                                     ", which does not exist");
    }
}

void Checker::episodes() {
    // Placements name an entry of the enemies archive, and the entry is the template's name.
    std::set<std::string> archived;
    // The enemies archive may be spread over several resources, so their lists are merged before a
    // placement is judged. The names come without an extension, which is added here.
    for (const std::string& resource : archiveResources(dir_, "enemies")) {
        auto doc = readJson(resource + ".json");
        if (doc && doc->is_object() && doc->contains("prefabs") && (*doc)["prefabs"].is_array())
            for (const json& n : (*doc)["prefabs"])
                if (n.is_string()) archived.insert(n.get<std::string>());
    }
    for (const std::string& file : filesIn("Data/Episodes")) {
        auto doc = readJson(file);
        // The episode reader reports files of the wrong shape; here only the names count.
        if (!doc || !doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array()) continue;
        const json& levels = (*doc)["levels"];
        for (size_t i = 0; i < levels.size(); ++i) {
            const json& level = levels[i];
            if (!level.is_object() || !level.contains("enemies") || !level["enemies"].is_array()) continue;
            // Levels are counted from 1 in the report: index 0 gives "level 1", followed by the id
            // in brackets when it is a text.
            std::string where = "level " + std::to_string(i + 1);
            if (level.contains("id") && level["id"].is_string()) where += " (" + inQuotes(level["id"].get<std::string>()) + ")";
            for (const json& placement : level["enemies"]) {
                if (!placement.is_object() || !placement.contains("name") || !placement["name"].is_string()) continue;
                std::string name = placement["name"];
                // One line at most per placement, with the archive tested first: a name the
                // archive lacks is reported as that even if a template of that name exists.
                // Placing the same bad enemy twice in a level gives equal lines, which report
                // reduces to one.
                if (!archived.count(name)) report(file, where + " places enemy " + inQuotes(name) + ", which the enemies archive does not list");
                else if (!templates_.has(name)) report(file, where + " places enemy " + inQuotes(name) + ", whose template does not exist");
            }
        }
    }
}

// The figures named by the player levels, each once and in order of first use: levels with a, a, b
// give a, b. The file is read again on each call; if it is not valid JSON, the repeated line is
// dropped by report.
std::vector<std::string> Checker::characterTemplates() {
    std::vector<std::string> names;
    auto doc = readJson("Data/player_setup.json");
    if (!doc || !doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array()) return names;
    for (const json& level : (*doc)["levels"])
        if (level.is_object() && level.contains("prefabId") && level["prefabId"].is_string() &&
            std::find(names.begin(), names.end(), level["prefabId"].get<std::string>()) == names.end())
            names.push_back(level["prefabId"].get<std::string>());
    return names;
}

// Missing figures are reported here, which lets codeNames skip a figure without a template.
void Checker::characters() {
    for (const std::string& name : characterTemplates())
        if (!templates_.has(name)) report("Data/player_setup.json", "\"prefabId\" names template " + inQuotes(name) + ", which does not exist");
}

// Checks what no content file mentions. Sounds and templates are simple lookups; a clip row must
// first be led to an animation set, in a way that depends on its owner, before clipsOf can compare
// the clips.
void Checker::codeNames(const CodeContentNames& code) {
    for (const std::string& name : code.soundEffects)
        if (!sound(name)) report("Sounds/" + name + ".wav", "missing (nor .ogg); the code plays it as a sound effect");
    for (const std::string& name : code.musicTracks)
        if (!sound(name)) report("Sounds/" + name + ".wav", "missing (nor .ogg); the code plays it as music");
    for (const std::string& name : code.templates)
        if (!templates_.has(name)) report("Templates/", "no template " + inQuotes(name) + ", which the code builds");

    for (const CodeClips& row : code.clips) {
        switch (row.owner) {
        case ClipOwner::Set: {
            std::string file = "Animations/" + row.name + ".json";
            // Content need not refer to this set at all, so its absence has to be reported here;
            // clipsOf would pass over it silently.
            if (!animations_.find(row.name)) report(file, "missing; the code plays clips of animation set " + inQuotes(row.name));
            else clipsOf(row.name, row.clips, file);
            break;
        }
        case ClipOwner::Component:
            for (const std::string& name : templates_.names()) {
                const engine::TemplateOutline& t = *templates_.outline(name);
                for (const auto& c : t.components) {
                    if (c.type != row.name) continue;
                    if (!row.onlyWhen.empty()) {
                        // The row applies only if the field is present, boolean and true; an
                        // absent or differently typed field counts as false. The data pointer may
                        // be null, so it is tested first.
                        const json* flag = c.data && c.data->contains(row.onlyWhen) ? &(*c.data)[row.onlyWhen] : nullptr;
                        if (!flag || !flag->is_boolean() || !flag->get<bool>()) continue;
                    }
                    std::string set;
                    bool hasVisual = false;
                    for (const auto& v : t.components)
                        if (v.type == "Animator" && (v.node == c.node || v.node.rfind(c.node + "/", 0) == 0)) {
                            hasVisual = true;
                            for (const auto& r : v.references)
                                if (r.kind == engine::ReferenceKind::AnimationSet) set = r.name;
                            // Only the first matching Animator counts, even when it names no set.
                            break;
                        }
                    std::string visual = "the visual of " + c.type + " at " + inQuotes(c.node);
                    if (!hasVisual) report(relative(t.file), c.type + " at " + inQuotes(c.node) + " has no Animator to play its clips on");
                    else clipsOf(set, row.clips, relative(t.file), visual);
                }
            }
            break;
        case ClipOwner::Template:
        case ClipOwner::Character: {
            // A template row gives a single owner and a character row gives each figure of the
            // player levels; the rest of the work is the same for both.
            std::vector<std::string> owners = row.owner == ClipOwner::Template ? std::vector<std::string>{row.name} : characterTemplates();
            for (const std::string& name : owners) {
                const engine::TemplateOutline* t = templates_.outline(name);
                if (!t) continue;  // reported as a missing template
                std::string visual = "Animator " + std::to_string(row.animator) + " of " + inQuotes(name);
                std::string set = animatorSet(*t, row.animator);
                // An empty set means either that the template has too few Animators or that the
                // chosen one names no set; both get this line.
                if (set.empty()) report(relative(t->file), visual + " is missing; the code plays clips on it");
                else clipsOf(set, row.clips, relative(t->file), visual);
            }
            break;
        }
        }
    }
}

} // namespace

std::vector<std::string> checkContentReferences(const std::string& contentDirectory, const engine::TemplateLibrary& templates,
                                                const engine::AnimationLibrary& animations, const CodeContentNames& code) {
    Checker check(contentDirectory, templates, animations);
    check.templateReferences();
    check.animationSets();
    check.archives();
    check.episodes();
    check.characters();
    check.codeNames(code);
    return check.problems;
}

} // namespace plonk
