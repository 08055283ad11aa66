// Owner lifetimes for deferred work: an object that schedules a timer, a tween or a callback holds a
// Lifetime; the scheduled work holds a token and is dropped once the owner is gone.
#pragma once

#include <memory>

namespace engine {

class LifetimeToken {
public:
    LifetimeToken() = default;
    explicit LifetimeToken(std::weak_ptr<const bool> flag) : flag_(std::move(flag)), bound_(true) {}
    /// True while the owner exists. A default-constructed token has no owner and is always alive.
    bool alive() const { return !bound_ || !flag_.expired(); }
    bool bound() const { return bound_; }

private:
    std::weak_ptr<const bool> flag_;
    bool bound_ = false;
};

class Lifetime {
public:
    Lifetime() : flag_(std::make_shared<const bool>(true)) {}
    Lifetime(const Lifetime&) : Lifetime() {}            // a copy is a new owner
    Lifetime& operator=(const Lifetime&) { return *this; }
    LifetimeToken token() const { return LifetimeToken(flag_); }
    /// Ends the lifetime early (work holding old tokens is dropped) and starts a fresh one.
    void reset() { flag_ = std::make_shared<const bool>(true); }

private:
    std::shared_ptr<const bool> flag_;
};

} // namespace engine
