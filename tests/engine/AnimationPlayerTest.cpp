/*
 * Runs an AnimationPlayer through short scripts and compares the handler calls, state names and
 * part poses with worked-out values. The player tests parse the same fixture, whose event times
 * and keys the expected numbers come from, so changing a clip there means recomputing them. The
 * Rig test builds its parts by hand and moves them without a player. The Animator test draws real
 * frames and compares their signatures, which needs SDL's video subsystem up before the scene
 * opens and until it is gone.
 */
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "support/DrawnScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Once: events at its start, middle and end. Loop: one event a quarter into each loop.
const char* FIXTURE = R"({
  "parts": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "position": [10, 0], "sprite": "Arm" },
    { "name": "tail", "position": [0, -10], "follow": { "target": "root", "distance": 10 } }
  ],
  "skins": { "Gold": { "arm": "GoldArm" } },
  "clips": {
    "Once": {
      "duration": 1,
      "timelines": { "root": { "alpha": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] } },
      "events": [ { "time": 0, "name": "start" }, { "time": 0.5, "name": "mid", "text": "EnemyBounce" },
                  { "time": 1, "name": "end" } ]
    },
    "Loop": { "duration": 1, "events": [ { "time": 0.25, "name": "tick" } ] },
    "Other": {
      "duration": 2,
      "timelines": {
        "root": {
          "position": [ { "time": 0, "value": [0, 0], "curve": "inOutQuad" }, { "time": 1, "value": [100, 0] } ],
          "rotation": [ { "time": 0, "value": 0, "curve": "stepped" }, { "time": 1, "value": 90 } ],
          "scale": [ { "time": 0, "value": 2 } ]
        },
        "arm": { "sprite": [ { "time": 0, "value": "ArmA" }, { "time": 1.5, "value": "ArmB" } ] }
      }
    }
  }
})";

// Uses EXPECT because ASSERT can't be used in a function that returns a value; if parsing fails,
// the caller gets a null set.
std::shared_ptr<const AnimationSet> fixtureSet() {
    AnimationSetLoad load = parseAnimationSet(nlohmann::json::parse(FIXTURE), "Fixture", "Fixture.json");
    EXPECT_TRUE(load.set) << load.error;
    return load.set;
}

// Records every handler call as "E:name:text" or "C:track:name".
struct Recorder {
    // Events and completions share one list, so their order relative to each other is checked too,
    // such as "end" coming before the completion of "Once".
    std::vector<std::string> calls;
    // Both handlers keep a pointer to this recorder, so it must stay in place and alive for as
    // long as the player is updated.
    void attach(AnimationPlayer& p) {
        p.addEventHandler([this](const std::string& n, const std::string& t) { calls.push_back("E:" + n + ":" + t); });
        p.addCompletionHandler([this](const TrackEntry& e) {
            calls.push_back("C:" + std::to_string(e.track) + ":" + e.name);
        });
    }
};

// One scripted call on the player. An op reads just the fields it needs and the rest keep their
// defaults: SetName uses the name alone, Update the value alone.
struct Step {
    enum Op { Set, SetName, Update, Clear } op;
    std::string name;
    float value = 0.0f;  // dt for Update
    bool loop = false;
    int track = 0;
};
// The braces fill the fields in declaration order, so 0.0f only holds the place of value ahead of
// loop and track.
Step set(const std::string& n, bool loop, int track = 0) { return {Step::Set, n, 0.0f, loop, track}; }
Step setName(const std::string& n) { return {Step::SetName, n}; }
Step update(float dt) { return {Step::Update, "", dt}; }
Step clear(int track) { return {Step::Clear, "", 0.0f, false, track}; }

// The calls are the complete sequence, so an extra call fails the case just as a missing one does.
// The final state is that of track 0 and is empty once the track is cleared.
struct ContractCase {
    const char* title;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    std::string finalState;
};

} // namespace

