#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

const TypeDescription& describeForAdd(Scene& scene, std::type_index type, const char* fallbackName);

namespace detail {
/// The component as a T, or null: dynamic_cast's answer, worked out once per component type.
template <class T>
T* componentAs(Component& c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return &c;
    } else {
        return static_cast<T*>(c.castTo(typeid(T), [](Component* p) -> void* {
            return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(p)));
        }));
    }
}
} // namespace detail

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from tw::Component");
    auto c = std::make_shared<T>();
    T* raw = c.get();
    attach(std::move(c), &describeForAdd(*scene_, typeid(T), typeid(T).name()));
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(*c); t && c->alive())
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(*c); t && c->alive())
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_)
        return nullptr;
    if (T* t = getComponent<T>())
        return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && inScene_)
        return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>())
            return c;
    return nullptr;
}

} // namespace tw

namespace tw {

template <class C>
void FieldCodec<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>>::decode(const Json& j, Ref<C>& v,
                                                                                  RefResolver& r) {
    if (j.is_null()) {
        v.reset(nullptr);
        return;
    }
    GameObject* o = nullptr;
    std::string typeName;
    if (j.is_object() && j.contains("object")) {
        o = r.object(j.at("object"));
        if (j.contains("component") && j.at("component").is_string())
            typeName = j.at("component").get<std::string>();
    } else {
        o = r.object(j);
    }
    if (!o) {
        v.reset(nullptr);
        return;
    }
    C* c = typeName.empty() ? o->template getComponent<C>() : dynamic_cast<C*>(r.component(o, typeName));
    if (!c)
        throw ValueError("\"" + o->name() + "\" has no component of the type this field needs" +
                         (typeName.empty() ? std::string() : " (" + typeName + ")"));
    v.reset(c);
}

template <class C>
Json FieldCodec<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>>::encode(const Ref<C>& v, RefWriter& w) {
    C* c = v.get();
    if (!c)
        return nullptr;
    return Json{{"object", w.object(&c->gameObject())}, {"component", c->typeName()}};
}

template <class C>
void remapComponentRef(Ref<C>& value, const CloneMap& map) {
    C* c = value.get();
    if (!c)
        return;
    GameObject* owner = &c->gameObject();
    GameObject* copy = map.map(owner);
    if (copy == owner)
        return;
    // The copy's component of the same type name, as a scene file's reference by type would find it.
    value.reset(dynamic_cast<C*>(copy->getComponent(std::string_view(c->typeName()))));
}

} // namespace tw
