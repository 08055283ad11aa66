// Tweens: timed changes of a value (moves, fades, scales, punches) and sequences of them, run by a
// TweenRunner and dropped, without completing, once their owner is gone.
#pragma once

#include "engine/Easing.h"
#include "engine/Lifetime.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using Vec2Getter = std::function<Vec2()>;
using Vec2Setter = std::function<void(Vec2)>;

/// One tween or a sequence of tweens. A tween reads its start value when it starts playing (after
/// its delay, or when its sequence reaches it), so tweens queued behind others start from wherever
/// the earlier ones left the value. Durations and delays are seconds.
///
/// In a sequence, children sit at start times on the sequence's own time line; the sequence's ease
/// bends that whole time line, and children are applied in the order they were added, so where two
/// children change the same value at once, the later one wins.
class Tween {
public:
    Tween();

    /// Any float property; `get` is read once, when the tween starts.
    static Tween value(FloatGetter get, FloatSetter set, float end, float duration);
    static Tween value(Vec2Getter get, Vec2Setter set, Vec2 end, float duration);
    /// Moves of a local position (whole, or one axis); the position must outlive the tween, which
    /// the owner's token ensures.
    static Tween move(Vec2& position, Vec2 end, float duration);
    static Tween moveX(Vec2& position, float endX, float duration);
    static Tween moveY(Vec2& position, float endY, float duration);
    static Tween scale(Vec2& scale, Vec2 end, float duration);
    static Tween fade(FloatGetter getAlpha, FloatSetter setAlpha, float endAlpha, float duration);
    /// A kick of `amplitude` away from the start value that swings back and forth `vibrato` times
    /// per second, shrinking to nothing, and ends exactly on the start value.
    static Tween punch(FloatGetter get, FloatSetter set, float amplitude, float duration, float vibrato = 10.0f);
    static Tween punch(Vec2& value, Vec2 amplitude, float duration, float vibrato = 10.0f);
    /// An empty sequence to fill with append/insert.
    static Tween sequence();
    /// Waits, then completes: a timer.
    static Tween interval(float duration);

    // ---- sequences ----
    /// After everything already in the sequence.
    Tween& append(Tween child);
    Tween& appendInterval(float duration);
    Tween& appendCallback(std::function<void()> callback);
    /// At `time` on the sequence's time line, whatever else plays then.
    Tween& insert(float time, Tween child);
    Tween& insertCallback(float time, std::function<void()> callback);

    // ---- settings ----
    Tween& setEase(Ease ease);
    /// Seconds before the tween (or the whole sequence) starts; not eased, not part of duration().
    Tween& setDelay(float seconds);
    Tween& onComplete(std::function<void()> callback);
    /// The tween dies, without completing, when the token's owner is gone.
    Tween& setOwner(LifetimeToken token);

    float duration() const;
    float delay() const;
    bool alive() const;
    bool finished() const;

    /// Advances by dt seconds; true once the tween has finished (its completion has run). Running
    /// tweens by hand is for tests and tools; the game hands them to a TweenRunner.
    bool update(float dt);
    /// Jumps to the end: every value at its end, callbacks and completion run.
    void complete();

private:
    struct State;
    explicit Tween(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

using TweenHandle = std::size_t;

/// Advances every live tween once a frame, in the order they were started. Tweens started by a
/// callback during update() first advance in the next update.
class TweenRunner {
public:
    TweenHandle start(Tween tween);
    /// Stops a tween where it is; with `complete`, it first jumps to its end and completes.
    void kill(TweenHandle handle, bool complete = false);
    void killAll();
    bool isRunning(TweenHandle handle) const;
    std::size_t size() const { return running_.size() + pending_.size(); }

    void update(float dt);

private:
    struct Entry {
        TweenHandle handle;
        Tween tween;
    };
    std::vector<Entry> running_;
    std::vector<Entry> pending_;
    TweenHandle nextHandle_ = 0;
    bool updating_ = false;
};

} // namespace engine
