#pragma once
// The event hub: nine notification lists that live for the whole run, independent of scenes. Producers
// raise a list by sending its entry point's name to the scene object "Broadcaster" (or, for the player's
// bullet hits, by calling the entry point on the component found there); consumers subscribe one of their
// own operations. A notification carries no data.
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class EventBroadcaster : public tw::Behaviour {
public:
    /// A handler: an operation with no argument and no result, of one receiver. Two handlers are equal when
    /// their receivers and operations are, however often they were built, so a handler made anew
    /// unsubscribes the one subscribed earlier. A handler whose receiver is a component that has been
    /// freed is skipped (with a log line) instead of being called.
    class EventAction {
    public:
        template <class T>
        EventAction(T& receiver, void (T::*operation)())
            : receiver_(&receiver), operation_(std::make_shared<Member<T>>(operation)) {
            if constexpr (std::is_base_of_v<tw::Component, T>) {
                guard_ = static_cast<tw::Component&>(receiver).weak_from_this();
                guarded_ = !guard_.expired();
            }
        }

        void operator()() const;
        bool operator==(const EventAction& other) const;

    private:
        struct Operation {
            virtual ~Operation() = default;
            virtual void call(void* receiver) const = 0;
            virtual bool same(const Operation& other) const = 0;
        };
        template <class T> struct Member : Operation {
            explicit Member(void (T::*op)()) : op(op) {}
            void call(void* receiver) const override { (static_cast<T*>(receiver)->*op)(); }
            bool same(const Operation& other) const override {
                auto* o = dynamic_cast<const Member*>(&other);
                return o && o->op == op;
            }
            void (T::*op)();
        };

        void* receiver_;
        std::shared_ptr<const Operation> operation_;
        std::weak_ptr<tw::Component> guard_;
        bool guarded_ = false;
    };

    /// One notification list. Anyone may subscribe and unsubscribe; only the hub raises it.
    class EventList {
    public:
        /// Appends the handler; the same handler added twice is called twice.
        void subscribe(const EventAction& handler) { handlers_.push_back(handler); }
        /// Takes out the last entry equal to `handler`; nothing changes when there is none.
        void unsubscribe(const EventAction& handler);
        int count() const { return int(handlers_.size()); }

    private:
        friend class EventBroadcaster;
        /// Calls every handler in subscription order. Subscriptions changed by a handler take effect from
        /// the next raise on.
        void raise() const;

        std::vector<EventAction> handlers_;
    };

    // The lists, in declaration order.
    static inline EventList ObjectDestroyedEventMsg;
    static inline EventList DroneHealthEventMsg;
    static inline EventList HeliBulletEventMsg;
    static inline EventList MineHitCollisionEventMsg;
    static inline EventList EnemySoldierDestroyedEventMsg;
    static inline EventList HeliDestrotyedEventMsg;
    static inline EventList SoldierBulletCollidePlayerEventMsg;
    static inline EventList HeliBulletCollidePlayerEventMsg;
    static inline EventList EnemySoldierDestroyedByHeadShotEventMsg;

    // Entry points: each raises exactly its list.
    void EnemySoldierDestroyed();
    void EnemySoldierDestroyedByHeadShot();
    void EnemyHeliDestroyed();
    void SoldierBulletCollidePlayer();
    void HeliBulletCollidePlayer();
    void ObjectDestroyed();
    void DroneHealth();
    void HeliBulletCollision();
    void MineHitCollision();

    static void registerType(tw::TypeRegistry& registry);
    /// Empties every list (a new engine's components subscribe afresh; the old ones' handlers would dangle).
    static void unsubscribeAll();
};
