// The content check: the shipped content and the code's own names resolve, and on a small content
// folder every kind of broken name is reported with its file and the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/Application.h"
#include "app/CodeContentNames.h"
#include "data/ContentCheck.h"
#include "engine/AnimationClip.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "support/TempDir.h"

using namespace plonk;

namespace {

// Loads the animation sets and templates of one content folder, as the content check needs them,
// and gathers the errors of both loaders so that a test can tell a file that failed to load from a
// name that does not resolve.
struct Loaded {
    engine::AnimationLibrary animations;
    engine::TemplateLibrary templates;
    std::vector<std::string> loadErrors;

    explicit Loaded(const std::string& dir) {
        // Templates name their components by type, such as "SlimeEnemyController", so the types
        // are registered before any template is loaded.
        app::registerComponentTypes();
        loadErrors = animations.loadFolder(dir + "/Animations");
        for (const std::string& e : templates.loadDirectory(dir + "/Templates")) loadErrors.push_back(e);
    }
};

// Puts each entry on a line of its own for failure messages; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Runs the check on the real content with the real list of names the code uses, so renaming a
// template, sound or clip on one side only makes this test fail. Load errors are expected to be
// empty first, since a file that did not load could cause misleading follow-up problems.
TEST(ContentCheck, ShippedContentAndTheCodesNamesAllResolve) {
    const std::string dir = engine::Resources::contentDirectory();
    Loaded content(dir);
    EXPECT_TRUE(content.loadErrors.empty()) << joined(content.loadErrors);
    auto problems = checkContentReferences(dir, content.templates, content.animations, app::codeContentNames());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// A content folder in which every kind of reference resolves once.
const std::map<std::string, std::string> SMALL_CONTENT = {
    {"Animations/Blob.json", R"({"parts": [{"name": "body", "sprite": "Blob/Body"}],
        "skins": {"Red": {"body": "Blob/BodyRed"}},
        "clips": {"Idle": {"duration": 1, "timelines": {"body": {"sprite": [{"time": 0, "value": "Blob/Body"}]}},
                           "events": [{"time": 0.5, "name": "playSound", "text": "Pop"}]},
                  "Move": {"duration": 1}}})"},
    {"Art/Blob/Body.svg", ""},
    {"Art/Blob/BodyRed.svg", ""},
    {"Art/Icons/Blob.svg", ""},
    {"Sounds/Pop.wav", ""},
    {"Sounds/Tune.ogg", ""},
    {"Templates/Blob.json", R"({"name": "Blob", "components": [{"type": "SlimeEnemyController", "sludgePrefabs": ["Goo"]}],
        "children": [{"name": "visual", "components": [{"type": "Animator", "set": "Blob", "state": "Idle", "skin": "Red"}]}]})"},
    {"Templates/Eye.json", R"({"name": "Eye", "components": [{"type": "EyeballEnemyController"}, {"type": "Animator", "set": "Blob"}]})"},
    {"Templates/Goo.json", R"({"name": "Goo", "components": [{"type": "Animator", "set": "Blob"}]})"},
    {"Templates/Hero.json", R"({"name": "Hero", "children": [{"name": "face", "components": [{"type": "Animator", "set": "Blob"}]}]})"},
    {"Templates/Queen.json", R"({"name": "Queen", "components": [{"type": "MaggotEnemyController", "mothPrefab": "Goo",
        "pooPrefab": "Goo", "goalIconSprite": "Art/Icons/Blob.svg"}]})"},
    {"Archives/enemies.json", R"({"prefabs": ["Blob", "Queen"]})"},
    {"Archives/enemy_icons.json", R"({"icons": {"Blob": "Art/Icons/Blob.svg"}})"},
    {"Data/Episodes/episode_1.json", R"({"levels": [{"id": "one", "enemies": [{"name": "Blob"}, {"name": "Queen"}]}]})"},
    {"Data/player_setup.json", R"({"levels": [{"movementSpeed": 10, "prefabId": "Hero"}]})"},
};

