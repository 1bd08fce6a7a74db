/*
 * Checks how EventBroadcaster's event lists subscribe, unsubscribe and raise handlers, and that
 * each entry point reaches its own list. The lists are static and outlive both engines and tests,
 * so a handler left behind would show up in a later test; each test therefore removes what it
 * added. Receivers write into a shared journal, which makes the order of calls visible. The last
 * test covers a handler whose component has been destroyed.
 */
#include "core/EventBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"
#include "core/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// A plain receiver that writes what was called into a journal.
struct Listener {
    // Not owned. Several listeners point to the same journal, so it shows the order of calls
    // across receivers.
    std::vector<std::string>* journal;
    std::string name;
    void A() { journal->push_back(name + ".A"); }
    void B() { journal->push_back(name + ".B"); }
};

// Lists are global: every test leaves the ones it used as it found them.
class EventListTest : public ::testing::Test {
protected:
    // Runs after the test body's local listeners are gone, so removal here may compare handlers
    // but must not call them. A handler added twice is recorded twice and removed twice, and the
    // count then shows whether anything else was left.
    ~EventListTest() override {
        for (auto& h : added)
            list().unsubscribe(h);
        EXPECT_EQ(list().count(), 0);
    }
    static EventBroadcaster::EventList& list() { return EventBroadcaster::ObjectDestroyedEventMsg; }
    // For handlers that should stay until the end of the test. Tests that unsubscribe by
    // themselves use the list directly.
    void add(const EventBroadcaster::EventAction& h) {
        list().subscribe(h);
        added.push_back(h);
    }
    // A new engine and hub for each raise are enough, because the subscriptions live in the static
    // list and not in the hub.
    void raise() {
        tw::Engine engine;
        auto* hub = engine.scene().createObject("Broadcaster")->addComponent<EventBroadcaster>();
        hub->ObjectDestroyed();
    }

    std::vector<std::string> journal;
    std::vector<EventBroadcaster::EventAction> added;
};

TEST_F(EventListTest, CallsInSubscriptionOrderAndTwiceWhenAddedTwice) {
    Listener x{&journal, "x"}, y{&journal, "y"};
    add({x, &Listener::A});
    add({y, &Listener::B});
    add({x, &Listener::A});
    raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.B", "x.A"}));
}

TEST_F(EventListTest, UnsubscribeTakesOutTheLastEqualEntryBuiltAnew) {
    Listener x{&journal, "x"}, y{&journal, "y"};
    list().subscribe({x, &Listener::A});
    list().subscribe({y, &Listener::A});
    list().subscribe({x, &Listener::A});
    // Same receiver but another operation, placed last: removing x.A has to pass over this entry
    // to find its match.
    list().subscribe({x, &Listener::B});
    // Another receiver's handler, or another operation, is not equal: nothing leaves.
    Listener z{&journal, "z"};
    list().unsubscribe({z, &Listener::A});
    EXPECT_EQ(list().count(), 4);

    list().unsubscribe({x, &Listener::A}); // a handler built anew for the same receiver and operation
    EXPECT_EQ(list().count(), 3);
    raise();
    // Had the first x.A left instead, the journal would read y.A, x.A, x.B.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.A", "x.B"})) << "the last x.A, not the first, left";

    list().unsubscribe({x, &Listener::A});
    list().unsubscribe({y, &Listener::A});
    list().unsubscribe({x, &Listener::B});
    EXPECT_EQ(list().count(), 0);
}

// A receiver that changes the list while it is being raised.
struct Meddler {
    std::vector<std::string>* journal;
    Listener* late;
    // Adds one handler and removes its own while the list is being raised, which covers growth and
    // shrinkage in the same call.
    void Go() {
        journal->push_back("meddler");
        EventBroadcaster::ObjectDestroyedEventMsg.subscribe({*late, &Listener::A});
        EventBroadcaster::ObjectDestroyedEventMsg.unsubscribe({*this, &Meddler::Go});
    }
};

