/*
 * Stores the descriptions of component types and finds them by registered name or by C++ type;
 * sets of global fields are found by name. A registration goes through insert(), which creates or
 * resets a description for a TypeBuilder to fill. types_ owns the descriptions, while byName_ and
 * byType_ only point at them. Lookups of fields, messages and routines return pointers into
 * vectors, so adding entries later can invalidate them.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Component.h"

namespace tw {

// Caches where the target part lies, which holds because components of one exact type share a
// layout. Targets compare by address, so a second type_info object for the same type just gets its
// own entry.
void* TypeDescription::castOf(Component& c, const std::type_info& target, void* (*cast)(Component*)) const {
    char* base = reinterpret_cast<char*>(&c);
    for (const CastOffset& k : casts_)
        if (k.target == &target)
            return k.offset == kNoCast ? nullptr : base + k.offset;
    void* p = cast(&c);
    // Offset 0 is a real result, for a target that starts where the component does, so a failed
    // cast is stored as kNoCast.
    casts_.push_back({&target, p ? static_cast<char*>(p) - base : kNoCast});
    return p;
}

// The first match wins, and inherits() puts base fields in front of those already added.
const FieldDescription* TypeDescription::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name)
            return &f;
    return nullptr;
}

// Here inherits() appends, so a message added before it wins over a base one of the same name.
const MessageDescription* TypeDescription::message(std::string_view name) const {
    for (const auto& m : messages_)
        if (m.name == name)
            return &m;
    return nullptr;
}

const RoutineDescription* TypeDescription::routine(std::string_view name) const {
    for (const auto& r : routines_)
        if (r.name == name)
            return &r;
    return nullptr;
}

const GlobalFields::Entry* GlobalFields::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

TypeRegistry::TypeRegistry() = default;

TypeDescription& TypeRegistry::insert(std::string name, std::type_index type) {
    // Assigning in place keeps the address, so pointers to the description stay valid while its
    // fields, messages, routines and cached casts start empty.
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Registering again replaces the description (tests register fixtures more than once).
        TypeDescription* d = it->second;
        *d = TypeDescription(name, type);
        byType_[type] = d;
        return *d;
    }
    // The constructor is private, so make_unique cannot reach it.
    types_.push_back(std::unique_ptr<TypeDescription>(new TypeDescription(name, type)));
    TypeDescription* d = types_.back().get();
    byName_[d->name_] = d;
    byType_[type] = d;
    return *d;
}

// The casts to Behaviour hold because add() calls this only for types derived from it.
void TypeRegistry::addEnabledField(TypeDescription& d) {
    d.fields_.push_back({"enabled", "bool",
                         [](Component& c, const Json& j, RefResolver& r) {
                             bool v = true;
                             FieldCodec<bool>::decode(j, v, r);
                             static_cast<Behaviour&>(c).setEnabled(v);
                         },
                         [](const Component& c, RefWriter&) { return Json(static_cast<const Behaviour&>(c).enabled()); },
                         [](const Component& from, Component& to, const CloneMap&) {
                             static_cast<Behaviour&>(to).setEnabled(static_cast<const Behaviour&>(from).enabled());
                         }});
}

const TypeDescription* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// A bare description enters byType_ alone, so name lookups and typeNames() miss it. If the type is
// added later, byType_ is repointed and the old object stays in types_, keeping earlier references
// valid.
const TypeDescription& TypeRegistry::ensure(std::type_index type, const char* fallbackName) {
    if (const TypeDescription* d = find(type))
        return *d;
    types_.push_back(std::unique_ptr<TypeDescription>(new TypeDescription(fallbackName, type)));
    TypeDescription* d = types_.back().get();
    byType_[type] = d;
    return *d;
}

const GlobalFields* TypeRegistry::findGlobals(std::string_view name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, d] : byName_)
        out.push_back(n);
    // byName_ is unordered; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

namespace detail {

// The names follow the order of Value's alternatives: an int has index 2, giving "an int". The
// assertion checks only the count, so reordering Value means reordering these.
const char* valueKind(const Value& v) {
    static constexpr const char* kKinds[] = {"nothing", "a bool", "an int", "a float", "a string", "a vec2", "a vec3",
                                             "an object"};
    static_assert(std::size(kKinds) == std::variant_size_v<Value>, "name every kind of Value");
    return kKinds[v.index()];
}

void wrongArgument(const Component& receiver, const char* message, const char* expected, const Value& got) {
    Log::error("message \"" + std::string(message) + "\" to " + receiver.typeName() + " on \"" +
               receiver.gameObject().name() + "\" takes " + expected + ", got " + valueKind(got) + "; not delivered");
}

} // namespace detail

} // namespace tw
