/*
 * Reads, writes, compares and prints live engine values named by an AutomationPath, with JSON as
 * the common form. read() and write() switch on the kind of path: scene, time scale, volume, prefs
 * and object state map to direct engine calls, while globals and component fields go through their
 * registered descriptions. A path that goes on into a value works on a JSON copy of the whole
 * field; a write changes one element of that copy and then stores the whole again. Lookups that
 * find nothing throw ValueError with a message naming what was asked for. compare() and format()
 * work on JSON values alone.
 */
#include "platform/app/AutomationAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/app/AutomationTarget.h"
#include "platform/core/DataError.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

using Json = nlohmann::json;
using Kind = AutomationPath::Kind;
using Op = AutomationCommand::Op;

// References in field values are object paths, as in scene files.
class LiveRefWriter : public RefWriter {
public:
    // A null reference is written as JSON null, which LiveRefResolver::object() turns back into a
    // null pointer, so a field survives being encoded and decoded again.
    Json object(const GameObject* object) override { return object ? Json(objectPath(*object)) : Json(); }
};

class LiveRefResolver : public RefResolver {
public:
    explicit LiveRefResolver(Engine& engine) : engine_(engine) {}
    GameObject* object(const Json& ref) override {
        if (ref.is_null())
            return nullptr;
        if (!ref.is_string())
            throwExpected("an object path in quotes or null", ref);
        GameObject* o = findAutomationTarget(engine_.scene(), ref.get<std::string>(), true);
        if (!o)
            throw ValueError("no object \"" + ref.get<std::string>() + "\"");
        return o;
    }
    // Only checks that the name is known for this kind; it throws so that decoding stops at an
    // unknown asset.
    void asset(const char* kind, const std::string& name) override {
        if (!engine_.assets().check(kind, name))
            throw ValueError(std::string("no ") + kind + " named \"" + name + "\"");
    }
    Component* component(GameObject* object, const std::string& typeName) override {
        return object ? object->getComponent(typeName) : nullptr;
    }

private:
    Engine& engine_;
};

// One step into a field's JSON value: an array index or a record field name.
Json& step(Json& j, const std::string& s, const AutomationPath& path) {
    if (j.is_array()) {
        char* end = nullptr;
        // The end pointer must reach the end of the text, so "2x" is refused and not read as 2; an
        // empty string, a negative index and one past the last element are refused too.
        long i = std::strtol(s.c_str(), &end, 10);
        if (!s.empty() && *end == '\0' && i >= 0 && size_t(i) < j.size())
            return j[size_t(i)];
        throw ValueError(path.text + ": no element " + s + " (the array has " + std::to_string(j.size()) + ")");
    }
    // The key is tested first because operator[] on a mutable JSON object would insert a missing
    // name, and a mistyped path would then seem to work.
    if (j.is_object() && j.contains(s))
        return j[s];
    throw ValueError(path.text + ": \"" + s + "\" is not part of " + AutomationAccess::format(j));
}

// Takes the value by copy so that step() can hand out mutable references into it; with no sub
// steps the whole value is returned.
Json subValue(Json whole, const AutomationPath& path) {
    Json* at = &whole;
    for (const auto& s : path.sub)
        at = &step(*at, s, path);
    return *at;
}

// `whole` with the element that path.sub names replaced by `value`.
Json replaced(Json whole, const AutomationPath& path, const Json& value) {
    // Walks by pointer so that the assignment lands inside this copy. For {"a": 1, "b": 2} with
    // the step "b" and the value 5 the result is {"a": 1, "b": 5}. Each step must already exist,
    // so this cannot add elements.
    Json* at = &whole;
    for (const auto& s : path.sub)
        at = &step(*at, s, path);
    *at = value;
    return whole;
}

// The entry is returned by reference from the registry's set and is not a copy; an unknown owner
// and an unknown field give the same error.
const GlobalFields::Entry& globalEntry(Engine& engine, const AutomationPath& path) {
    const GlobalFields* set = engine.registry().findGlobals(path.owner);
    const GlobalFields::Entry* e = set ? set->find(path.field) : nullptr;
    if (!e)
        throw ValueError("no global " + path.owner + "." + path.field);
    return *e;
}

// A field path without a target also counts as global when its owner names a registered set of
// globals. That set therefore takes precedence over a component type of the same name.
bool isGlobal(Engine& engine, const AutomationPath& path) {
    return path.kind == Kind::Global ||
           (path.kind == Kind::Field && path.target.empty() && engine.registry().findGlobals(path.owner));
}

const FieldDescription& fieldOf(const Component& c, const AutomationPath& path) {
    const FieldDescription* f = c.type().field(path.field);
    if (!f)
        throw ValueError(path.owner + " has no field \"" + path.field + "\"");
    return *f;
}

