#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayInput.h"
#include "platform/fwd.h"
#include "platform/scene/Ref.h"

class MouseLooking;

namespace tw {

/// --autoplay in the mission scene: plays the loaded mission as a player would, only through the
/// controls. It starts the mission from the objective layer, takes aim with the aim control, picks a
/// gunman it can see (a clear line from the sight to his head, or to his body for the machine gun),
/// turns the view onto him by dragging on the left of the screen, zooms the scope in for the shot (and
/// out again for long turns), and rests a finger on the fire control while the sight holds on him. With
/// the rifle it takes head shots, which raise no alarm; the machine gun fires at the body until he falls.
/// Gunmen on the boats that come within their firing range go first. With the machine gun, a helicopter
/// that hangs still within the bullets' reach goes before any gunman: the sight rests on its hull and the
/// finger stays on the fire control until it falls.
///
/// It watches the game as a player watches the screen: where the gunmen stand and whether they are down
/// or frozen by a head shot on its way, the counters, the health, the sight's direction and how far a
/// drag turns it. It writes no game state. When the mission ends it prints
///     mission N: won|lost in S s (soldiers a/b, head shots c/d, helis e/f, health h)
/// with S the seconds of countdown used, and ends the run (exit code 0 for a win).
class MissionAutoplay : public Autoplay {
public:
    explicit MissionAutoplay(Engine& engine);
    bool beforeFrame() override;
    int exitCode() const override { return won_ ? 0 : 1; }

private:
    enum class Stage { Starting, TakingAim, Fighting, Done };
    struct Target {
        ObjectRef root;  // the gunman
        ObjectRef point; // the part aimed at (head or body)
        glm::vec3 last{0.0f}, before{0.0f};
        int seen = 0; // observations so far
    };

    void fight();
    /// Aims and fires at a reachable hovering helicopter; false when there is none to fight this frame.
    bool fightHeli();
    GameObject* chooseHeli();
    void chooseTarget();
    bool usable(GameObject& gunman) const;
    bool visible(GameObject& gunman, GameObject& part) const;
    GameObject* aimPart(GameObject& gunman) const;
    /// Turns the sight toward `point` this frame; returns the angle (degrees) it is predicted to miss by.
    float aimAt(const glm::vec3& point);
    void observeLook();
    void manageZoom(float error);
    void report();
    bool tapObject(const std::string& name);
    bool objectShown(const std::string& path) const;
    MouseLooking* look() const;
    Camera* sight() const;
    double now() const;

    Engine* engine_;
    AutoplayInput input_;
    Stage stage_ = Stage::Starting;
    bool sniper_ = true;
    bool won_ = false;
    int mission_ = 0;
    long long frame_ = 0;
    long long stageFrame_ = 0;
    float countdownAtStart_ = 0.0f;

    Target target_;
    double targetSince_ = 0.0;
    double firingSince_ = -1.0;
    int steadyFrames_ = 0;
    ObjectRef heli_;                  // the helicopter being fought
    ObjectRef waitingFor_;            // the nearest helicopter in the air, watched while none is in reach
    bool helisUp_ = false;            // a helicopter is still in the air
    glm::vec3 heliLast_{0.0f};        // where its hull was seen in the previous frame
    bool heliSeen_ = false;
    std::map<const GameObject*, glm::vec3> heliSeenAt_; // every helicopter's hull centre last frame
    // Whether a clear line reached each hovering helicopter, and in which frame the ray was cast.
    struct Sighting {
        long long frame = 0;
        bool clear = false;
    };
    std::map<const GameObject*, Sighting> heliSight_;
    std::map<const GameObject*, double> resting_; // gunmen left alone until then (missed or unreachable)
    long long lastZoomTap_ = -1000;

    // The look as last seen and the drag given for the frame that followed.
    bool haveLook_ = false;
    float yaw_ = 0.0f, pitch_ = 0.0f;
    glm::vec2 lastTurn_{0.0f}; // degrees the drag asked for in the last frame
    bool lastSway_ = false;    // whether the sway applied in the last frame
    glm::vec2 sway_{0.0f};     // estimated sway per frame, degrees
    Ref<Component> lookRef_;
};

} // namespace tw
