/*
 * Parses one small valid document as it stands, then breaks it in one place per case and expects
 * an error that names the file and the fault. A library is loaded from a temporary folder holding
 * a good and a broken file, and the shipped animations go through the same loader. The cases share
 * no state, since validSet() builds a fresh document on every call.
 */
#include "engine/AnimationClip.h"
#include "engine/BuildPaths.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
using nlohmann::json;

namespace {

// An empty variable counts as unset and falls back to the source content. The null check has to
// come before the read of *env.
std::string contentDir() {
    const char* env = std::getenv("PLONK_CONTENT_DIR");
    return env && *env ? env : build_paths::sourceContent;
}

// The malformed cases point into this document by index, so "body" must stay part 0, "eye" part 1
// with "body" as its parent, and the clip 1 s long.
json validSet() {
    return json::parse(R"({
      "parts": [ { "name": "body", "sprite": "Body" }, { "name": "eye", "parent": "body" } ],
      "skins": { "Red": { "body": "RedBody" } },
      "clips": {
        "Idle": {
          "duration": 1,
          "timelines": { "body": { "alpha": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.5 } ] } },
          "events": [ { "time": 0.5, "name": "playSound", "text": "Pop" } ]
        }
      }
    })");
}

} // namespace

TEST(AnimationClipLoader, ReadsAValidSet) {
    AnimationSetLoad load = parseAnimationSet(validSet(), "Blob", "Blob.json");
    // A failed load leaves the set empty, so the ASSERT below must stop the test before anything
    // is read through it.
    ASSERT_TRUE(load.set) << load.error;
    const AnimationClip* idle = load.set->findClip("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    ASSERT_EQ(idle->events.size(), 1u);
    EXPECT_EQ(idle->events[0].text, "Pop");
    ASSERT_NE(load.set->findSkin("Red"), nullptr);
    EXPECT_EQ(load.set->parts[1].parent, "body");
}

TEST(AnimationClipLoader, RejectsMalformedDataNamingFileAndPlace) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace
        json value;
        const char* expected;  // part of the error
    };
    // Each case brings in a single fault, so the expected text can only come from that fault. For
    // example, moving the second alpha key to time 2 puts it past the end of the 1 s clip, and
    // giving "eye" a follow target clashes with the parent it already has.
    const std::vector<Case> cases = {
        {"/clips/Idle/speed", 2, "unknown key \"speed\""},
        {"/parts/0/colour", json::array({1, 1, 1}), "unknown key \"colour\""},
        {"/clips/Idle/duration", "long", "clips.Idle.duration: expected a number"},
        {"/clips/Idle/duration", 0, "must be above 0"},
        {"/clips/Idle/timelines/wing", json::object(), "no part \"wing\""},
        {"/parts/1/parent", "tail", "no earlier part \"tail\""},
        {"/skins/Red/horn", "Horn", "no part \"horn\""},
        {"/clips/Idle/timelines/body/alpha/1/time", 2, "outside the clip"},
        {"/clips/Idle/timelines/body/alpha",
         json::array({json{{"time", 0.5}, {"value", 1}}, json{{"time", 0.2}, {"value", 0}}}), "out of time order"},
        {"/clips/Idle/timelines/body/alpha/0/curve", "bouncy", "unknown curve \"bouncy\""},
        {"/clips/Idle/timelines/body/scale", json::array({json{{"time", 0}, {"value", json::array({1})}}}),
         "expected a number or an array of two numbers"},
        {"/clips/Idle/events/0/time", -1, "outside the clip"},
        {"/clips/Idle/events/0/text", 3, "events[0].text: expected a text"},
        {"/parts/1/name", "body", "defined twice"},
        {"/parts/1/follow", json{{"target", "body"}}, "cannot also have a parent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        json doc = validSet();
        // Replaces the value if the key exists and inserts it if not, which is how "speed" or
        // "wing" gets in.
        doc[json::json_pointer(c.pointer)] = c.value;
        AnimationSetLoad load = parseAnimationSet(doc, "Blob", "Blob.json");
        EXPECT_FALSE(load.set);
        // rfind with position 0 matches only at the very start, so the file name must lead the
        // message.
        EXPECT_EQ(load.error.rfind("Blob.json: ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
    }
}

TEST(AnimationClipLoader, LibraryLogsBadFilesAndKeepsTheGoodOnes) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("plonk_anim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(dir / "Good.json") << validSet().dump();
    std::ofstream(dir / "Broken.json") << "{ \"parts\": [ ";
    LogCapture log;
    AnimationLibrary library;
    auto errors = library.loadFolder(dir.string());
    // Removed ahead of the checks, because a failing ASSERT leaves the test at once and the folder
    // would stay behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.json: not valid JSON"), std::string::npos);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Broken.json"));
    EXPECT_TRUE(library.find("Good"));
    EXPECT_FALSE(library.find("Broken"));
}

TEST(AnimationClipLoader, EveryShippedFileLoads) {
    auto folder = std::filesystem::path(contentDir()) / "Animations";
    AnimationLibrary library;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        AnimationSetLoad load = loadAnimationSetFile(entry.path().string());
        EXPECT_TRUE(load.set) << load.error;
    }
    // Without this, a folder with no animation files would pass.
    EXPECT_GT(files, 0);
    // The modal screens rely on these states.
    EXPECT_TRUE(library.loadFolder(folder.string()).empty());
    auto screen = library.find("ModalScreen");
    ASSERT_TRUE(screen);
    for (const char* state : {"Appear", "Disappear", "DisappearDark"}) EXPECT_TRUE(screen->findClip(state)) << state;
}
