/*
 * Drives tweens with hand-picked time steps, either directly through update or through a
 * TweenRunner, and checks the values and callbacks that come out. A tween is built on a caller's
 * value, given its ease, delay, owner or completion callback, and then started; from there time
 * reaches it through the runner. The written values are declared before the tween or runner that
 * changes them, so they outlive it. A tween leaves the runner when it finishes or its owner dies.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One flying coin: y to the target over d; x out to the side, half back, then home, each later
// move taking over; opaque at once; the whole eased in-out quadratic and delayed by `delay`.
struct Coin {
    // x starts at 0.1 instead of 0, so the first move to 60 covers 59.9 and depends on the value
    // found at its start.
    Vec2 position{0.1f, 0.0f};
    float alpha = 0.0f;
    std::vector<std::string> calls;

    // The moves write to position and the lambdas hold this, so the Coin has to stay alive and in
    // place while the sequence runs.
    Tween build(float d, float side, Vec2 target, float delay) {
        Tween seq = Tween::sequence();
        seq.insert(0.0f, Tween::moveY(position, target.y, d));
        seq.insert(0.0f, Tween::moveX(position, side + target.x, d / 3.0f));
        seq.insert(d / 3.0f, Tween::moveX(position, side * 0.5f + target.x, d / 3.0f));
        // Begins at d / 2 although the second move lasts until 2d / 3, so for d / 6 both cover x
        // and this one has to win.
        seq.insert(d / 2.0f, Tween::moveX(position, target.x, d / 2.0f));
        seq.insert(0.0f, Tween::fade([this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f, 0.01f));
        seq.insertCallback(0.0f, [this] { calls.push_back("send"); });
        // The ease bends the clock of the whole sequence; the moves inside stay linear in that
        // bent time. A quarter of the way in, the clock stands at 2 * 0.25 * 0.25 = 0.125 of d.
        seq.setEase(Ease::InOutQuad).setDelay(delay).onComplete([this] { calls.push_back("reached"); });
        return seq;
    }
};

} // namespace

TEST(Tween, CoinSequenceFollowsItsTimeLine) {
    // d = 0.5 and steps of 0.125 s land exactly on the checkpoints. Eased sequence time at a
    // quarter, half and three quarters: 0.125, 0.5 and 0.875 of d.
    const float d = 0.5f, side = 60.0f, delay = 0.5f;
    const Vec2 target{0.0f, 500.0f};
    struct Row {
        float dt;
        float x, y, alpha;
        std::vector<std::string> calls;
    };
    // The steps add up from row to row. In the third row the eased clock is at 0.0625 s, which is
    // 0.375 of the first x move's 0.1667 s. In the fifth it is at 0.4375 s, three quarters through
    // the last x move, so 45 * 0.25 = 11.25 is left.
    const std::vector<Row> rows = {
        {0.25f, 0.1f, 0.0f, 0.0f, {}},             // still waiting for its delay
        {0.25f, 0.1f, 0.0f, 0.0f, {"send"}},       // the delay is spent: the sequence starts
        {0.125f, 0.1f + 59.9f * 0.375f, 62.5f, 1.0f, {"send"}},
        {0.125f, 45.0f, 250.0f, 1.0f, {"send"}},   // second x move half way; the third starts from there
        {0.125f, 45.0f * 0.25f, 437.5f, 1.0f, {"send"}},
        {0.125f, 0.0f, 500.0f, 1.0f, {"send", "reached"}},
        {1.0f, 0.0f, 500.0f, 1.0f, {"send", "reached"}},
    };
    Coin coin;
    TweenRunner runner;
    runner.start(coin.build(d, side, target, delay));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        runner.update(rows[i].dt);
        EXPECT_NEAR(coin.position.x, rows[i].x, 1e-3f);
        EXPECT_NEAR(coin.position.y, rows[i].y, 1e-3f);
        EXPECT_NEAR(coin.alpha, rows[i].alpha, 1e-5f);
        EXPECT_EQ(coin.calls, rows[i].calls);
    }
    EXPECT_EQ(runner.size(), 0u);
}

TEST(Tween, OneLongFrameEndsEverythingInOrder) {
    Coin coin;
    TweenRunner runner;
    runner.start(coin.build(0.3f, -55.0f, {20.0f, 400.0f}, 0.6f));
    // One step passes the 0.6 s delay and the 0.3 s sequence together, yet the callbacks keep
    // their order and x ends on the last move's target.
    runner.update(10.0f);
    EXPECT_FLOAT_EQ(coin.position.x, 20.0f);
    EXPECT_FLOAT_EQ(coin.position.y, 400.0f);
    EXPECT_FLOAT_EQ(coin.alpha, 1.0f);
    EXPECT_EQ(coin.calls, (std::vector<std::string>{"send", "reached"}));
}

TEST(Tween, DiesWithItsOwnerWithoutCompleting) {
    auto owner = std::make_unique<Lifetime>();
    Vec2 position;
    bool completed = false;
    TweenRunner runner;
    runner.start(Tween::move(position, {100.0f, 0.0f}, 1.0f).setOwner(owner->token()).onComplete([&] {
        completed = true;
    }));
    runner.update(0.5f);
    EXPECT_FLOAT_EQ(position.x, 50.0f);
    // Expires the token between two updates; the next update drops the tween without writing the
    // position again or calling onComplete.
    owner.reset();
    runner.update(0.25f);
    EXPECT_FLOAT_EQ(position.x, 50.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.size(), 0u);
}

TEST(Tween, ValuesEasingsAndLongDurations) {
    struct Case {
        const char* title;
        Ease ease;
        float duration, elapsed, expected;  // value runs from 0 to 100
    };
    const std::vector<Case> cases = {
        {"linear half way", Ease::Linear, 2.0f, 1.0f, 50.0f},
        {"in-out quadratic at a quarter", Ease::InOutQuad, 1.0f, 0.25f, 12.5f},
        {"in-out quadratic at three quarters", Ease::InOutQuad, 1.0f, 0.75f, 87.5f},
        {"longer than a 16-bit count of milliseconds", Ease::Linear, 100.0f, 70.0f, 70.0f},
        {"zero duration ends at once", Ease::Linear, 0.0f, 0.0f, 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        float v = 0.0f;
        // No runner is needed: the tween reads its start through the getter and is advanced by
        // hand. In-out quadratic at 0.75 gives 1 - 2 * 0.25 * 0.25 = 0.875, hence 87.5.
        Tween t = Tween::value([&] { return v; }, [&](float x) { v = x; }, 100.0f, c.duration).setEase(c.ease);
        t.update(c.elapsed);
        EXPECT_NEAR(v, c.expected, 1e-3f);
    }
}

TEST(Tween, PunchSwingsAndSettlesOnItsStart) {
    Vec2 offset{5.0f, 0.0f};
    Tween punch = Tween::punch(offset, {30.0f, 0.0f}, 1.0f, 4.0f);
    float lowest = 5.0f, highest = 5.0f;
    punch.update(0.01f);
    EXPECT_GT(offset.x, 5.0f);  // the first swing goes the way of the amplitude
    // The cap of 200 steps allows 2 s for a 1 s punch, so a tween that never finishes fails the
    // check below and does not hang the test.
    for (int i = 0; i < 200 && !punch.finished(); ++i) {
        punch.update(0.01f);
        lowest = std::min(lowest, offset.x);
        highest = std::max(highest, offset.x);
    }
    EXPECT_TRUE(punch.finished());
    EXPECT_FLOAT_EQ(offset.x, 5.0f);
    EXPECT_GT(highest, 5.0f + 15.0f);
    EXPECT_LT(lowest, 5.0f - 10.0f);
    EXPECT_LT(highest, 5.0f + 30.0f);
}

TEST(Tween, RunnerAppendsKillsAndStartsFromCallbacks) {
    Vec2 p;
    std::vector<std::string> calls;
    TweenRunner runner;
    Tween seq = Tween::sequence();
    // Lengths add up to 1 + 0.5 + 0 + 1 = 2.5 s, which puts the callback at 1.5 s.
    seq.append(Tween::moveX(p, 10.0f, 1.0f)).appendInterval(0.5f).appendCallback([&] { calls.push_back("gap"); });
    seq.append(Tween::moveX(p, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    // Starts a tween while the runner is in the middle of its update, so the runner has to cope
    // with its list growing under it.
    seq.onComplete([&] {
        calls.push_back("done");
        runner.start(Tween::moveY(p, 5.0f, 1.0f));  // runs from the next update on
    });
    runner.start(seq);
    runner.update(1.25f);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_TRUE(calls.empty());
    runner.update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"gap"}));
    runner.update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"gap", "done"}));
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    runner.update(0.5f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);

    bool completed = false;
    TweenHandle a = runner.start(Tween::moveX(p, 50.0f, 1.0f).onComplete([&] { completed = true; }));
    // Passing true jumps to the end value and calls onComplete at once, without an update in
    // between.
    runner.kill(a, true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    completed = false;
    TweenHandle b = runner.start(Tween::moveX(p, 0.0f, 1.0f).onComplete([&] { completed = true; }));
    // Without the flag the tween is dropped where it stands and onComplete stays silent, even
    // after more time than it needed.
    runner.kill(b);
    runner.update(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(runner.isRunning(b));
}
