/*
 * Keeps handlers in subscription order under ids that count up from 1, so a removed handler's id
 * is not handed out again.
 */
#include "controls/ButtonEvent.h"

#include <algorithm>

int ButtonEvent::subscribe(Handler handler) {
    int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

void ButtonEvent::unsubscribe(int id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != handlers_.end())
        handlers_.erase(it);
}

void ButtonEvent::raise(tw::GameObject& button) const {
    // A copy: handlers may subscribe or unsubscribe while the raise runs.
    std::vector<Entry> now = handlers_;
    // Calling an empty std::function would throw, so such entries are skipped.
    for (const Entry& e : now)
        if (e.handler)
            e.handler(button);
}