TEST_F(EventListTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener late{&journal, "late"}, after{&journal, "after"};
    Meddler m{&journal, &late};
    list().subscribe({m, &Meddler::Go});
    add({after, &Listener::B});
    raise();
    // The raise works on the list as it stood at the start: "late" is not called yet, and "after"
    // is not skipped although the entry before it has gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "after.B"}));
    journal.clear();
    raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"after.B", "late.A"}));
    // Meddler subscribed this handler without add(), so it is recorded here for the destructor to
    // remove.
    added.push_back({late, &Listener::A});
}

// Each entry point raises exactly its own list, reached by message name on "Broadcaster" as producers
// reach it (SoldierBulletCollidePlayer is a direct call; it answers its name too).
TEST(EventBroadcasterTest, EachEntryPointRaisesExactlyItsList) {
    struct Row {
        const char* message;
        EventBroadcaster::EventList* list;
    };
    const Row rows[] = {
        {"EnemySoldierDestroyed", &EventBroadcaster::EnemySoldierDestroyedEventMsg},
        {"EnemySoldierDestroyedByHeadShot", &EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg},
        {"EnemyHeliDestroyed", &EventBroadcaster::HeliDestrotyedEventMsg},
        {"SoldierBulletCollidePlayer", &EventBroadcaster::SoldierBulletCollidePlayerEventMsg},
        {"HeliBulletCollidePlayer", &EventBroadcaster::HeliBulletCollidePlayerEventMsg},
        {"ObjectDestroyed", &EventBroadcaster::ObjectDestroyedEventMsg},
        {"DroneHealth", &EventBroadcaster::DroneHealthEventMsg},
        {"HeliBulletCollision", &EventBroadcaster::HeliBulletEventMsg},
        {"MineHitCollision", &EventBroadcaster::MineHitCollisionEventMsg},
    };
    tw::Engine engine;
    EventBroadcaster::registerType(engine.registry());
    tw::GameObject* hub = engine.scene().createObject("Broadcaster");
    hub->addComponent<EventBroadcaster>();

    std::vector<std::string> journal;
    std::vector<Listener> listeners;
    listeners.reserve(std::size(rows));
    for (const Row& r : rows)
        listeners.push_back({&journal, r.message});
    // Subscribing waits until the vector is filled, because handlers refer to its elements and
    // growth could move them.
    for (size_t i = 0; i < std::size(rows); ++i)
        rows[i].list->subscribe({listeners[i], &Listener::A});

    for (const Row& r : rows) {
        journal.clear();
        hub->sendMessageRequireReceiver(r.message);
        // All nine listeners are subscribed at this point, so a message that also raised another
        // list would leave a second entry.
        EXPECT_EQ(journal, (std::vector<std::string>{std::string(r.message) + ".A"})) << r.message;
    }
    for (size_t i = 0; i < std::size(rows); ++i)
        rows[i].list->unsubscribe({listeners[i], &Listener::A});
}

TEST(EventBroadcasterTest, AFreedComponentIsSkippedNotCalled) {
    tw::Engine engine;
    tw::GameObject* o = engine.scene().createObject("Listener");
    // A real component is needed here, since the plain Listener has no owner in the scene that
    // could destroy it.
    auto* controller = o->addComponent<GameController>();
    auto* hub = engine.scene().createObject("Broadcaster")->addComponent<EventBroadcaster>();
    // Subscribed outside the component's own enable/disable pairing, and never taken out.
    const EventBroadcaster::EventAction handler{*controller, &GameController::AddHeliDestroyed};
    EventBroadcaster::ObjectDestroyedEventMsg.subscribe(handler);
    // Destroys the object at once, so the handler in the list outlives its receiver before the
    // event is raised.
    engine.scene().destroyImmediate(o);
    tw::LogCapture log;
    hub->ObjectDestroyed(); // would reach freed memory if the handler were called
    EXPECT_TRUE(log.contains("a handler's component is gone"));
    // Skipping a dead handler does not remove it from the list, so it is taken out by hand.
    // Equality still works although the component no longer exists.
    EventBroadcaster::ObjectDestroyedEventMsg.unsubscribe(handler);
    EXPECT_EQ(EventBroadcaster::ObjectDestroyedEventMsg.count(), 0);
}

} // namespace
