#pragma once
// Converting component field values to and from JSON: the scene loader, instantiate and automation
// all go through these, so every registered field reads and writes the same way everywhere.
#include <cmath>
#include <array>
#include <functional>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/DataError.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tw {

using Json = nlohmann::json;

/// Names an asset of some kind ("sprite", "clip", "texture", "anim", "prefab", "mesh", "font").
/// The owning module resolves the name when it needs the asset; the loader checks the name exists.
template <const char* Kind>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
    static constexpr const char* kind() { return Kind; }
};

inline constexpr char kPrefabKind[] = "prefab";
inline constexpr char kSpriteKind[] = "sprite";
inline constexpr char kTextureKind[] = "texture";
inline constexpr char kAudioClipKind[] = "clip";
inline constexpr char kAnimKind[] = "anim";
inline constexpr char kMeshKind[] = "mesh";
inline constexpr char kMaterialKind[] = "material";
using PrefabRef = AssetRef<kPrefabKind>;
using SpriteRef = AssetRef<kSpriteKind>;
using TextureRef = AssetRef<kTextureKind>;
using AudioClipRef = AssetRef<kAudioClipKind>;
using AnimRef = AssetRef<kAnimKind>;
using MeshRef = AssetRef<kMeshKind>;
using MaterialRef = AssetRef<kMaterialKind>;

/// Resolves references while decoding field values.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// The object a reference names (a path in a scene file); null for a JSON null. Throws ValueError when
    /// the reference names nothing.
    virtual GameObject* object(const Json& ref) = 0;
    /// Checks that an asset of this kind exists; throws ValueError when it does not.
    virtual void asset(const char* kind, const std::string& name) = 0;
    /// The component of `typeName` on `object` (the first one, or the one at `index` among that type).
    virtual Component* component(GameObject* object, const std::string& typeName) = 0;
};

/// Turns references into JSON while encoding field values.
class RefWriter {
public:
    virtual ~RefWriter() = default;
    virtual Json object(const GameObject* object) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;

/// Names the JSON kind of a value for error messages ("a number", "a string" ...).
std::string describeJson(const Json& j);
[[noreturn]] void throwExpected(const char* expected, const Json& got);

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static void decode(const Json& j, bool& v, RefResolver&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
            v = j.get<long long>() == 1;
        else
            throwExpected("true or false", j);
    }
    static Json encode(const bool& v, RefWriter&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* name = "int";
    /// Whole numbers only, within the member's range (a value that would wrap is an error, not a surprise).
    static void decode(const Json& j, T& v, RefResolver&) {
        if (!j.is_number() || (j.is_number_float() && std::trunc(j.get<double>()) != j.get<double>()))
            throwExpected("a whole number", j);
        using L = std::numeric_limits<T>;
        bool fits;
        if (j.is_number_unsigned())
            fits = j.get<unsigned long long>() <= static_cast<unsigned long long>(L::max());
        else if (j.is_number_integer())
            fits = j.get<long long>() >= static_cast<long long>(L::min()) &&
                   (j.get<long long>() < 0 || static_cast<unsigned long long>(j.get<long long>()) <=
                                                  static_cast<unsigned long long>(L::max()));
        else
            fits = j.get<double>() >= static_cast<double>(L::min()) && j.get<double>() <= static_cast<double>(L::max());
        if (!fits)
            throwExpected(("a whole number from " + std::to_string(L::min()) + " to " + std::to_string(L::max())).c_str(), j);
        if (j.is_number_unsigned())
            v = T(j.get<unsigned long long>());
        else if (j.is_number_integer())
            v = T(j.get<long long>());
        else
            v = T(j.get<double>());
    }
    static Json encode(const T& v, RefWriter&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* name = "float";
    static void decode(const Json& j, T& v, RefResolver&) {
        if (!j.is_number())
            throwExpected("a number", j);
        v = T(j.get<double>());
    }
    static Json encode(const T& v, RefWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static void decode(const Json& j, std::string& v, RefResolver&) {
        if (!j.is_string())
            throwExpected("a string", j);
        v = j.get<std::string>();
    }
    static Json encode(const std::string& v, RefWriter&) { return v; }
};

/// Vectors are arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
template <int N>
void decodeFloats(const Json& j, float* out, const char* expected) {
    if (!j.is_array() || int(j.size()) != N)
        throwExpected(expected, j);
    for (int i = 0; i < N; ++i) {
        if (!j[size_t(i)].is_number())
            throwExpected(expected, j);
        out[i] = j[size_t(i)].get<float>();
    }
}

template <>
struct FieldCodec<glm::vec2> {
    static constexpr const char* name = "vec2";
    static void decode(const Json& j, glm::vec2& v, RefResolver&) { decodeFloats<2>(j, &v.x, "[x, y]"); }
    static Json encode(const glm::vec2& v, RefWriter&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
    static constexpr const char* name = "vec3";
    static void decode(const Json& j, glm::vec3& v, RefResolver&) { decodeFloats<3>(j, &v.x, "[x, y, z]"); }
    static Json encode(const glm::vec3& v, RefWriter&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<glm::vec4> {
    static constexpr const char* name = "vec4";
    static void decode(const Json& j, glm::vec4& v, RefResolver&) { decodeFloats<4>(j, &v.x, "[x, y, z, w]"); }
    static Json encode(const glm::vec4& v, RefWriter&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* name = "rotation";
    static void decode(const Json& j, glm::quat& v, RefResolver&) {
        glm::vec3 e;
        decodeFloats<3>(j, &e.x, "Euler angles [x, y, z]");
        v = eulerToQuat(e);
    }
    static Json encode(const glm::quat& v, RefWriter&) {
        glm::vec3 e = quatToEuler(v);
        return Json::array({e.x, e.y, e.z});
    }
};

/// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static constexpr const char* name = "color";
    static void decode(const Json& j, Color& v, RefResolver&);
    static Json encode(const Color& v, RefWriter&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

/// Enums: declare `EnumNames<E>::names` as an array of the names in value order to read them by name;
/// whole numbers are accepted too.
template <class E>
struct EnumNames {
    static constexpr std::array<const char*, 0> names{};
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static void decode(const Json& j, E& v, RefResolver&) {
        const auto& names = EnumNames<E>::names;
        // A number must be one of the named values (0 .. count-1); an enum without names takes any whole
        // number its underlying type holds.
        if (j.is_number_integer()) {
            const long long i = j.get<long long>();
            using U = std::underlying_type_t<E>;
            const bool fits = names.empty() ? (i >= static_cast<long long>(std::numeric_limits<U>::min()) &&
                                               (i < 0 || static_cast<unsigned long long>(i) <=
                                                             static_cast<unsigned long long>(std::numeric_limits<U>::max())))
                                            : (i >= 0 && static_cast<unsigned long long>(i) < names.size());
            if (fits) {
                v = E(i);
                return;
            }
        }
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get_ref<const std::string&>() == names[i]) {
                    v = E(int(i));
                    return;
                }
        std::string expected = "one of";
        for (auto* n : names)
            expected += std::string(" \"") + n + "\"";
        if (!names.empty())
            expected += " (or 0 to " + std::to_string(names.size() - 1) + ")";
        if (names.empty())
            expected = "a whole number";
        throwExpected(expected.c_str(), j);
    }
    static Json encode(const E& v, RefWriter&) {
        const auto& names = EnumNames<E>::names;
        size_t i = size_t(int(v));
        if (i < names.size())
            return names[i];
        return int(v);
    }
};

template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* name = "object";
    static void decode(const Json& j, ObjectRef& v, RefResolver& r);
    static Json encode(const ObjectRef& v, RefWriter& w);
};

/// Component references: "path" (the first component of the field's type there) or
/// {"object": "path", "component": "TypeName"}.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>> {
    static constexpr const char* name = "component";
    static void decode(const Json& j, Ref<C>& v, RefResolver& r);
    static Json encode(const Ref<C>& v, RefWriter& w);
};

template <const char* Kind>
struct FieldCodec<AssetRef<Kind>> {
    static constexpr const char* name = Kind;
    static void decode(const Json& j, AssetRef<Kind>& v, RefResolver& r) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string())
            throwExpected("an asset name (string) or null", j);
        v.name = j.get<std::string>();
        if (!v.name.empty())
            r.asset(Kind, v.name);
    }
    static Json encode(const AssetRef<Kind>& v, RefWriter&) { return v.name.empty() ? Json() : Json(v.name); }
};

/// Thrown as ValueError with the index in front, so the loader can extend the JSON pointer.
struct IndexedValueError : ValueError {
    IndexedValueError(std::string suffix, const std::string& what) : ValueError(what), pointerSuffix(std::move(suffix)) {}
    std::string pointerSuffix;
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "array";
    static void decode(const Json& j, std::vector<T>& v, RefResolver& r) {
        if (!j.is_array())
            throwExpected("an array", j);
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::decode(j[i], out[i], r);
            } catch (const IndexedValueError& e) {
                throw IndexedValueError("/" + std::to_string(i) + e.pointerSuffix, e.what());
            } catch (const ValueError& e) {
                throw IndexedValueError("/" + std::to_string(i), e.what());
            }
        }
        v = std::move(out);
    }
    static Json encode(const std::vector<T>& v, RefWriter& w) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(FieldCodec<T>::encode(e, w));
        return a;
    }
};

