#pragma once
// An event of an on-screen button: handlers subscribe and unsubscribe, and each raise calls them in the
// order they subscribed, passing the button's scene object. A handler added or removed during a raise
// takes effect from the next raise.
#include <functional>
#include <vector>

namespace tw {
class GameObject;
}

class ButtonEvent {
public:
    using Handler = std::function<void(tw::GameObject&)>;

    /// Adds a handler; the returned id takes it out again.
    int subscribe(Handler handler);
    /// Takes out the handler with this id; an unknown id changes nothing.
    void unsubscribe(int id);
    void raise(tw::GameObject& button) const;
    int count() const { return int(handlers_.size()); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};
