/*
 * Advances clip playback on numbered tracks and turns the result into a rig pose. update() steps
 * each track through advance(), which raises passed events and completions, then applyPose()
 * rebuilds the rig from the track times. Handlers run in the middle of that stepping and may
 * change tracks, so each state change bumps the track's generation and advance() stops once the
 * number it started with is stale. Clip pointers stay valid because the player shares ownership of
 * the set.
 */
#include "engine/AnimationPlayer.h"

#include "engine/Log.h"

namespace engine {

namespace {
const std::string NO_STATE;
// A frame long enough to pass more play-throughs than this is a stall; the rest is dropped rather
// than raising thousands of completions.
constexpr int MAX_PLAY_THROUGHS_PER_UPDATE = 64;
} // namespace

// A null set becomes an empty one, so set_ can be used unchecked. rig_ is built from set_, so set_
// must stay declared before it.
AnimationPlayer::AnimationPlayer(std::shared_ptr<const AnimationSet> set)
    : set_(set ? std::move(set) : std::make_shared<const AnimationSet>()), rig_(set_->makeRig()) {}

AnimationPlayer::Track* AnimationPlayer::track(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < tracks_.size() ? &tracks_[index] : nullptr;
}

const AnimationPlayer::Track* AnimationPlayer::track(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tracks_.size() ? &tracks_[index] : nullptr;
}

bool AnimationPlayer::setAnimation(int index, const std::string& name, bool loop) {
    const AnimationClip* clip = set_->findClip(name);
    if (!clip || index < 0) {
        Log::warning("Animation: \"" + set_->name + "\" has no state \"" + name + "\"");
        return false;
    }
    if (static_cast<std::size_t>(index) >= tracks_.size()) tracks_.resize(index + 1);
    Track& t = tracks_[index];
    // The counter outlives the reset below, so even restarting the same clip from a handler counts
    // as a change.
    unsigned generation = t.generation + 1;
    t = Track{};
    t.clip = clip;
    t.loop = loop;
    t.generation = generation;
    applyPose();
    return true;
}

void AnimationPlayer::clearTrack(int index) {
    Track* t = track(index);
    if (!t) return;
    unsigned generation = t->generation + 1;
    *t = Track{};
    t->generation = generation;
    applyPose();
}

void AnimationPlayer::setTrackLoop(int index, bool loop) {
    Track* t = track(index);
    if (!t || !t->clip) return;
    t->loop = loop;
    if (loop && t->finished) {
        // Clearing started as well lets events at time 0 fire again in the new play-through.
        t->finished = false;
        t->time = 0.0f;
        t->started = false;
    }
}

void AnimationPlayer::setAnimationName(const std::string& name) {
    if (name == animationName()) return;
    setAnimation(0, name, defaultLoop_);
}

const std::string& AnimationPlayer::currentStateName(int index) const {
    const Track* t = track(index);
    return t && t->clip ? t->clip->name : NO_STATE;
}

bool AnimationPlayer::isLooping(int index) const {
    const Track* t = track(index);
    return t && t->clip && t->loop;
}

float AnimationPlayer::trackTime(int index) const {
    const Track* t = track(index);
    return t && t->clip ? t->time : 0.0f;
}

bool AnimationPlayer::isFinished(int index) const {
    const Track* t = track(index);
    return t && t->clip && t->finished;
}

bool AnimationPlayer::setSkin(const std::string& name) {
    const Skin* skin = set_->findSkin(name);
    if (!skin) {
        Log::warning("Animation: \"" + set_->name + "\" has no skin \"" + name + "\"");
        return false;
    }
    rig_.setSkin(skin);
    applyPose();
    return true;
}

bool AnimationPlayer::raiseEvents(int index, float from, float to, bool includeFrom, unsigned generation) {
    // Copied: a handler may replace the state, and with it the clip being walked.
    const AnimationClip* clip = tracks_[index].clip;
    for (const auto& e : clip->events) {
        bool passed = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!passed) continue;
        events_.raise(e.name, e.text);
        // Checked after every event, since any handler may have replaced or cleared the state; the
        // old clip's remaining events are then dropped.
        if (tracks_[index].generation != generation) return false;
    }
    return true;
}

void AnimationPlayer::advance(int index, float dt) {
    Track& t = tracks_[index];
    if (!t.clip || t.finished) return;
    const unsigned generation = t.generation;
    const float duration = t.clip->duration;
    float remaining = dt > 0.0f ? dt : 0.0f;
    // One pass per play-through. With duration 1, time 0.75 and dt 0.5, the first pass raises
    // events in (0.75, 1] and completes with 0.25 left; the second raises those in [0, 0.25] and
    // stops at 0.25.
    for (int pass = 0; pass < MAX_PLAY_THROUGHS_PER_UPDATE; ++pass) {
        float from = t.time;
        bool includeFrom = !t.started;
        t.started = true;
        float to = from + remaining;
        if (to < duration) {
            t.time = to;
            raiseEvents(index, from, to, includeFrom, generation);
            return;
        }
        // The end is reached: events up to the end first, then the completion, then the next loop.
        t.time = duration;
        if (!raiseEvents(index, from, duration, includeFrom, generation)) return;
        remaining = to - duration;
        TrackEntry entry{index, t.clip->name, t.loop};
        if (!t.loop) {
            // Set before the handlers run, so one that turns looping on finds a finished state and
            // restarts it.
            t.finished = true;
            completed_.raise(entry);
            return;
        }
        // Rewound before the completion, so a handler that turns looping off leaves the state at
        // its start, to play once more from the next update.
        t.time = 0.0f;
        t.started = false;
        completed_.raise(entry);
        if (t.generation != generation || !t.loop) return;
    }
}

void AnimationPlayer::update(float dt) {
    // The size is read again each time round, so a track added by a handler is still advanced in
    // this update.
    for (std::size_t i = 0; i < tracks_.size(); ++i) advance(static_cast<int>(i), dt);
    applyPose();
    rig_.updateFollowers(dt);
}

void AnimationPlayer::applyPose() {
    // Starting from the setup pose keeps properties no current clip keys from holding values of an
    // earlier one.
    rig_.resetToSetupPose();
    for (const auto& t : tracks_)
        if (t.clip) t.clip->apply(rig_, t.time);
}

} // namespace engine