TEST(AnimationPlayer, PlaybackContract) {
    // The times decide what is heard. A 2.6 s frame of "Loop" passes ticks at 0.25, 1.25 and 2.25
    // and loop ends at 1 and 2, which makes five calls. Restarting "Loop" after 0.5 s and playing
    // 0.6 s more gives two ticks and no completion, since neither run reaches 1 s. Setting the
    // same name instead lets the state run on to 1.1 s: one tick, one completion, and the next
    // tick at 1.25 not yet reached.
    const std::vector<ContractCase> cases = {
        {"a once-state raises its events as it passes them and completes once at its end",
         {set("Once", false), update(0.4f), update(0.6f), update(1.0f)},
         {"E:start:", "E:mid:EnemyBounce", "E:end:", "C:0:Once"},
         "Once"},
        {"one long frame passes every event, end event before completion",
         {set("Once", false), update(5.0f)},
         {"E:start:", "E:mid:EnemyBounce", "E:end:", "C:0:Once"},
         "Once"},
        {"a looping state completes at the end of every loop, also within one long frame",
         {set("Loop", true), update(2.6f)},
         {"E:tick:", "C:0:Loop", "E:tick:", "C:0:Loop", "E:tick:"},
         "Loop"},
        {"a state replaced before its end does not complete",
         {set("Once", false), update(0.6f), set("Loop", true), update(0.5f)},
         {"E:start:", "E:mid:EnemyBounce", "E:tick:"},
         "Loop"},
        {"setting the same state again restarts it",
         {set("Loop", true), update(0.5f), set("Loop", true), update(0.6f)},
         {"E:tick:", "E:tick:"},
         "Loop"},
        {"setting the animation name keeps a state of the same name running",
         {setName("Loop"), update(0.5f), setName("Loop"), update(0.6f)},
         {"E:tick:", "C:0:Loop"},
         "Loop"},
        {"setting a different animation name replaces the state",
         {setName("Loop"), update(0.5f), setName("Once"), update(0.2f)},
         {"E:tick:", "E:start:"},
         "Once"},
        {"an unknown state leaves the track as it was",
         {set("Loop", true), set("Missing", true), update(1.0f)},
         {"E:tick:", "C:0:Loop"},
         "Loop"},
        {"a cleared track neither plays nor completes",
         {set("Once", false), update(0.2f), clear(0), update(2.0f)},
         {"E:start:"},
         ""},
        {"each track holds its own state and completes on its own",
         {set("Loop", true, 0), set("Once", false, 1), update(1.0f)},
         {"E:tick:", "C:0:Loop", "E:start:", "E:mid:EnemyBounce", "E:end:", "C:1:Once"},
         "Loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        LogCapture quiet;
        AnimationPlayer player(fixtureSet());
        // A SetName step carries no loop flag, unlike a Set step, so the player's own setting is
        // fixed before the steps run.
        player.setLoop(true);
        Recorder rec;
        // Attached before the first step, as "Once" has an event at time 0 that would otherwise be
        // missed.
        rec.attach(player);
        for (const auto& s : c.steps) {
            switch (s.op) {
            case Step::Set: player.setAnimation(s.track, s.name, s.loop); break;
            case Step::SetName: player.setAnimationName(s.name); break;
            case Step::Update: player.update(s.value); break;
            case Step::Clear: player.clearTrack(s.track); break;
            }
        }
        EXPECT_EQ(rec.calls, c.calls);
        EXPECT_EQ(player.currentStateName(0), c.finalState);
    }
}

TEST(AnimationPlayer, CompletionHandlersRunInOrderUntilRemoved) {
    AnimationPlayer player(fixtureSet());
    std::vector<std::string> calls;
    // Only this handle is kept, because the second handler stays on to show that removing one
    // leaves the other in place.
    EventHandle first = player.addCompletionHandler([&](const TrackEntry&) { calls.push_back("first"); });
    player.addCompletionHandler([&](const TrackEntry&) { calls.push_back("second"); });
    player.setAnimation(0, "Loop", true);
    player.update(1.0f);
    player.removeCompletionHandler(first);
    player.update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(AnimationPlayer, CompletionHandlerCanChainTheNextState) {
    // The respawn pattern: "Appear" once, then the looping move state from its completion.
    AnimationPlayer player(fixtureSet());
    std::vector<std::string> calls;
    player.addEventHandler([&](const std::string& n, const std::string&) { calls.push_back(n); });
    // Declared before the handler, which captures it by reference: the handle is known only once
    // addCompletionHandler returns, and the handler needs it later to remove itself.
    EventHandle h = 0;
    h = player.addCompletionHandler([&](const TrackEntry& e) {
        calls.push_back("done " + e.name);
        // Removes the handler while it is running. If it stayed, the end of each "Loop" would call
        // it again and restart the state.
        player.removeCompletionHandler(h);
        player.setAnimation(0, "Loop", true);
    });
    player.setAnimation(0, "Once", false);
    player.update(1.5f);  // the rest of this frame is not carried into the new state
    EXPECT_EQ(player.currentStateName(), "Loop");
    // The list of calls can't show whether the spare 0.5 s was dropped: carried over, it would
    // have raised "tick" already in the first update, and the list would read the same. The track
    // time tells the two apart.
    EXPECT_FLOAT_EQ(player.trackTime(), 0.0f);
    player.update(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "end", "done Once", "tick"}));
}