bool asNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    return false;
}

bool numbersEqual(double a, double b) {
    // The tolerance is absolute for values up to 1 and grows with size beyond that: comparing 1000
    // with 1001 allows 1001 times kTolerance, comparing 0.1 with 0.2 allows kTolerance itself.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= AutomationAccess::kTolerance * scale;
}

bool equal(const Json& a, const Json& b) {
    double x = 0, y = 0;
    bool ax = asNumber(a, x), by = asNumber(b, y);
    // A boolean compared with a number counts as 1 or 0, so true equals 1. This has to come before
    // the final ==, which treats the two JSON types as different.
    if (ax && b.is_boolean())
        return numbersEqual(x, b.get<bool>() ? 1.0 : 0.0);
    if (by && a.is_boolean())
        return numbersEqual(a.get<bool>() ? 1.0 : 0.0, y);
    if (ax && by)
        return numbersEqual(x, y);
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        // Elements recurse through equal(), so the numeric tolerance also applies inside vectors
        // and records.
        for (size_t i = 0; i < a.size(); ++i)
            if (!equal(a[i], b[i]))
                return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        // The sizes already match, so finding each key of a in b proves that both have the same
        // keys.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !equal(it.value(), b[it.key()]))
                return false;
        return true;
    }
    return a == b;
}

