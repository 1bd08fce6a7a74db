#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

class TypeRegistry;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };
template <>
struct EnumNames<CameraClear> {
    static constexpr std::array<const char*, 4> names{"Skybox", "SolidColor", "Depth", "Nothing"};
};

/// A ray in world space; `direction` is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

/// A view into the world. Looks along its object's +z. The projection math works headless: the screen
/// size comes from the engine. Screen points are pixels, origin bottom-left; z of a screen point is the
/// distance along the camera's forward.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // drawing order, lowest first
    int cullingMask = -1; // bit i = layer i
    glm::vec4 rect{0, 0, 1, 1}; // viewport x, y, w, h in 0..1 of the screen
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    void onEnable() override;
    void onDisable() override;

    /// Enabled cameras on the scene's active objects, in depth order.
    static std::vector<Camera*> allCameras(const Scene& scene);
    /// The first enabled camera tagged "MainCamera" in the engine's scene.
    static Camera* main(Engine& engine);
    /// The same in the current engine, for code that holds no component.
    static Camera* main();

    /// Pixel rectangle of the viewport: x, y, width, height.
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    Ray screenPointToRay(const glm::vec2& screen) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;
    /// Whether layer `layer` is drawn by this camera.
    bool seesLayer(int layer) const { return (unsigned(cullingMask) >> unsigned(layer)) & 1u; }
};

/// Registers the engine's own scene component types (Camera).
void registerSceneTypes(TypeRegistry& registry);

} // namespace tw
