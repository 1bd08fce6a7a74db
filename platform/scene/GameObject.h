#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Value.h"

namespace tw {

/// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
/// Created and owned by a Scene; hold it through ObjectRef when it may be destroyed under you.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    /// True once destroy() was asked for; the object goes away at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Components.
    template <class T>
    T* addComponent();
    /// Adds a component by its registered type name; null (and a log line) for an unknown name.
    Component* addComponent(std::string_view typeName);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Self first, then children depth first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// Self first, then each ancestor.
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Messages by name: every component of this object with a handler of that name, in component order.
    // Nothing happens when the object is inactive or has no receiver.
    void sendMessage(std::string_view name, const Value& arg = {});
    /// As sendMessage, but logs a diagnostic when no component received it.
    void sendMessageRequireReceiver(std::string_view name, const Value& arg = {});
    /// Sends to this object and every active descendant.
    void broadcastMessage(std::string_view name, const Value& arg = {});

    /// Set by the scene manager: this object and its children survive scene loads.
    bool persistent() const { return persistent_; }

    /// Id unique within the run, in creation order; stable sort key.
    unsigned long long id() const { return id_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    Component* attach(std::shared_ptr<Component> c, const TypeDescription* type);
    void hierarchyChanged();
    void refreshActive(bool parentActive);
    bool deliver(std::string_view name, const Value& arg);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true when the scene activates it
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool inScene_ = false; // indexed and live in the scene (false while being built)
    unsigned long long id_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace tw

#include "platform/scene/GameObject.inl"
