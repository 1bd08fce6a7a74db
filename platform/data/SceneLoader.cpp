/*
 * Turns scene or prefab JSON into detached object trees in two passes. The first creates objects
 * and components from the top down, sets names, layers and transforms, and queues the JSON of each
 * component. The second decodes the queued fields, so that a reference may name an object standing
 * later in the file; the codecs call back into the Builder to turn paths and asset names into
 * pointers. If an exception ends the build before commit(), the Builder's destructor destroys the
 * roots it made. Waking the finished objects is a separate step, taken by activate().
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/JsonReader.h"
#include "platform/core/MathUtil.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {

using Json = nlohmann::json;

// Levels from `t` up to its root, `t` itself counted.
int depthOf(const Transform* t) {
    // A null parent gives 0, which makes a root object level 1.
    int depth = 0;
    for (; t; t = t->parent())
        ++depth;
    return depth;
}

// Levels of the tree under `root`, `root` itself counted; walked without recursion.
int heightOf(const Transform& root) {
    int height = 0;
    // Each stack entry pairs a transform with its level: a root with a child and a grandchild
    // yields levels 1, 2 and 3, so the height is 3. The visiting order does not affect the
    // maximum.
    std::vector<std::pair<const Transform*, int>> open{{&root, 1}};
    while (!open.empty()) {
        auto [t, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const Transform* c : t->children())
            open.push_back({c, level + 1});
    }
    return height;
}

// Builds object trees from JSON, collecting field values to decode once every object exists.
class Builder : public RefResolver {
public:
    Builder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    ~Builder() override {
        if (!committed_)
            for (GameObject* o : created_)
                engine_.scene().destroy(o);
    }

    // Makes one object under `parent`, or a root when `parent` is null, and recurses through
    // apply() for its children. Key and depth checks run before anything is created, so an entry
    // refused by them adds no object of its own.
    GameObject* makeObject(const Json& j, const std::string& ptr, Transform* parent, GameObject* scope) {
        if (!j.is_object())
            fail(ptr, "expected an object with \"name\", \"components\", \"children\" ...");
        static const char* allowed[] = {"name", "tag", "layer", "active", "transform", "components", "children",
                                        "prefab", "overrides", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed)
                ok = ok || it.key() == a;
            if (!ok)
                fail(childPointer(ptr, shownKey(it.key())), "unknown key \"" + shownKey(it.key()) + "\" of a scene object");
        }
        // Building, copying and waking a tree recurse once per level: refuse one too deep to walk safely.
        const int depth = depthOf(parent) + 1;
        if (depth > SceneLoader::kMaxObjectDepth)
            fail(ptr, "objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
        GameObject* obj = nullptr;
        if (j.contains("prefab")) {
            const Json& p = j["prefab"];
            if (!p.is_string())
                fail(ptr + "/prefab", "expected a prefab name");
            std::string name = p.get<std::string>();
            if (!engine_.prefabs().exists(name))
                fail(ptr + "/prefab", "unknown prefab \"" + name + "\" (no " + engine_.prefabs().folder() + "/" + name +
                                          ".json)");
            GameObject& tmpl = engine_.prefabs().get(name);
            // Both `depth` and the template's height count the instance itself, hence the -1. At
            // depth 39 a prefab 2 levels high reaches 38 + 2 = 40 and passes; one 3 levels high
            // reaches 41 and is refused.
            if (depth - 1 + heightOf(tmpl.transform()) > SceneLoader::kMaxObjectDepth)
                fail(ptr + "/prefab", "prefab \"" + name + "\" placed here nests objects deeper than " +
                                          std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
            obj = engine_.scene().instantiateDetached(tmpl, parent);
        } else {
            obj = engine_.scene().createDetached("GameObject", parent);
        }
        // Recorded before apply() can throw, so the destructor also finds a half-built root.
        // Children are not recorded, because they hang below a root that is.
        if (!parent)
            created_.push_back(obj);
        GameObject* objScope = scope ? scope : nullptr;
        // The entry's own keys go on first and the overrides after them, so an override wins where
        // both set the same thing. Override paths can also reach children that this entry has just
        // added.
        apply(*obj, j, ptr, objScope);
        if (j.contains("overrides")) {
            const Json& o = j["overrides"];
            if (!o.is_object())
                fail(ptr + "/overrides", "expected an object of \"child/path\": {...}");
            for (auto it = o.begin(); it != o.end(); ++it) {
                std::string optr = childPointer(ptr + "/overrides", it.key());
                Transform* t = it.key() == "." ? &obj->transform() : obj->transform().find(it.key());
                if (!t)
                    fail(optr, "\"" + obj->name() + "\" has no child \"" + it.key() + "\"");
                if (!it.value().is_object())
                    fail(optr, "expected an object");
                apply(t->gameObject(), it.value(), optr, objScope);
            }
        }
        return obj;
    }

    // Writes the keys present in `j` onto the object and leaves the rest alone, so a prefab copy
    // keeps its template's values for whatever is not mentioned. Whole entries and single
    // overrides both come through here.
    void apply(GameObject& obj, const Json& j, const std::string& ptr, GameObject* scope) {
        if (j.contains("name")) {
            if (!j["name"].is_string())
                fail(ptr + "/name", "expected a string, got " + describeJson(j["name"]));
            obj.setName(j["name"].get<std::string>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string())
                fail(ptr + "/tag", "expected a string, got " + describeJson(j["tag"]));
            obj.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // A number must be a JSON integer from 0 to 31: 8 is accepted, while 8.0 and 32 fall
            // through to the error. A string must be a name for which the layer table gives an
            // index of 0 or more.
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
                obj.setLayer(l.get<int>());
            } else if (l.is_string() && engine_.layers().index(l.get<std::string>()) >= 0) {
                obj.setLayer(engine_.layers().index(l.get<std::string>()));
            } else {
                fail(ptr + "/layer", "expected a layer number 0..31 or a layer name, got " + describeJson(l));
            }
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                fail(ptr + "/active", "expected true or false, got " + describeJson(j["active"]));
            obj.setActive(j["active"].get<bool>());
        }
        if (j.contains("transform"))
            applyTransform(obj, j["transform"], ptr + "/transform");
        if (j.contains("components")) {
            const Json& cs = j["components"];
            if (!cs.is_array())
                fail(ptr + "/components", "expected an array of components");
            // Components already matched by an entry of this array. If a prefab copy has one
            // Spinner and the array lists two, the first entry takes the existing one and the
            // second, finding it claimed, adds another. The list starts empty on each apply(), so
            // a later override that lists Spinner matches the first one again.
            std::vector<Component*> claimed;
            for (size_t i = 0; i < cs.size(); ++i)
                addComponent(obj, cs[i], ptr + "/components/" + std::to_string(i), scope, claimed);
        }
        if (j.contains("children")) {
            const Json& ch = j["children"];
            if (!ch.is_array())
                fail(ptr + "/children", "expected an array of objects");
            for (size_t i = 0; i < ch.size(); ++i)
                makeObject(ch[i], ptr + "/children/" + std::to_string(i), &obj.transform(), scope);
        }
    }

    // Values are local to the parent, and a key that is absent leaves that part of the transform
    // as it was, such as the scale copied from a prefab.
    void applyTransform(GameObject& obj, const Json& t, const std::string& ptr) {
        if (!t.is_object())
            fail(ptr, "expected {\"position\", \"rotation\", \"scale\"}");
        for (auto it = t.begin(); it != t.end(); ++it) {
            std::string kptr = childPointer(ptr, it.key());
            glm::vec3 v;
            try {
                FieldCodec<glm::vec3>::decode(it.value(), v, *this);
            } catch (const ValueError& e) {
                fail(kptr, e.what());
            }
            if (it.key() == "position")
                obj.transform().setLocalPosition(v);
            else if (it.key() == "rotation")
                obj.transform().setLocalEulerAngles(v);
            else if (it.key() == "scale")
                obj.transform().setLocalScale(v);
            else
                fail(kptr, "unknown key \"" + it.key() + "\" (expected position, rotation or scale)");
        }
    }

    void addComponent(GameObject& obj, const Json& c, const std::string& ptr, GameObject* scope,
                      std::vector<Component*>& claimed) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(ptr, "expected a component {\"type\": \"Name\", ...fields}");
        std::string type = c["type"].get<std::string>();
        const TypeDescription* d = engine_.registry().find(type);
        if (!d || d->abstract())
            fail(ptr + "/type", "unknown component type \"" + type + "\"");
        // On a prefab instance, a listed type overrides the prefab's own component of that type.
        Component* target = nullptr;
        for (const auto& existing : obj.components())
            if (&existing->type() == d && std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                target = existing.get();
                break;
            }
        if (!target)
            target = obj.addComponent(type);
        claimed.push_back(target);
        // Only the address of the JSON is queued, so the document must outlive decodeFields().
        // Entries for the same component are decoded in queue order, which is what lets an
        // override replace a field set by the entry's own component list.
        pending_.push_back({target, &c, ptr, scope});
    }

    // Second pass: field values, now that every object in the file exists.
    void decodeFields() {
        // The resolver methods called during decoding must not add to pending_, since that could
        // invalidate this loop's iterators. A prefab built by buildObject() on the way has its own
        // Builder and its own queue.
        for (auto& p : pending_) {
            // resolvePath() reads the scope from this member, so it has to be set before the
            // entry's first field is decoded.
            scope_ = p.scope;
            const TypeDescription& d = p.component->type();
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                if (it.key() == "type" || it.key() == "comment")
                    continue;
                std::string fptr = childPointer(p.pointer, it.key());
                const FieldDescription* f = d.field(it.key());
                if (!f)
                    fail(childPointer(p.pointer, shownKey(it.key())),
                         "unknown field \"" + shownKey(it.key()) + "\" of " + d.name());
                // A codec knows the value but not its place in the file, so its errors are thrown
                // again with the field's pointer. Handlers are tried in order: the indexed error
                // comes first so that its suffix can extend the pointer to the faulty element.
                try {
                    f->decode(*p.component, it.value(), *this);
                } catch (const IndexedValueError& e) {
                    fail(fptr + e.pointerSuffix, e.what());
                } catch (const ValueError& e) {
                    fail(fptr, e.what());
                } catch (const DataError&) {
                    throw; // a prefab the field names is bad: its own file and pointer say where
                } catch (const std::exception& e) {
                    fail(fptr, e.what());
                }
            }
        }
        pending_.clear();
    }

    // RefResolver
    GameObject* object(const Json& ref) override {
        // JSON null is a legal reference and gives a null pointer, whereas a path that matches
        // nothing is an error.
        if (ref.is_null())
            return nullptr;
        if (ref.is_object() && ref.contains("prefab") && ref["prefab"].is_string()) {
            std::string name = ref["prefab"].get<std::string>();
            // ValueError carries no location; it passes through the codec to decodeFields(), which
            // adds the file and the field's pointer.
            if (!engine_.prefabs().exists(name))
                throw ValueError("unknown prefab \"" + name + "\"");
            // The field receives the template object itself, not an instance of it.
            return &engine_.prefabs().get(name);
        }
        if (!ref.is_string())
            throw ValueError("expected an object path (string), {\"prefab\": name} or null, got " + describeJson(ref));
        std::string path = ref.get<std::string>();
        GameObject* o = resolvePath(path);
        if (!o)
            throw ValueError("no object \"" + path + "\" in " + (scope_ ? "prefab \"" + scope_->name() + "\"" : "this file"));
        return o;
    }
    void asset(const char* kind, const std::string& name) override {
        if (!engine_.assets().check(kind, name))
            throw ValueError(std::string("unknown ") + kind + " \"" + name + "\"");
        // A prefab named by a field is spawned only at run time and a material is read at first draw; reading
        // them now finds their faults at load (a DataError naming their own file). A prefab being built
        // further up refers to itself: fine.
        if (std::string_view(kind) == "prefab" && !engine_.prefabs().building(name))
            engine_.prefabs().get(name);
        else
            engine_.assets().validate(kind, name);
    }
    // A null object gives a null component, so a null reference can pass through without an error.
    Component* component(GameObject* o, const std::string& typeName) override {
        return o ? o->getComponent(typeName) : nullptr;
    }

    // Finds the object a path names, or null. With a scope set, the path is taken from the scope's
    // root; without one, its first segment must be the name of a root built from this file.
    GameObject* resolvePath(const std::string& path) {
        if (scope_) {
            if (path == "." || path == scope_->name())
                return scope_;
            if (Transform* t = scope_->transform().find(path))
                return &t->gameObject();
            // Lets a path start with the root's own name: in a prefab whose root is "Crate",
            // "Crate/Lid" is first sought as it stands and then as "Lid". A child that really is
            // called "Crate" therefore takes precedence.
            std::string prefix = scope_->name() + "/";
            if (path.rfind(prefix, 0) == 0)
                if (Transform* t = scope_->transform().find(path.substr(prefix.size())))
                    return &t->gameObject();
            return nullptr;
        }
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        // Root names may repeat. "Panel" gives the first root of that name, while "Panel/OkButton"
        // moves on to the next "Panel" when the first has no such child.
        for (GameObject* r : created_) {
            if (r->name() != first)
                continue;
            if (slash == std::string::npos)
                return r;
            if (Transform* t = r->transform().find(path.substr(slash + 1)))
                return &t->gameObject();
        }
        return nullptr;
    }

    // Joins file and pointer, as in "scenes/x.json:/objects/3/name"; an empty pointer, meaning the
    // whole document, is shown as "/".
    [[noreturn]] void fail(const std::string& ptr, const std::string& problem) {
        throw DataError(file_ + ":" + (ptr.empty() ? "/" : ptr), problem);
    }

    void commit() { committed_ = true; }
    // Gives the queued fields that have no scope yet this root. It must run after makeObject() has
    // filled the queue and before decodeFields() reads and empties it.
    void makeScope(GameObject* root) {
        for (auto& p : pending_)
            if (!p.scope)
                p.scope = root;
    }
    const std::vector<GameObject*>& created() const { return created_; }

private:
    // One component waiting for its field values. It owns neither the component nor the JSON; a
    // null scope means paths start at the file's roots.
    struct Pending {
        Component* component;
        const Json* json;
        std::string pointer;
        GameObject* scope;
    };
    Engine& engine_;
    std::string file_;
    // Root objects only, in file order; this is both the list to destroy on failure and the result
    // of a successful build.
    std::vector<GameObject*> created_;
    std::vector<Pending> pending_;
    GameObject* scope_ = nullptr;
    bool committed_ = false;
};

} // namespace

Json SceneLoader::readJson(const std::string& path) { return readJsonFile(path); }

// The parsed document is a temporary that lives until the inner build() returns, which is long
// enough for the queued JSON pointers.
SceneLoader::Built SceneLoader::build(const std::string& path) { return build(readJson(path), path); }

SceneLoader::Built SceneLoader::build(const Json& doc, const std::string& file) {
    if (!doc.is_object())
        throw DataError(file + ":/", "expected a scene {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "environment" && it.key() != "comment" && it.key() != "name")
            throw DataError(file + ":" + childPointer("", it.key()), "unknown key \"" + it.key() + "\" of a scene");
    Builder b(*engine_, file);
    Built built;
    built.path = file;
    if (doc.contains("objects")) {
        const Json& objs = doc["objects"];
        if (!objs.is_array())
            throw DataError(file + ":/objects", "expected an array of objects");
        // Roots are built with a null scope, so references can cross from one root's tree to
        // another's.
        for (size_t i = 0; i < objs.size(); ++i)
            b.makeObject(objs[i], "/objects/" + std::to_string(i), nullptr, nullptr);
    }
    b.decodeFields();
    // Without this key the environment stays a JSON null, and activate() passes it on as such.
    if (doc.contains("environment"))
        built.environment = doc["environment"];
    // The roots are copied out before commit(), after which the Builder's destructor no longer
    // destroys them.
    built.roots = b.created();
    b.commit();
    return built;
}

void SceneLoader::activate(Built& built) {
    Scene& scene = engine_->scene();
    // Set before the first root wakes, so start-up code that looks at the scene finds the new
    // environment in place.
    scene.setEnvironment(built.environment);
    for (GameObject* r : built.roots)
        scene.activate(*r);
}

// The caller supplies `pointer` as the object's place in its file, and it prefixes the pointers in
// errors raised for this tree. The returned root is still detached, and no longer destroyed by the
// Builder.
GameObject* SceneLoader::buildObject(const Json& object, const std::string& file, const std::string& pointer) {
    Builder b(*engine_, file);
    GameObject* root = b.makeObject(object, pointer, nullptr, nullptr);
    // References inside a prefab are relative to its root.
    b.makeScope(root);
    b.decodeFields();
    b.commit();
    return root;
}

} // namespace tw
