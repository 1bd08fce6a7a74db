#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Value.h"

namespace tw {

/// One editable field of a component type.
struct FieldDescription {
    std::string name;
    std::string typeName; // "float", "object", "array" ... for messages and tools
    std::function<void(Component&, const Json&, RefResolver&)> decode;
    std::function<Json(const Component&, RefWriter&)> encode;
    /// Copies the value from one component to another of the same type, references into a cloned tree
    /// pointing into the clone (instantiate uses it: no JSON in between).
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

/// A handler reachable by message name (and by invoke).
struct MessageDescription {
    std::string name;
    // False for handlers without a parameter, whose call ignores the Value it is given.
    bool takesArgument = false;
    std::function<void(Component&, const Value&)> call;
};

/// A routine that can be started by name.
struct RoutineDescription {
    std::string name;
    std::function<Routine(Component&)> make;
};

/// What the engine knows of a component type: its name, how to make one, its fields, messages, routines.
class TypeDescription {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // True whenever there is no factory, so also for the bare descriptions made by
    // TypeRegistry::ensure, not just for abstract C++ classes.
    bool abstract() const { return !factory_; }
    std::shared_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }

    const FieldDescription* field(std::string_view name) const;
    const MessageDescription* message(std::string_view name) const;
    const RoutineDescription* routine(std::string_view name) const;
    const std::vector<FieldDescription>& fields() const { return fields_; }

    /// `c`, a component of exactly this type, as `target`: `cast` (a dynamic_cast) the first time a
    /// target is asked for, the offset that gave afterwards.
    void* castOf(Component& c, const std::type_info& target, void* (*cast)(Component*)) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    // Private, so descriptions come from TypeRegistry, which keeps ownership and its maps in step.
    TypeDescription(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    std::string name_;
    std::type_index type_;
    std::function<std::shared_ptr<Component>()> factory_;
    std::vector<FieldDescription> fields_;
    std::vector<MessageDescription> messages_;
    std::vector<RoutineDescription> routines_;
    struct CastOffset {
        const std::type_info* target;
        std::ptrdiff_t offset; // from the component to its `target` part; kNoCast when it has none
    };
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    mutable std::vector<CastOffset> casts_;
};

namespace detail {
/// Converts a message argument to the handler's parameter; false when the kinds do not fit.
template <class A>
bool valueAs(const Value& v, A& out) {
    if (std::holds_alternative<std::monostate>(v))
        return true; // no argument: the parameter's default
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
        if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
        return false;
    } else if constexpr (std::is_arithmetic_v<A>) {
        if (auto* i = std::get_if<int>(&v)) return out = A(*i), true;
        if (auto* f = std::get_if<float>(&v)) return out = A(*f), true;
        if (auto* b = std::get_if<bool>(&v)) return out = A(*b ? 1 : 0), true;
        return false;
    } else if constexpr (std::is_same_v<A, GameObject*>) {
        if (auto* r = std::get_if<ObjectRef>(&v)) return out = r->get(), true;
        return false;
    } else {
        if (auto* x = std::get_if<A>(&v)) return out = *x, true;
        return false;
    }
}

/// "a bool", "an int", "a float", "a string", "a vec2", "a vec3", "an object" or "nothing".
const char* valueKind(const Value& v);
template <class A>
const char* argumentKind() {
    if constexpr (std::is_same_v<A, bool>) return "a bool";
    else if constexpr (std::is_integral_v<A>) return "an int";
    else if constexpr (std::is_floating_point_v<A>) return "a float";
    else if constexpr (std::is_same_v<A, GameObject*>) return "an object";
    else return valueKind(Value(std::in_place_type<A>));
}
/// Logs the data error of a message whose argument does not fit its handler.
void wrongArgument(const Component& receiver, const char* message, const char* expected, const Value& got);
} // namespace detail

/// Fluent registration of one type: registry.add<Timer>("Timer").field("timeDelay", &Timer::timeDelay)...
template <class T>
class TypeBuilder {
public:
    // Keeps a reference only; the description belongs to the registry, so the builder must not
    // outlive it.
    explicit TypeBuilder(TypeDescription& d) : d_(d) {}

    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        d_.fields_.push_back({name, FieldCodec<M>::name,
                              [member](Component& c, const Json& j, RefResolver& r) {
                                  FieldCodec<M>::decode(j, static_cast<T&>(c).*member, r);
                              },
                              [member](const Component& c, RefWriter& w) {
                                  return FieldCodec<M>::encode(static_cast<const T&>(c).*member, w);
                              },
                              [member](const Component& from, Component& to, const CloneMap& map) {
                                  copyForClone(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
                              }});
        return *this;
    }

