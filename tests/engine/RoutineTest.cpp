// Timed steps: waits in scaled and unscaled time, ordering, and cancellation with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"

using namespace engine;

namespace {
// The coroutine frame keeps a reference, not a copy, so the vector must outlive the routine.
Routine steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitSeconds{0.1f};
    log.push_back("after 0.1");
    co_await NextFrame{};
    log.push_back("next frame");
    co_await WaitUnscaledSeconds{0.05f};
    log.push_back("after unscaled");
}
} // namespace

TEST(Routine, RunsToFirstWaitAtOnceThenContinuesOnLaterFrames) {
    std::vector<std::string> log;
    RoutineScheduler s;
    s.start(steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    s.update(0.05f, 0.05f); // the frame it was started in does not count
    s.update(0.05f, 0.05f);
    // Only the second update has counted so far, 0.05 of the 0.1 seconds; the third completes the
    // wait.
    EXPECT_EQ(log.size(), 1u);
    s.update(0.05f, 0.05f);
    EXPECT_EQ(log.back(), "after 0.1");
    s.update(0.0f, 0.0f); // a paused frame still passes NextFrame
    EXPECT_EQ(log.back(), "next frame");
    s.update(0.0f, 0.05f); // time scale 0: only unscaled time runs
    EXPECT_EQ(log.back(), "after unscaled");
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST(Routine, OwnerGoneCancelsAndReleasesLocals) {
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = marker;
    RoutineScheduler s;
    int calls = 0;
    {
        Lifetime owner;
        // State comes in as parameters because those are stored in the coroutine frame. Captures
        // would live in the temporary closure, which is gone after this statement while the
        // routine is still waiting.
        s.start([]([[maybe_unused]] std::shared_ptr<int> held, int& calls) -> Routine {
            for (;;) {
                ++calls;
                co_await NextFrame{};
            }
        }(std::move(marker), calls), owner.token());
        s.update(0.1f, 0.1f);
        s.update(0.1f, 0.1f);
    }
    s.update(0.1f, 0.1f);
    // The body runs once on start, the first update is the starting frame and does not count, and
    // the second resumes it. The owner has gone by the third, so the count stays at 2.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST(Routine, AfterAndStop) {
    RoutineScheduler s;
    int fired = 0;
    s.after(0.2f, [&] { ++fired; });
    int stopped = s.after(0.2f, [&] { fired += 100; });
    s.stop(stopped);
    for (int i = 0; i < 5; ++i) s.update(0.1f, 0.1f);
    // A stopped action that still ran would make this 101, and one that repeated would make it 2.
    EXPECT_EQ(fired, 1);
}

TEST(Event, HandlersRunInOrderAndRemovalDuringRaiseIsSafe) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which reads it by reference at raise time, after add
    // has filled it in.
    EventHandle second = 0;
    e.add([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.remove(second); // removing a later handler: it is not called in this raise
    });
    second = e.add([&](int) { log.push_back("second"); });
    EventHandle self = 0;
    self = e.add([&](int) {
        log.push_back("third");
        e.remove(self);
        e.add([&](int) { log.push_back("added"); });
    });
    e.raise(1);
    // This raise removes the second handler again, which must change nothing, and is the first to
    // reach the handler added during the previous one.
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "third", "first 2", "added"}));
}
