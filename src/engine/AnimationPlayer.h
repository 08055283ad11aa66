// Plays the clips of one animation set on a rig: one state per track, events and completions
// raised as playback passes them.
#pragma once

#include "engine/AnimationClip.h"
#include "engine/Event.h"
#include "engine/Rig.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {

/// What a completion handler is told about the state that finished a play-through.
struct TrackEntry {
    int track = 0;
    std::string name;
    bool loop = false;
};

/// Owns the rig of one visual and the states playing on it. Each track holds at most one state;
/// setting a state replaces the current one at once (a replaced state never completes). Tracks
/// are applied in ascending order, so a higher track overrides what a lower one keys. Handlers run
/// synchronously inside update(), in the order they were added; they may set states, add or
/// remove handlers.
class AnimationPlayer {
public:
    using CompletionHandler = std::function<void(const TrackEntry&)>;
    using EventHandler = std::function<void(const std::string& name, const std::string& text)>;

    explicit AnimationPlayer(std::shared_ptr<const AnimationSet> set);

    const AnimationSet& set() const { return *set_; }
    Rig& rig() { return rig_; }
    const Rig& rig() const { return rig_; }

    bool hasAnimation(const std::string& name) const { return set_->findClip(name) != nullptr; }
    /// Replaces the track's state with the named clip from its start. An unknown name is a warning
    /// and leaves the track as it was (false).
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Empties the track without completing its state.
    void clearTrack(int track);
    /// Changes a playing state between looping and once. A finished once-state made looping starts
    /// its next play-through.
    void setTrackLoop(int track, bool loop);

    /// The animation-name shortcut for track 0: sets the state (with loop()) only when the name
    /// differs from the current one, so it can be called every frame.
    void setAnimationName(const std::string& name);
    const std::string& animationName() const { return currentStateName(0); }
    /// Looping flag used by setAnimationName.
    void setLoop(bool loop) { defaultLoop_ = loop; }
    bool loop() const { return defaultLoop_; }

    /// Empty when the track has no state.
    const std::string& currentStateName(int track = 0) const;
    bool isLooping(int track = 0) const;
    /// Seconds into the current play-through; 0 without a state.
    float trackTime(int track = 0) const;
    /// True once a once-state has reached its end (it then holds its last frame).
    bool isFinished(int track = 0) const;

    /// Unknown skin names are a warning and keep the current skin.
    bool setSkin(const std::string& name);

    EventHandle addCompletionHandler(CompletionHandler handler) { return completed_.add(std::move(handler)); }
    void removeCompletionHandler(EventHandle handle) { completed_.remove(handle); }
    EventHandle addEventHandler(EventHandler handler) { return events_.add(std::move(handler)); }
    void removeEventHandler(EventHandle handle) { events_.remove(handle); }

    /// Advances every track by dt seconds, raising events and completions on the way, then poses the
    /// rig and moves its trailing parts.
    void update(float dt);
    /// Poses the rig for the current track times without advancing (after a state change).
    void applyPose();

private:
    struct Track {
        const AnimationClip* clip = nullptr;
        bool loop = false;
        float time = 0.0f;
        bool started = false;   // events at the start time have been raised
        bool finished = false;
        unsigned generation = 0;  // bumped by every state change, to notice handlers' changes
    };
    Track* track(int index);
    const Track* track(int index) const;
    void advance(int index, float dt);
    // Raises the events in (from, to], or [from, to] when includeFrom; false when a handler changed
    // the track's state, which ends this track's advance.
    bool raiseEvents(int index, float from, float to, bool includeFrom, unsigned generation);

    std::shared_ptr<const AnimationSet> set_;
    Rig rig_;
    std::deque<Track> tracks_;  // a deque: handlers may add tracks while a track is referenced
    bool defaultLoop_ = true;
    Event<const TrackEntry&> completed_;
    Event<const std::string&, const std::string&> events_;
};

} // namespace engine