// The names the code is taken to use in the small content, one of each kind. "Pop" is found as a
// .wav and "Tune" as an .ogg, so both accepted sound formats are covered.
CodeContentNames smallCodeNames() {
    CodeContentNames code;
    code.soundEffects = {"Pop"};
    code.musicTracks = {"Tune"};
    code.templates = {"Goo"};
    // The entries cover each way to find the animation set: by its name, through a component,
    // through a template's numbered Animator, and through the character templates of
    // player_setup.json, which is why that entry has an empty name. "Roll" is not a clip of
    // "Blob", yet the content is clean: the entry depends on shouldLookAtMovementDirection, which
    // Eye.json does not set. A later case sets it to true and expects the report.
    code.clips = {
        {ClipOwner::Set, "Blob", {"Idle"}},
        {ClipOwner::Component, "SlimeEnemyController", {"Move"}},
        {ClipOwner::Component, "EyeballEnemyController", {"Roll"}, 0, "shouldLookAtMovementDirection"},
        {ClipOwner::Template, "Goo", {"Idle"}, 0},
        {ClipOwner::Character, "", {"Move"}, 0},
    };
    return code;
}

// Creates the folders on the way and replaces a file that already exists, which is what lets a
// test swap out one file of the small content. Binary mode writes the text unchanged.
void write(const std::filesystem::path& root, const std::string& file, const std::string& text) {
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file, std::ios::binary) << text;
}

// Builds the small content in a fresh temporary folder, applies the test's changes to files and
// code names, and returns what the check reports. A change maps a path to the complete new text of
// that file, not to a patch.
std::vector<std::string> checkSmallContent(const std::map<std::string, std::string>& changes,
                                           const std::function<void(CodeContentNames&)>& changeCode = {}) {
    testing_support::TempDir dir;
    for (const auto& [file, text] : SMALL_CONTENT) write(dir.path(), file, text);
    // Comes second so that the changes win: "Templates/Queen.json" replaces the file just written,
    // while a new path such as "Archives/enemies_more.json" is added beside the others.
    for (const auto& [file, text] : changes) write(dir.path(), file, text);
    CodeContentNames code = smallCodeNames();
    // The default argument is an empty function, and calling an empty std::function throws, hence
    // the test.
    if (changeCode) changeCode(code);
    Loaded content(dir.path().string());
    // The broken names must get past the loaders without an error, so that it is the content check
    // that finds them. The expectation does not stop the test, so the problems are still returned
    // and shown.
    EXPECT_TRUE(content.loadErrors.empty()) << joined(content.loadErrors);
    return checkContentReferences(dir.path().string(), content.templates, content.animations, code);
}