    /// A field read and written through accessors (for values with side effects when set).
    template <class M>
    TypeBuilder& property(const char* name, M (T::*getter)() const, void (T::*setter)(M)) {
        using V = std::remove_cvref_t<M>;
        d_.fields_.push_back({name, FieldCodec<V>::name,
                              [setter](Component& c, const Json& j, RefResolver& r) {
                                  V v{};
                                  FieldCodec<V>::decode(j, v, r);
                                  (static_cast<T&>(c).*setter)(v);
                              },
                              [getter](const Component& c, RefWriter& w) {
                                  return FieldCodec<V>::encode((static_cast<const T&>(c).*getter)(), w);
                              },
                              [getter, setter](const Component& from, Component& to, const CloneMap& map) {
                                  const V& original = (static_cast<const T&>(from).*getter)();
                                  V value{};
                                  copyForClone(original, value, map);
                                  (static_cast<T&>(to).*setter)(value);
                              }});
        return *this;
    }

    template <class C>
    TypeBuilder& message(const char* name, void (C::*handler)()) {
        d_.messages_.push_back({name, false, [handler](Component& c, const Value&) { (static_cast<T&>(c).*handler)(); }});
        return *this;
    }

    /// A handler with one argument. Numbers convert between int, float and bool; a message sent without an
    /// argument passes the parameter's default; any other kind of argument is a data error: the handler is
    /// not called and the log names the receiver, the message and both kinds.
    template <class C, class A>
    TypeBuilder& message(const char* name, void (C::*handler)(A)) {
        using V = std::remove_cvref_t<A>;
        d_.messages_.push_back({name, true, [handler, name](Component& c, const Value& v) {
                                    V arg{};
                                    if (!detail::valueAs<V>(v, arg)) {
                                        detail::wrongArgument(c, name, detail::argumentKind<V>(), v);
                                        return;
                                    }
                                    (static_cast<T&>(c).*handler)(std::move(arg));
                                }});
        return *this;
    }

    template <class C>
    TypeBuilder& routine(const char* name, Routine (C::*make)()) {
        d_.routines_.push_back({name, [make](Component& c) { return (static_cast<T&>(c).*make)(); }});
        return *this;
    }

    /// Copies the fields, messages and routines of an already registered base type.
    TypeBuilder& inherits(const TypeDescription& base) {
        // Base fields go in front, so they come first in fields() and win a lookup by name.
        // Messages and routines go at the end, so those added before this call win over base ones
        // of the same name. These are copies: anything added to the base later is not picked up.
        d_.fields_.insert(d_.fields_.begin(), base.fields_.begin(), base.fields_.end());
        d_.messages_.insert(d_.messages_.end(), base.messages_.begin(), base.messages_.end());
        d_.routines_.insert(d_.routines_.end(), base.routines_.begin(), base.routines_.end());
        return *this;
    }

