#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace tw {

/// A receiver wired in a scene file: the message `message` goes to `target` (with the event's value as
/// its argument, which a handler without a parameter ignores).
struct MessageTarget {
    ObjectRef target;
    std::string message;

    static void describe(RecordFields<MessageTarget>& f) {
        f.field("target", &MessageTarget::target).field("message", &MessageTarget::message);
    }
};

/// An event of a HUD element: the receivers wired in the scene (written in scene files as an array of
/// {"target": "Path/To/Object", "message": "Handler"}) and handlers added in code. Raising calls the scene
/// receivers first, in order, then the code handlers. A receiver whose object is gone is skipped.
template <class Arg>
class UIEvent {
public:
    using Handler = std::function<void(const Arg&)>;

    std::vector<MessageTarget> targets;

    /// Adds a handler; returns an id for removeListener.
    int addListener(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void removeListener(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void removeAllListeners() { handlers_.clear(); }
    int listenerCount() const { return int(handlers_.size()) + int(targets.size()); }

    void invoke(const Arg& value) {
        for (const MessageTarget& t : targets)
            if (GameObject* o = t.target.get())
                o->sendMessage(t.message, Value(value));
        // Copy: a handler may remove itself (or add another) while we call.
        auto handlers = handlers_;
        for (auto& [id, h] : handlers)
            h(value);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

/// In scene files an event is the array of its scene receivers; code handlers are not saved or copied.
template <class Arg>
struct FieldCodec<UIEvent<Arg>> {
    static constexpr const char* name = "event";
    static void decode(const Json& j, UIEvent<Arg>& v, RefResolver& r) {
        FieldCodec<std::vector<MessageTarget>>::decode(j, v.targets, r);
    }
    static Json encode(const UIEvent<Arg>& v, RefWriter& w) { return FieldCodec<std::vector<MessageTarget>>::encode(v.targets, w); }
    // A copy answers to its own wiring only: handlers added in code belong to the original's owners.
    static void copy(const UIEvent<Arg>& from, UIEvent<Arg>& to, const CloneMap& map) {
        to.targets = from.targets;
        remapInPlace(to.targets, map);
    }
};

} // namespace tw