// A float field holding 0.1 arrives as the double 0.10000000149011612; it survives the round trip
// through float and prints as 0.1. A double that does not survive prints in its own shortest form.
std::string formatNumber(double v) {
    char buf[64];
    std::to_chars_result r;
    // A value that came from a float field prints as that float's shortest form.
    if (float f = float(v); double(f) == v)
        r = std::to_chars(buf, buf + sizeof buf, f);
    else
        r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

Component& AutomationAccess::component(const AutomationPath& path) const {
    Scene& scene = engine_->scene();
    // Without a target, the first object in scene order that is active and has the component wins.
    // If none is active, the first inactive match is used, so components on disabled objects stay
    // reachable.
    if (path.target.empty()) {
        Component* any = nullptr;
        for (const auto& o : scene.objects()) {
            // Objects waiting to be destroyed are skipped, so the path does not resolve to one
            // that is about to go.
            if (o->destroyPending())
                continue;
            if (Component* c = o->getComponent(path.owner)) {
                if (o->activeInHierarchy())
                    return *c;
                if (!any)
                    any = c;
            }
        }
        if (!any)
            throw ValueError("no " + path.owner + " component in the scene");
        return *any;
    }
    GameObject* o = findAutomationTarget(scene, path.target, true);
    if (!o)
        throw ValueError("no object \"" + path.target + "\"");
    Component* c = o->getComponent(path.owner);
    if (!c)
        throw ValueError("\"" + objectPath(*o) + "\" has no " + path.owner + " component");
    return *c;
}

Json AutomationAccess::read(const AutomationPath& path) const {
    Engine& e = *engine_;
    switch (path.kind) {
    case Kind::Scene:
        return e.scenes().activeSceneName();
    case Kind::TimeScale:
        return e.time().timeScale();
    case Kind::Volume:
        return e.masterVolume();
    case Kind::Prefs: {
        // A missing key reads as null, the same value that deletes the key in write().
        auto v = e.prefs().get(path.field);
        if (!v)
            return nullptr;
        if (auto* i = std::get_if<int>(&*v))
            return *i;
        if (auto* f = std::get_if<float>(&*v))
            return *f;
        return std::get<std::string>(*v);
    }
    case Kind::ObjectActive: {
        // The answer is whether the lookup finds the object, so an unknown object reads as false
        // and raises no error.
        GameObject* o = findAutomationTarget(e.scene(), path.target, false);
        return o != nullptr;
    }
    case Kind::ObjectExists:
        return findAutomationTarget(e.scene(), path.target, true) != nullptr;
    case Kind::ObjectPosition:
    case Kind::ObjectRotation:
    case Kind::ObjectLocalPosition: {
        GameObject* o = findAutomationTarget(e.scene(), path.target, true);
        if (!o)
            throw ValueError("no object \"" + path.target + "\"");
        const Transform& t = o->transform();
        glm::vec3 v = path.kind == Kind::ObjectPosition   ? t.position()
                      : path.kind == Kind::ObjectRotation ? t.eulerAngles()
                                                          : t.localPosition();
        // Built as an array so that a sub step can pick one axis: "1" gives y.
        return subValue(Json::array({v.x, v.y, v.z}), path);
    }
    case Kind::Global:
    case Kind::Field:
        // Globals are tested first because component() would otherwise search the scene for a type
        // named like the global set.
        if (isGlobal(e, path))
            return subValue(globalEntry(e, path).get(), path);
        Component& c = component(path);
        LiveRefWriter writer;
        return subValue(fieldOf(c, path).encode(c, writer), path);
    }
    return nullptr;
}

void AutomationAccess::write(const AutomationPath& path, const Json& value) const {
    Engine& e = *engine_;
    switch (path.kind) {
    case Kind::Scene: {
        // A string loads the scene by name; any other value is converted to int and passed as an
        // index.
        bool ok =
            value.is_string() ? e.scenes().loadScene(value.get<std::string>()) : e.scenes().loadScene(value.get<int>());
        if (!ok)
            throw ValueError("no scene " + format(value) + " in the build list");
        return;
    }
    case Kind::TimeScale:
        e.time().setTimeScale(value.get<float>());
        return;
    case Kind::Volume:
        e.setMasterVolume(value.get<float>());
        return;
    case Kind::Prefs:
        if (value.is_null())
            e.prefs().deleteKey(path.field);
        else if (value.is_number_integer())
            e.prefs().setInt(path.field, value.get<int>());
        else if (value.is_number())
            e.prefs().setFloat(path.field, value.get<float>());
        else
            e.prefs().setString(path.field, value.get<std::string>());
        return;
    case Kind::ObjectActive: {
        // Looked up with true, unlike the read of this kind, so that an object which reads as not
        // active can still be found and switched on.
        GameObject* o = findAutomationTarget(e.scene(), path.target, true);
        if (!o)
            throw ValueError("no object \"" + path.target + "\"");
        o->setActive(value.get<bool>());
        return;
    }
    case Kind::ObjectExists:
        throw ValueError("\"object ... exists\" cannot be set");
    case Kind::ObjectPosition:
    case Kind::ObjectRotation:
    case Kind::ObjectLocalPosition:
        throw ValueError("\"object ... " + path.field + "\" cannot be set");
    case Kind::Global:
    case Kind::Field:
        if (isGlobal(e, path)) {
            const GlobalFields::Entry& g = globalEntry(e, path);
            // set() takes the complete value, so a write to one element first fetches the current
            // value and patches it.
            g.set(path.sub.empty() ? value : replaced(g.get(), path, value));
            return;
        }
        Component& c = component(path);
        const FieldDescription& f = fieldOf(c, path);
        Json whole = value;
        if (!path.sub.empty()) {
            LiveRefWriter writer;
            // decode() also works on the complete field. The current one is encoded, patched and
            // decoded again, so its untouched elements keep their values.
            whole = replaced(f.encode(c, writer), path, value);
        }
        LiveRefResolver resolver(e);
        try {
            f.decode(c, whole, resolver);
        } catch (const IndexedValueError& err) {
            // The suffix says where inside the value decoding failed; joined to the path text it
            // points at the exact element. Other exceptions pass through unchanged.
            throw ValueError(path.text + err.pointerSuffix + ": " + err.what());
        }
        return;
    }
}

bool AutomationAccess::compare(const Json& actual, Op op, const Json& expected) {
    if (op == Op::Eq)
        return equal(actual, expected);
    if (op == Op::Ne)
        return !equal(actual, expected);
    double a = 0, b = 0;
    // Ordering needs numbers: an actual boolean counts as 1 or 0, and any other non-number on
    // either side makes the comparison false without an error.
    if (actual.is_boolean())
        a = actual.get<bool>() ? 1 : 0;
    else if (!asNumber(actual, a))
        return false;
    if (!asNumber(expected, b))
        return false;
    // Values within the tolerance count as equal for ordering too, so Lt and Gt are false and Le
    // and Ge true for them. This keeps the four in step with Eq.
    bool same = numbersEqual(a, b);
    switch (op) {
    case Op::Lt:
        return a < b && !same;
    case Op::Le:
        return a < b || same;
    case Op::Gt:
        return a > b && !same;
    case Op::Ge:
        return a > b || same;
    default:
        return false;
    }
}

std::string AutomationAccess::format(const Json& value) {
    // Floats take their own route because dump() would print the widened digits of a float field.
    // Arrays and objects recurse to get the same treatment inside, while integers, strings,
    // booleans and null fall through to dump().
    if (value.is_number_float())
        return formatNumber(value.get<double>());
    if (value.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < value.size(); ++i)
            s += (i ? ", " : "") + format(value[i]);
        return s + "]";
    }
    if (value.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Dumping the key as JSON adds the quotes and escapes special characters in it.
            s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + format(it.value());
            first = false;
        }
        return s + "}";
    }
    return value.dump();
}

} // namespace tw
