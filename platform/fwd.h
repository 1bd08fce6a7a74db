#pragma once
// Forward declarations of the engine types, so headers can name them without including them.

namespace tw {

class Engine;
class Scene;
class SceneManager;
class GameObject;
class Transform;
class Component;
class Behaviour;
class TypeRegistry;
class TypeDescription;
class Routine;
class Camera;
class Input;
class Prefs;
class Random;
class Log;

// Defined by platform/physics; behaviours receive them in their contact call-backs.
class Collider;
struct Collision;

} // namespace tw
