// Multicast events: handlers run in the order they were added; adding or removing handlers while
// the event is being raised is safe (a handler removed during a raise is not called afterwards,
// one added during a raise first runs at the next raise).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::size_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle add(Handler handler) {
        EventHandle id = ++nextId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    void remove(EventHandle id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

    void raise(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) e->handler(args...);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        EventHandle id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    EventHandle nextId_ = 0;
};

} // namespace engine