/// Nested records: a struct with `static void describe(RecordFields<T>&)` listing its fields.
template <class T>
class RecordFields {
public:
    template <class M>
    RecordFields& field(const char* name, M T::*member) {
        entries_.push_back({name,
                            [member](const Json& j, T& obj, RefResolver& r) { FieldCodec<M>::decode(j, obj.*member, r); },
                            [member](const T& obj, RefWriter& w) { return FieldCodec<M>::encode(obj.*member, w); }});
        return *this;
    }
    struct Entry {
        const char* name;
        std::function<void(const Json&, T&, RefResolver&)> decode;
        std::function<Json(const T&, RefWriter&)> encode;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::describe(std::declval<RecordFields<T>&>()))>> : std::true_type {};

template <class T>
struct FieldCodec<T, std::enable_if_t<HasDescribe<T>::value>> {
    static constexpr const char* name = "record";
    static const RecordFields<T>& fields() {
        static const RecordFields<T> f = [] {
            RecordFields<T> r;
            T::describe(r);
            return r;
        }();
        return f;
    }
    static void decode(const Json& j, T& v, RefResolver& r) {
        if (!j.is_object())
            throwExpected("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* entry = find(it.key());
            if (!entry)
                throw IndexedValueError("/" + it.key(), "unknown field \"" + it.key() + "\"");
            try {
                entry->decode(it.value(), v, r);
            } catch (const IndexedValueError& e) {
                throw IndexedValueError("/" + it.key() + e.pointerSuffix, e.what());
            } catch (const ValueError& e) {
                throw IndexedValueError("/" + it.key(), e.what());
            }
        }
    }
    static Json encode(const T& v, RefWriter& w) {
        Json o = Json::object();
        for (const auto& e : fields().entries())
            o[e.name] = e.encode(v, w);
        return o;
    }
    static const typename RecordFields<T>::Entry* find(const std::string& key) {
        for (const auto& e : fields().entries())
            if (key == e.name)
                return &e;
        return nullptr;
    }
};

} // namespace tw