    TypeDescription& description() { return d_; }

private:
    TypeDescription& d_;
};

/// A set of process-wide values reachable by "Name.field" (the game's static state).
class GlobalFields {
public:
    struct Entry {
        std::string name;
        std::function<Json()> get;
        std::function<void(const Json&)> set;
    };
    // Only the address is captured, so the variable must live as long as this entry can be used.
    template <class M>
    GlobalFields& field(const char* name, M* variable) {
        entries_.push_back({name,
                            [variable] {
                                // Globals have no scene to name objects in, so an object reference
                                // is written as null.
                                struct NoRefs : RefWriter {
                                    Json object(const GameObject*) override { return nullptr; }
                                } w;
                                return FieldCodec<M>::encode(*variable, w);
                            },
                            [variable](const Json& j) {
                                // Reading is stricter than writing: a codec that asks for an
                                // object gets a ValueError, while a component lookup gives null
                                // and asset notices are ignored.
                                struct NoRefs : RefResolver {
                                    GameObject* object(const Json&) override { throw ValueError("no references here"); }
                                    void asset(const char*, const std::string&) override {}
                                    Component* component(GameObject*, const std::string&) override { return nullptr; }
                                } r;
                                FieldCodec<M>::decode(j, *variable, r);
                            }});
        return *this;
    }
    const Entry* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// Every component type the game can put in a scene, found by name (scene files) or by C++ type.
/// Each folder registers its own types explicitly (registerWeapons(registry)).
class TypeRegistry {
public:
    TypeRegistry();

    // Registers T, or starts it afresh if the name is taken, so fields must be added again through
    // the returned builder. A concrete T needs a default constructor for the factory; an abstract
    // one gets no factory. Types derived from Behaviour get "enabled" as their first field before
    // the builder adds its own.
    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto& d = insert(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T>)
            d.factory_ = [] { return std::make_shared<T>(); };
        if constexpr (std::is_base_of_v<Behaviour, T>)
            addEnabledField(d);
        return TypeBuilder<T>(d);
    }

    const TypeDescription* find(std::string_view name) const;
    const TypeDescription* find(std::type_index type) const;
    template <class T>
    const TypeDescription* of() const {
        return find(typeid(T));
    }
    /// The description for a C++ type, making a bare one (no fields) for unregistered types such as
    /// test components.
    const TypeDescription& ensure(std::type_index type, const char* fallbackName);

    GlobalFields& globals(const std::string& name) { return globals_[name]; }
    const GlobalFields* findGlobals(std::string_view name) const;
    /// Every global set by name, in name order.
    const std::map<std::string, GlobalFields, std::less<>>& globalSets() const { return globals_; }

    std::vector<std::string> typeNames() const;

private:
    TypeDescription& insert(std::string name, std::type_index type);
    static void addEnabledField(TypeDescription& d);

    std::vector<std::unique_ptr<TypeDescription>> types_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TypeDescription*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeDescription*> byType_;
    // std::less<> lets findGlobals search with a string_view without building a std::string.
    std::map<std::string, GlobalFields, std::less<>> globals_;
};

namespace detail {
template <class A>
A valueAs(const Value& v) {
    // bool is tested before the arithmetic branch, which would also accept it. Any nonzero int is
    // true; the other kinds, float included, give false.
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_arithmetic_v<A>) {
        // Converts with a plain cast, so a float 2.9 reaches an int handler as 2 and true becomes
        // 1. Text, vectors, references and an empty Value give zero.
        if (auto* i = std::get_if<int>(&v)) return A(*i);
        if (auto* f = std::get_if<float>(&v)) return A(*f);
        if (auto* b = std::get_if<bool>(&v)) return A(*b ? 1 : 0);
        return A{};
    } else if constexpr (std::is_same_v<A, GameObject*>) {
        if (auto* r = std::get_if<ObjectRef>(&v)) return r->get();
        return nullptr;
    } else {
        // No conversion here: the Value must hold exactly A, otherwise the handler gets a default
        // such as an empty string. A must be one of Value's alternatives or this does not compile.
        if (auto* x = std::get_if<A>(&v)) return *x;
        return A{};
    }
}
} // namespace detail

} // namespace tw