TEST(AnimationPlayer, StoppingTheLoopEndsAtTheNextCompletion) {
    AnimationPlayer player(fixtureSet());
    std::vector<bool> completedLooping;
    player.addCompletionHandler([&](const TrackEntry& e) { completedLooping.push_back(e.loop); });
    player.setAnimation(0, "Loop", true);
    player.update(0.5f);
    // Turned off at 0.5 s. The next 3 s would pass three loop ends, at 1, 2 and 3, but the state
    // now stops at the first, and the entry given to the handler already has its loop flag off.
    player.setTrackLoop(0, false);
    player.update(3.0f);
    EXPECT_EQ(completedLooping, std::vector<bool>{false});
    EXPECT_TRUE(player.isFinished());
    player.setTrackLoop(0, true);  // looping again starts the next play-through
    player.update(1.0f);
    EXPECT_EQ(completedLooping, (std::vector<bool>{false, true}));
}

TEST(AnimationPlayer, PosesTheRigFromKeysSkinsAndParents) {
    AnimationPlayer player(fixtureSet());
    Rig& rig = player.rig();
    int root = rig.partIndex("root"), arm = rig.partIndex("arm");

    player.setAnimation(0, "Once", false);
    // Alpha runs from 0 to 1 over the 1 s clip, so a quarter of a second gives 0.25. The arm has
    // no alpha key of its own and takes the root's.
    player.update(0.25f);
    EXPECT_FLOAT_EQ(rig.pose(root).alpha, 0.25f);
    EXPECT_FLOAT_EQ(rig.worldPose(arm).alpha, 0.25f);  // alpha multiplies down to children

    player.setAnimation(0, "Other", true);
    player.update(0.25f);
    EXPECT_NEAR(rig.pose(root).position.x, 12.5f, 1e-4f);  // in-out quadratic: 2 * 0.25^2 of the way
    EXPECT_FLOAT_EQ(rig.pose(root).rotation, 0.0f);        // stepped holds until the next key
    EXPECT_FLOAT_EQ(rig.pose(root).alpha, 1.0f);           // not keyed here: back to setup
    EXPECT_EQ(rig.pose(arm).sprite, "ArmA");
    // Brings the track to 1 s, where the position reaches its last key and the stepped rotation
    // jumps to 90.
    player.update(0.75f);
    // The arm's offset (10, 0) is first scaled to (20, 0), then turned by 90 degrees to (0, 20),
    // then added to the parent's (100, 0).
    WorldPose w = rig.worldPose(arm);  // parent at (100, 0), scale 2, rotated 90: arm (10, 0) -> (100, 20)
    EXPECT_NEAR(w.position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(w.position.y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.rotation, 90.0f);
    // At 1.6 s the track is past the sprite key at 1.5.
    player.update(0.6f);
    EXPECT_EQ(rig.pose(arm).sprite, "ArmB");

    // With the track cleared nothing keys the sprite, so the skin's replacement for "Arm" shows.
    // No update follows here or after the next setAnimation, so these calls must refresh the pose
    // themselves.
    player.clearTrack(0);
    EXPECT_TRUE(player.setSkin("Gold"));
    EXPECT_EQ(rig.pose(arm).sprite, "GoldArm");
    player.setAnimation(0, "Other", true);
    EXPECT_EQ(rig.pose(arm).sprite, "ArmA");  // a keyed sprite beats the skin
}

TEST(AnimationPlayer, HigherTrackOverridesWhatItKeys) {
    AnimationPlayer player(fixtureSet());
    player.setAnimation(0, "Other", true);
    player.setAnimation(1, "Once", false);
    // One second lands on the last key of both: the position at 100 on track 0 and the alpha at 1
    // on track 1.
    player.update(1.0f);
    const PartPose& root = player.rig().pose(player.rig().partIndex("root"));
    EXPECT_FLOAT_EQ(root.alpha, 1.0f);        // from track 1
    EXPECT_NEAR(root.position.x, 100.0f, 1e-3f);  // from track 0, which track 1 does not key
}

TEST(Rig, TrailingPartsAreDraggedAtTheirDistance) {
    PartDefinition head{"head", "", {}, std::nullopt};
    PartDefinition body{"body", "", {}, AnchorFollow{"head", 40.0f, 0.0f}};
    // The setup positions put body 40 below head and tip 40 below body, exactly their follow
    // distances, so nothing is stretched before the head moves.
    body.setup.position = {0.0f, -40.0f};
    PartDefinition tip{"tip", "", {}, AnchorFollow{"body", 40.0f, 0.0f}};
    tip.setup.position = {0.0f, -80.0f};
    // An empty target makes this part follow the external anchor; its distance is 0 and its lag
    // 0.5 s.
    PartDefinition lagging{"lagging", "", {}, AnchorFollow{"", 0.0f, 0.5f}};
    // The checks below use these positions as part indices: body is 1, tip 2 and lagging 3.
    Rig rig({head, body, tip, lagging});

    // The head is now 100 to the right of the body, which is pulled along that line until 40
    // remain, at x = 60.
    rig.findPose("head")->position = {100.0f, -40.0f};
    rig.updateFollowers(0.016f);
    EXPECT_NEAR(rig.worldPose(1).position.x, 60.0f, 1e-3f);  // pulled straight along
    EXPECT_NEAR(rig.worldPose(1).position.y, -40.0f, 1e-3f);
    // Holds after a single update only if body moves before tip. Measured against the body's old
    // place, tip would still be 40 away and stay put, ending about 72 from the body's new one.
    EXPECT_NEAR(Vec2::distance(rig.worldPose(2).position, rig.worldPose(1).position), 40.0f, 1e-3f);

    // The distance shrinks to 30, below the limit of 40, so the link is slack and the body stays
    // at x = 60.
    rig.findPose("head")->position = {90.0f, -40.0f};  // moving back towards the body does not push it
    rig.updateFollowers(0.016f);
    EXPECT_NEAR(rig.worldPose(1).position.x, 60.0f, 1e-3f);

    // The external anchor with a lag: a time constant of 0.5 s covers 1 - e^-1 of the way in 0.5 s.
    rig.setExternalAnchor({100.0f, 0.0f});
    // One time constant covers about 63 of the 100 units.
    rig.updateFollowers(0.5f);
    EXPECT_NEAR(rig.worldPose(3).position.x, 100.0f * (1.0f - std::exp(-1.0f)), 1e-2f);
    // Ten more seconds are twenty time constants, after which the distance left is far below the
    // tolerance.
    for (int i = 0; i < 100; ++i) rig.updateFollowers(0.1f);
    EXPECT_NEAR(rig.worldPose(3).position.x, 100.0f, 1e-2f);
}

// A held animator draws the pose it had when the hold began, while its player runs on and raises
// its events as before (game rules listen to them); released, it shows the live pose again.
TEST(Animator, AHeldPoseStandsStillWhileTheEventsGoOn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Lives in an inner block, so that it and the animator are destroyed before the video
        // subsystem is shut down.
        testing_support::DrawnScene drawn;
        ASSERT_TRUE(drawn.open());
        Renderer& r = drawn.renderer();
        Animator animator(fixtureSet());
        // A fixed step keeps the frames independent of the real clock.
        animator.deltaTime = [] { return 0.1f; };
        AnimationPlayer& player = *animator.player();
        player.setAnimation(0, "Other", true);  // moves the root, and the arm with it
        player.setAnimation(1, "Once", false);  // events at 0, 0.5 and 1 s
        Recorder recorder;
        recorder.attach(player);
        // Draws the animator at a fixed place and returns a value for what was drawn, so only a
        // change of pose can change the result.
        auto signature = [&] {
            r.beginSignature({0, 0, 0, 255});
            animator.draw(r, WorldTransform{{540, 960}});
            return r.endSignature();
        };
        animator.update();
        const uint64_t before = signature();

        animator.holdPose(true);
        EXPECT_TRUE(animator.poseHeld());
        // Six frames take the player from 0.1 s to 0.7 s: past "mid" at 0.5 but short of "end" at
        // 1, which is why the recorder holds two calls and no completion.
        for (int i = 0; i < 6; ++i) {
            animator.update();
            EXPECT_EQ(signature(), before) << "frame " << i << " of the hold";
        }
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"E:start:", "E:mid:EnemyBounce"}));

        animator.holdPose(false);
        // No update has run since the release, so the difference comes from showing the live pose
        // at 0.7 s in place of the one held at 0.1 s.
        EXPECT_NE(signature(), before);
        animator.holdPose(true);
        const uint64_t later = signature();
        EXPECT_NE(later, before) << "a new hold takes the pose of its own start";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