// The baseline for the cases below: as the unchanged content gives no problems, whatever a case
// reports comes from its own change.
TEST(ContentCheck, SmallContentWithEveryKindOfReferenceIsClean) {
    auto problems = checkSmallContent({});
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Each case starts again from the clean small content, breaks a name in a file or in the code's
// list, and looks for the line that should report it.
TEST(ContentCheck, EachBrokenNameIsReportedWithItsFile) {
    struct Case {
        std::map<std::string, std::string> changes;
        // Left empty by the cases that only change files; those that break a name used by the code
        // add it here.
        std::function<void(CodeContentNames&)> changeCode;
        // A part of the reported line, so a case may leave off the end, as the "Ooze" one does
        // after the template's name.
        std::string expected;
    };
    // Levels are counted from 1 and Animators from 0: the second entry of episode_2.json is level
    // 2, while "Animator 1" of "Goo" is a second Animator, which that template lacks. An enemy in
    // an episode can fail in two ways. "Goo" has a template but is in no enemies archive, whereas
    // "Ghost" is listed by enemies_more.json but has no template, and each gets its own wording.
    // The "flyEnemyPrefab" case shows that a name left out of a template is checked too, through
    // the component's default.
    const std::vector<Case> cases = {
        // Templates.
        {{{"Templates/Queen.json", R"({"name": "Queen", "components": [{"type": "MaggotEnemyController",
             "mothPrefab": "MothBos", "pooPrefab": "Goo"}]})"}},
         {}, R"(Templates/Queen.json: "mothPrefab" names template "MothBos", which does not exist)"},
        {{{"Templates/Moth.json", R"({"name": "Moth", "components": [{"type": "MothEnemyController"}]})"}},
         {}, R"(Templates/Moth.json: "flyEnemyPrefab" (not given: MothEnemyController's default) names template "FlyEnemy")"},
        {{{"Templates/Blob.json", R"({"name": "Blob", "components": [{"type": "SlimeEnemyController", "sludgePrefabs": ["Goo", "Ooze"]}],
             "children": [{"name": "visual", "components": [{"type": "Animator", "set": "Blob"}]}]})"}},
         {}, R"(Templates/Blob.json: "sludgePrefabs" names template "Ooze")"},
        {{{"Templates/Queen.json", R"({"name": "Queen", "components": [{"type": "MaggotEnemyController", "pooPrefab": "Goo",
             "goalIconSprite": "Art/Icons/Queen.svg"}]})"}},
         {}, R"(Templates/Queen.json: "goalIconSprite" names art "Art/Icons/Queen.svg", which does not exist)"},
        {{{"Templates/Goo.json", R"({"name": "Goo", "components": [{"type": "Animator", "set": "Gloop"}]})"}},
         {}, R"(Templates/Goo.json: "set" names animation set "Gloop", which does not exist)"},
        {{{"Templates/Goo.json", R"({"name": "Goo", "components": [{"type": "Animator", "set": "Blob", "state": "Run"}]})"}},
         {}, R"(Templates/Goo.json: "state" names clip "Run", which animation set "Blob" does not have)"},
        {{{"Templates/Goo.json", R"({"name": "Goo", "components": [{"type": "Animator", "set": "Blob", "skin": "Blue"}]})"}},
         {}, R"(Templates/Goo.json: "skin" names skin "Blue", which animation set "Blob" does not have)"},
        // Animation sets.
        {{{"Animations/Blob.json", R"({"parts": [{"name": "body", "sprite": "Blob/Gone"}],
             "clips": {"Idle": {"duration": 1}, "Move": {"duration": 1}}})"}},
         {}, R"(Animations/Blob.json: part "body" shows "Blob/Gone", but Art/Blob/Gone.svg does not exist)"},
        {{{"Animations/Blob.json", R"({"parts": [{"name": "body"}], "skins": {"Red": {"body": "Blob/Green"}},
             "clips": {"Idle": {"duration": 1}, "Move": {"duration": 1}}})"}},
         {}, R"(Animations/Blob.json: skin "Red" on part "body" shows "Blob/Green")"},
        {{{"Animations/Blob.json", R"({"parts": [{"name": "body"}], "skins": {"Red": {}},
             "clips": {"Idle": {"duration": 1, "timelines": {"body": {"sprite": [{"time": 0, "value": "Blob/Shut"}]}}},
                       "Move": {"duration": 1}}})"}},
         {}, R"(Animations/Blob.json: clip "Idle" on part "body" shows "Blob/Shut", but Art/Blob/Shut.svg does not exist)"},
        {{{"Animations/Blob.json", R"({"parts": [{"name": "body"}], "skins": {"Red": {}},
             "clips": {"Idle": {"duration": 1}, "Move": {"duration": 1, "events": [{"time": 1, "name": "playSound", "text": "Boom"}]}}})"}},
         {}, R"(Animations/Blob.json: clip "Move" plays sound "Boom", but Sounds/ has no Boom.wav or .ogg)"},
        // Archives, episodes and the character figures.
        {{{"Archives/enemies_more.json", R"({"prefabs": ["Ghost"]})"}},
         {}, R"(Archives/enemies_more.json: lists template "Ghost", which does not exist)"},
        {{{"Archives/enemy_icons.json", R"({"icons": {"Blob": "Art/Icons/Slime.svg"}})"}},
         {}, R"(Archives/enemy_icons.json: the icon of "Blob" is art "Art/Icons/Slime.svg", which does not exist)"},
        {{{"Data/Episodes/episode_2.json", R"({"levels": [{"enemies": []}, {"id": "two", "enemies": [{"name": "Goo"}]}]})"}},
         {}, R"(Data/Episodes/episode_2.json: level 2 ("two") places enemy "Goo", which the enemies archive does not list)"},
        {{{"Archives/enemies_more.json", R"({"prefabs": ["Ghost"]})"},
          {"Data/Episodes/episode_1.json", R"({"levels": [{"id": "one", "enemies": [{"name": "Ghost"}]}]})"}},
         {}, R"(Data/Episodes/episode_1.json: level 1 ("one") places enemy "Ghost", whose template does not exist)"},
        {{{"Data/player_setup.json", R"({"levels": [{"movementSpeed": 10, "prefabId": "Hero"}, {"movementSpeed": 11, "prefabId": "Hero_1"}]})"}},
         {}, R"(Data/player_setup.json: "prefabId" names template "Hero_1", which does not exist)"},
        // The code's own names.
        {{}, [](CodeContentNames& c) { c.soundEffects.push_back("Startmove"); },
         "Sounds/Startmove.wav: missing (nor .ogg); the code plays it as a sound effect"},
        {{}, [](CodeContentNames& c) { c.musicTracks.push_back("Music_Boss"); },
         "Sounds/Music_Boss.wav: missing (nor .ogg); the code plays it as music"},
        {{}, [](CodeContentNames& c) { c.templates.push_back("FloatingScore"); },
         R"(Templates/: no template "FloatingScore", which the code builds)"},
        {{}, [](CodeContentNames& c) { c.clips.push_back({ClipOwner::Set, "Blob", {"Jump"}}); },
         R"(Animations/Blob.json: no clip "Jump", which the code plays)"},
        {{}, [](CodeContentNames& c) { c.clips.push_back({ClipOwner::Set, "Shield", {"Idle"}}); },
         R"(Animations/Shield.json: missing; the code plays clips of animation set "Shield")"},
        // The visual of a component is the first Animator at or below its node.
        {{}, [](CodeContentNames& c) { c.clips.push_back({ClipOwner::Component, "SlimeEnemyController", {"Jump"}}); },
         R"(Templates/Blob.json: the visual of SlimeEnemyController at "Blob" (animation set "Blob") has no clip "Jump", which the code plays)"},
        // An Animator beside the component's node is another's visual, not its own.
        {{{"Templates/Blob.json", R"({"name": "Blob", "children": [
             {"name": "brain", "components": [{"type": "SlimeEnemyController", "sludgePrefabs": ["Goo"]}]},
             {"name": "brainy", "components": [{"type": "Animator", "set": "Blob"}]}]})"}},
         {}, R"(Templates/Blob.json: SlimeEnemyController at "Blob/brain" has no Animator to play its clips on)"},
        {{{"Templates/Eye.json", R"({"name": "Eye", "components": [{"type": "EyeballEnemyController", "shouldLookAtMovementDirection": true},
             {"type": "Animator", "set": "Blob"}]})"}},
         {}, R"(Templates/Eye.json: the visual of EyeballEnemyController at "Eye" (animation set "Blob") has no clip "Roll")"},
        {{}, [](CodeContentNames& c) { c.clips.push_back({ClipOwner::Template, "Goo", {"Idle"}, 1}); },
         R"(Templates/Goo.json: Animator 1 of "Goo" is missing; the code plays clips on it)"},
        {{{"Data/player_setup.json", R"({"levels": [{"movementSpeed": 10, "prefabId": "Goo"}]})"}},
         [](CodeContentNames& c) { c.clips.push_back({ClipOwner::Character, "", {"Jump"}, 0}); },
         R"(Templates/Goo.json: Animator 0 of "Goo" (animation set "Blob") has no clip "Jump", which the code plays)"},
    };
    for (const Case& c : cases) {
        auto problems = checkSmallContent(c.changes, c.changeCode);
        bool found = false;
        // One matching line is enough, as a single change may break more than one thing: the
        // "Ghost" placement also leaves the archive listing a template that does not exist.
        for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << joined(problems);
    }
}

