/*
 * Plays timed value changes and nested sequences from a shared State record; copies of a Tween
 * refer to the same one. update() adds up elapsed time and, past the delay, calls seek(), which
 * reads a leaf's start value once, writes the eased value, or passes eased time down to a
 * sequence's children. TweenRunner advances the tweens in running_ and holds those started
 * meanwhile in pending_, so its list does not change size during the loop. A handle of 0 marks an
 * entry for removal.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Seeking here puts any tween at or past its end, however long it is.
constexpr float END_OF_TIME = std::numeric_limits<float>::max();
constexpr float TWO_PI = 6.28318530717959f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Decaying swing for punches: 0 at both ends, first peak towards +1.
float punchCurve(float p, float swings) {
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    // p is the fraction of the whole duration, so swings counts full oscillations over the tween.
    // With swings = 1, p = 0.25 gives 0.75 and p = 0.75 gives -0.25.
    return std::sin(TWO_PI * swings * p) * (1.0f - p);
}
} // namespace

// Shared by every copy of a Tween. The kind decides which fields seek() uses; a default State is
// an empty sequence of zero length.
struct Tween::State {
    enum class Kind { Leaf, Sequence, Callback };
    Kind kind = Kind::Sequence;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    LifetimeToken owner;
    std::function<void()> completion;

    std::function<void()> begin;         // leaf: reads the start value
    std::function<void(float)> apply;    // leaf: eased progress 0..1
    std::function<void()> callback;      // callback

    struct Child {
        float start;
        Tween tween;
    };
    std::vector<Child> children;         // sequence, in the order added

    float elapsed = 0.0f;                // top level only, delay included
    bool started = false;
    bool finished = false;

    // Plays the tween at `local` seconds into its own time line (delay already spent).
    void seek(float local) {
        // A sequence seeks its earlier children again on each update, so this check is what makes
        // a callback or completion run just once.
        if (finished) return;
        if (!started) {
            started = true;
            if (begin) begin();
        }
        switch (kind) {
        case Kind::Callback:
            // Set before the call, so a callback that reaches this tween again cannot run itself
            // twice.
            finished = true;
            if (callback) callback();
            break;
        case Kind::Leaf: {
            // A zero duration counts as full progress, which avoids the division and finishes the
            // leaf on its first seek.
            float p = duration > 0.0f ? std::min(local / duration, 1.0f) : 1.0f;
            if (apply) apply(applyEase(ease, p));
            finished = p >= 1.0f;
            break;
        }
        case Kind::Sequence: {
            bool atEnd = local >= duration;
            float t = atEnd ? duration : local;
            // The ease bends the time line, not the children's values. In a 4 second sequence at t
            // = 1, an ease that maps 0.25 to 0.0625 puts the children at 0.25 seconds.
            float eased = duration > 0.0f ? duration * applyEase(ease, t / duration) : 0.0f;
            // Indexing, not iterators: a callback may append to this very sequence.
            for (std::size_t i = 0; i < children.size(); ++i) {
                // The copy keeps the child's state valid if a callback appends to children and the
                // vector reallocates.
                Tween child = children[i].tween;
                State& c = *child.state_;
                if (!c.owner.alive()) continue;
                // A child's own delay shifts its start. With start 1 and delay 0.5, an eased time
                // of 2 plays the child at 0.5 seconds.
                float start = children[i].start + c.delay;
                // At the end each living child is sent to its own end, so one that a long frame
                // skipped over still starts, writes its end value and runs its callbacks.
                if (atEnd) c.seek(END_OF_TIME);
                else if (eased >= start) c.seek(eased - start);
            }
            finished = atEnd;
            break;
        }
        }
        if (finished && completion) {
            // Moved out before the call, so the tween no longer holds the callback or its captures
            // once it has run.
            auto done = std::move(completion);
            completion = nullptr;
            done();
        }
    }

    float end() const { return delay + duration; }
};

Tween::Tween() : state_(std::make_shared<State>()) {}
Tween::Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

Tween Tween::value(FloatGetter get, FloatSetter set, float end, float duration) {
    auto s = std::make_shared<State>();
    s->kind = State::Kind::Leaf;
    s->duration = std::max(duration, 0.0f);
    // begin and apply are separate closures; the shared float carries the start value from one to
    // the other.
    auto from = std::make_shared<float>(0.0f);
    s->begin = [get, from] { *from = get(); };
    // Full progress writes end itself, not the interpolated result, which could be off by
    // rounding.
    s->apply = [set, from, end](float p) { set(p >= 1.0f ? end : lerp(*from, end, p)); };
    return Tween(s);
}

Tween Tween::value(Vec2Getter get, Vec2Setter set, Vec2 end, float duration) {
    auto s = std::make_shared<State>();
    s->kind = State::Kind::Leaf;
    s->duration = std::max(duration, 0.0f);
    auto from = std::make_shared<Vec2>();
    s->begin = [get, from] { *from = get(); };
    s->apply = [set, from, end](float p) {
        set(p >= 1.0f ? end : Vec2{lerp(from->x, end.x, p), lerp(from->y, end.y, p)});
    };
    return Tween(s);
}

Tween Tween::move(Vec2& position, Vec2 end, float duration) {
    // The closures keep the address, not a reference to this parameter, so it must stay valid as
    // long as the tween can play.
    Vec2* p = &position;
    return value([p] { return *p; }, [p](Vec2 v) { *p = v; }, end, duration);
}

Tween Tween::moveX(Vec2& position, float endX, float duration) {
    Vec2* p = &position;
    return value([p] { return p->x; }, [p](float v) { p->x = v; }, endX, duration);
}

Tween Tween::moveY(Vec2& position, float endY, float duration) {
    Vec2* p = &position;
    return value([p] { return p->y; }, [p](float v) { p->y = v; }, endY, duration);
}

Tween Tween::scale(Vec2& scale, Vec2 end, float duration) { return move(scale, end, duration); }

Tween Tween::fade(FloatGetter getAlpha, FloatSetter setAlpha, float endAlpha, float duration) {
    return value(std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
}

Tween Tween::punch(FloatGetter get, FloatSetter set, float amplitude, float duration, float vibrato) {
    auto s = std::make_shared<State>();
    s->kind = State::Kind::Leaf;
    s->duration = std::max(duration, 0.0f);
    auto from = std::make_shared<float>(0.0f);
    // Half a swing is the least that still moves out and comes back: sin goes from 0 to pi.
    float swings = std::max(vibrato, 0.5f);
    s->begin = [get, from] { *from = get(); };
    s->apply = [set, from, amplitude, swings](float p) { set(*from + amplitude * punchCurve(p, swings)); };
    return Tween(s);
}

Tween Tween::punch(Vec2& value, Vec2 amplitude, float duration, float vibrato) {
    auto s = std::make_shared<State>();
    s->kind = State::Kind::Leaf;
    s->duration = std::max(duration, 0.0f);
    auto from = std::make_shared<Vec2>();
    float swings = std::max(vibrato, 0.5f);
    Vec2* v = &value;
    s->begin = [v, from] { *from = *v; };
    s->apply = [v, from, amplitude, swings](float p) { *v = *from + amplitude * punchCurve(p, swings); };
    return Tween(s);
}

Tween Tween::sequence() { return Tween(std::make_shared<State>()); }

Tween Tween::interval(float duration) {
    // A sequence without children finishes when its duration has passed, which makes it a timer.
    auto s = std::make_shared<State>();
    s->duration = std::max(duration, 0.0f);
    return Tween(s);
}

Tween& Tween::append(Tween child) { return insert(state_->duration, std::move(child)); }

Tween& Tween::appendInterval(float duration) { return append(interval(duration)); }

Tween& Tween::appendCallback(std::function<void()> callback) {
    return insertCallback(state_->duration, std::move(callback));
}

Tween& Tween::insert(float time, Tween child) {
    time = std::max(time, 0.0f);
    // The child's delay counts towards the length: inserted at 1 with delay 0.25 and duration 2,
    // it needs 3.25 seconds. The sum is taken now, so set the child's delay and fill it before
    // inserting it.
    state_->duration = std::max(state_->duration, time + child.state_->end());
    state_->children.push_back({time, std::move(child)});
    return *this;
}

Tween& Tween::insertCallback(float time, std::function<void()> callback) {
    auto s = std::make_shared<State>();
    // Its duration stays 0, so a callback placed at the end does not lengthen the sequence.
    s->kind = State::Kind::Callback;
    s->callback = std::move(callback);
    return insert(time, Tween(s));
}

Tween& Tween::setEase(Ease ease) {
    state_->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    state_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    state_->completion = std::move(callback);
    return *this;
}

Tween& Tween::setOwner(LifetimeToken token) {
    state_->owner = std::move(token);
    return *this;
}

float Tween::duration() const { return state_->duration; }
float Tween::delay() const { return state_->delay; }
bool Tween::alive() const { return state_->owner.alive(); }
bool Tween::finished() const { return state_->finished; }

bool Tween::update(float dt) {
    State& s = *state_;
    if (s.finished) return true;
    // True tells the runner to drop the entry; an orphaned tween goes this way without its
    // completion running.
    if (!s.owner.alive()) return true;
    s.elapsed += std::max(dt, 0.0f);
    if (s.elapsed < s.delay) return false;
    // Hold a reference: the completion may drop the last outside copy of this tween.
    auto keep = state_;
    // Time beyond the delay is not lost: with a delay of 0.5 and 0.6 elapsed, the tween starts 0.1
    // seconds in.
    keep->seek(keep->elapsed - keep->delay);
    return keep->finished;
}

void Tween::complete() {
    if (!state_->owner.alive()) return;
    auto keep = state_;
    // Works before the delay has passed too: seek() first reads the start value, then goes to the
    // end.
    keep->seek(END_OF_TIME);
}

// ---- runner ------------------------------------------------------------------------------------

TweenHandle TweenRunner::start(Tween tween) {
    // Counting starts at 1, which leaves 0 free to mark dead entries. During an update the new
    // entry goes to pending_, as growing running_ would disturb the loop.
    TweenHandle handle = ++nextHandle_;
    (updating_ ? pending_ : running_).push_back({handle, std::move(tween)});
    return handle;
}

void TweenRunner::kill(TweenHandle handle, bool complete) {
    auto killIn = [&](std::vector<Entry>& list) {
        for (auto& e : list) {
            if (e.handle != handle) continue;
            e.handle = 0;  // removed after the current update, if one is running
            if (complete) e.tween.complete();
            return true;
        }
        return false;
    };
    if (!killIn(running_)) killIn(pending_);
    // update() walks running_ by index, so during an update entries are only marked and it erases
    // them afterwards.
    if (!updating_) {
        auto dead = [](const Entry& e) { return e.handle == 0; };
        running_.erase(std::remove_if(running_.begin(), running_.end(), dead), running_.end());
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
    }
}

void TweenRunner::killAll() {
    for (auto& e : running_) e.handle = 0;
    for (auto& e : pending_) e.handle = 0;
    if (!updating_) {
        running_.clear();
        pending_.clear();
    }
}

bool TweenRunner::isRunning(TweenHandle handle) const {
    if (handle == 0) return false;
    for (const auto& e : running_)
        if (e.handle == handle) return !e.tween.finished() && e.tween.alive();
    for (const auto& e : pending_)
        if (e.handle == handle) return e.tween.alive();
    return false;
}

void TweenRunner::update(float dt) {
    updating_ = true;
    // Taken once: while updating_ is set, start(), kill() and killAll() leave the size of running_
    // alone, so the indices stay valid.
    std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (running_[i].handle == 0) continue;
        Tween tween = running_[i].tween;  // callbacks may start tweens; keep our own copy
        if (tween.update(dt)) running_[i].handle = 0;
    }
    updating_ = false;
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Entry& e) { return e.handle == 0; }),
                   running_.end());
    // Waiting tweens join behind the older ones in starting order; those killed while waiting are
    // left out.
    for (auto& e : pending_)
        if (e.handle != 0) running_.push_back(std::move(e));
    pending_.clear();
}

} // namespace engine
