/*
 * Holds the codec parts that need no template: the error text for values of the wrong kind,
 * decoding of colours and object references, and redirecting references after a clone. Decoders
 * report bad input through throwExpected, which never returns.
 */
#include "platform/scene/FieldCodec.h"

#include "platform/scene/GameObject.h"

namespace tw {

std::string describeJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    // dump() keeps the quotes, so the string "1" and the number 1 read differently in an error.
    case Json::value_t::string: return j.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return j.dump();
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    default: return "something else";
    }
}

void throwExpected(const char* expected, const Json& got) {
    throw ValueError(std::string("expected ") + expected + ", got " + describeJson(got));
}

void FieldCodec<Color>::decode(const Json& j, Color& v, RefResolver&) {
    if (j.is_string()) {
        if (std::optional<Color> c = Color::fromHex(j.get_ref<const std::string&>())) {
            v = *c;
            return;
        }
        throwExpected("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]", j);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] gives opaque red. The channels are collected here first,
        // leaving v unchanged if a later entry is not a number.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                throwExpected("a colour [r, g, b(, a)] of numbers 0..1", j);
            ch[i] = j[i].get<float>();
        }
        v = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    throwExpected("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]", j);
}

void FieldCodec<ObjectRef>::decode(const Json& j, ObjectRef& v, RefResolver& r) { v.reset(r.object(j)); }

Json FieldCodec<ObjectRef>::encode(const ObjectRef& v, RefWriter& w) { return w.object(v.get()); }

// A reference that maps to itself is left alone; one that maps to another object is redirected
// there.
void remapObjectRef(ObjectRef& value, const CloneMap& map) {
    if (GameObject* o = value.get())
        if (GameObject* copy = map.map(o); copy != o)
            value.reset(copy);
}

} // namespace tw