// The Queen file gives "flyEnemyPrefab" a template that exists, because leaving it out would add a
// report about the default "FlyEnemy" and spoil the count.
TEST(ContentCheck, ProblemsAreInTheirOwnFileAndReportedOnce) {
    // Two placements of the same unlisted enemy in one level, and a template naming the same
    // missing art twice: one line each, in the file that names it.
    auto problems = checkSmallContent({
        {"Data/Episodes/episode_1.json", R"({"levels": [{"id": "one", "enemies": [{"name": "Goo"}, {"name": "Goo"}]}]})"},
        {"Templates/Queen.json", R"({"name": "Queen", "components": [{"type": "MaggotEnemyController", "pooPrefab": "Goo",
             "goalIconSprite": "Art/Queen.svg"}, {"type": "MothEnemyController", "flyEnemyPrefab": "Goo", "goalIconSprite": "Art/Queen.svg"}]})"},
    });
    // "Goo" has a template but is not among the archive's "Blob" and "Queen", which gives one
    // problem for its two placements; the missing picture gives the other. The assertion stops the
    // test on any other count, so the indexing below stays in range.
    ASSERT_EQ(problems.size(), 2u) << joined(problems);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix. The two checks also fix the order: template problems come before episode problems.
    EXPECT_EQ(problems[0].rfind("Templates/Queen.json: ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("Data/Episodes/episode_1.json: ", 0), 0u) << problems[1];
}

} // namespace
