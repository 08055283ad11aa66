// The command line and the input-script format: what is accepted and the message for what is not.
#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Input.h"
#include "engine/InputScript.h"

using namespace engine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = parseCommandLine({"--headless", "--fixed-dt", "0.02", "--seed", "7", "--frames", "90", "--screenshot",
                               "a.png@10", "--screenshot", "b.png", "--content", "c", "--prefs", "p.db",
                               "--input-script", "i.txt", "--trace", "t.jsonl", "--scene", "Demo", "--frame-times", "f.txt"},
                              error);
    // An assertion rather than an expectation, because the lines below dereference the result; on
    // failure the parser's message is printed.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_FLOAT_EQ(o->fixedDeltaTime, 0.02f);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 90);
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].path, "a.png");
    EXPECT_EQ(o->screenshots[0].frame, 10);
    // Without an "@frame" suffix the frame stays 0. An explicit "@0" is rejected in the next test,
    // so 0 can only mean that no frame was given.
    EXPECT_EQ(o->screenshots[1].frame, 0);
    EXPECT_EQ(o->prefsPath, "p.db");
    EXPECT_EQ(o->startScene, "Demo");
    EXPECT_EQ(o->frameTimesPath, "f.txt");
}

TEST(CommandLine, RejectsBadArgumentsWithOneLine) {
    // Some entries are well formed but out of range: zero frames, a negative time step, or a
    // screenshot at frame 11 of a 10-frame run, which only shows up when two options are compared.
    // "=x" fails for its empty name, while an empty value is accepted.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--fixed-dt", "-1"}, {"--fixed-dt", "nan"},
        {"--seed", "-3"}, {"--screenshot", "x.png@0"}, {"--screenshot", "@5"}, {"--window", "big"}, {"--bogus"},
        {"--set"}, {"--set", "novalue"}, {"--frame-times"}, {"--set", "=x"}, {"--frames", "10", "--screenshot", "late.png@11"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, SettingsKeepOrderAndSplitAtTheFirstEquals) {
    std::string error;
    auto o = parseCommandLine({"--set", "contentServerUrl=https://a.example/x?y=1", "--set", "supportMail=", "--set",
                               "contentServerUrl=http://127.0.0.1:8080/"},
                              error);
    ASSERT_TRUE(o) << error;
    using Pair = std::pair<std::string, std::string>;
    // The split leaves the second "=" of "x?y=1" inside the value. A repeated name is neither
    // merged nor replaced: both entries stay, in the order given.
    EXPECT_EQ(o->settings, (std::vector<Pair>{{"contentServerUrl", "https://a.example/x?y=1"},
                                              {"supportMail", ""},
                                              {"contentServerUrl", "http://127.0.0.1:8080/"}}));
}

TEST(InputScript, MalformedLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 10", "line 1: down needs X Y"},
        {"# ok\n\nx tap", "line 3: frame is not a number"},
        {"0 tap", "line 1: frames count from 1"},
        {"5 swipe sideways", "line 1: swipe needs"},
        {"5 jump", "line 1: unknown action: jump"},
        {"5 tap now", "line 1: unexpected text: now"},
        {"2 key", "line 1: key needs a name"},
        {"9223372036854775807 swipe up", "line 1: frame 9223372036854775807 is past the last frame"},
        {"1 tap\n9223372036854775807 key back", "line 2: frame 9223372036854775807 is past the last frame"},
        {"99999999999999999999 tap", "line 1: frame is not a number"},
        {"3 focus_lost now", "line 1: unexpected text: now"},
    };
    for (auto [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error)) << text;
        // The expected text only has to occur somewhere in the message, so entries such as "swipe
        // needs" can leave out the rest.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(InputScript, SwipeIsADragOverThreeFramesFromTheCentre) {
    std::string error;
    auto script = InputScript::parse("# a swipe\n10 swipe left\n20 key back\n", error);
    ASSERT_TRUE(script) << error;
    Input input;
    std::vector<Vec2> seen;
    bool wentDown = false, wentUp = false, back = false;
    // Runs one frame past the key press at 20, so that the key has been let go by the final
    // keyHeld check.
    for (int64_t f = 1; f <= 21; ++f) {
        input.beginFrame();
        script->apply(f, input);
        wentDown |= input.pointerWentDown() && f == 10;
        // Assigned, not or-ed: a release on any later frame would turn this back to false, so 13
        // must be the last one.
        if (input.pointerWentUp()) wentUp = f == 13;
        back |= input.backPressed() && f == 20;
        if (input.pointerHeld() || input.pointerWentUp()) seen.push_back(input.pointerPosition());
    }
    EXPECT_TRUE(wentDown);
    EXPECT_TRUE(wentUp);
    EXPECT_TRUE(back);
    // Held on frames 10, 11 and 12 and released on 13 gives four positions, moving 150 units left
    // from x 540 to 390.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front(), (Vec2{540, 960}));
    EXPECT_EQ(seen.back(), (Vec2{390, 960}));
    EXPECT_FALSE(input.keyHeld("back"));
}

TEST(InputScript, FocusLostIsSetOnItsFrameOnly) {
    std::string error;
    auto script = InputScript::parse("4 focus_lost\n", error);
    ASSERT_TRUE(script) << error;
    Input input;
    // Frames 5 and 6 have no script line, so the flag must drop without one.
    for (int64_t f = 1; f <= 6; ++f) {
        input.beginFrame();
        script->apply(f, input);
        EXPECT_EQ(input.focusLost(), f == 4) << "frame " << f;
    }
}
