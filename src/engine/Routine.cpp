#include "engine/Routine.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() { stopAll(); }

void RoutineScheduler::prepareWait(Entry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    e.remaining = (w.kind == RoutineWait::Kind::Seconds || w.kind == RoutineWait::Kind::UnscaledSeconds) ? w.seconds : 0.0f;
}

int RoutineScheduler::start(Routine routine, LifetimeToken owner) {
    if (!routine.valid() || !owner.alive()) return 0;
    Routine::Handle h = routine.release();
    h.resume();
    if (h.done()) {
        h.destroy();
        return 0;
    }
    // Started outside a scheduler pass (say from a component's update): this frame's pass must not
    // count towards its wait. Started inside a pass: it is appended behind the pass and first
    // looked at in the next one anyway.
    Entry e{++nextId_, h, owner, 0.0f, !updating_};
    prepareWait(e);
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

namespace {
Routine delayed(float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    action();
}
} // namespace

int RoutineScheduler::after(float seconds, std::function<void()> action, LifetimeToken owner) {
    return start(delayed(seconds, std::move(action)), owner);
}

void RoutineScheduler::stop(int id) {
    for (auto& e : entries_) {
        if (e.id != id || !e.handle) continue;
        if (updating_) {
            // The routine may be the one running now; a dead owner makes the pass drop it safely.
            e.owner = LifetimeToken(std::weak_ptr<const bool>{});
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::stopAll() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

void RoutineScheduler::update(float dt, float unscaledDt) {
    updating_ = true;
    // Routines started during this pass are appended and first resumed on the next update.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        if (!e.owner.alive()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (e.fresh) {
            e.fresh = false;
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::NextFrame: ready = true; break;
        case RoutineWait::Kind::Seconds: e.remaining -= dt; ready = e.remaining <= 0.0f; break;
        case RoutineWait::Kind::UnscaledSeconds: e.remaining -= unscaledDt; ready = e.remaining <= 0.0f; break;
        case RoutineWait::Kind::Until: ready = !w.condition || w.condition(); break;
        }
        if (!ready) continue;
        Routine::Handle h = e.handle;
        h.resume(); // may start new routines, which may reallocate entries_
        Entry& again = entries_[i];
        if (h.done()) {
            h.destroy();
            again.handle = {};
        } else {
            prepareWait(again);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    updating_ = false;
}

} // namespace engine
