#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

class TypeRegistry;

/// Where new particles start and which way they fly, in the system's own frame (position and rotation of
/// its object; scale is not applied).
enum class ParticleShape {
    Cone,   // from a disc of `radius` around the object, up to `coneAngle` degrees off its forward (+z)
    Sphere, // from inside a ball of `radius`, straight out from its centre
};
/// Where live particles are kept: World particles stay where they were emitted when the object moves;
/// Local particles move (and turn) with it.
enum class ParticleSpace { Local, World };

template <> struct EnumNames<ParticleShape> { static constexpr std::array<const char*, 2> names{"cone", "sphere"}; };
template <> struct EnumNames<ParticleSpace> { static constexpr std::array<const char*, 2> names{"local", "world"}; };

/// `count` particles at once, `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void describe(RecordFields<ParticleBurst>& f) {
        f.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

/// One live particle, as the renderer reads it.
struct Particle {
    glm::vec3 position{0.0f}; // in the simulation space (world, or the system's frame); see worldPosition()
    glm::vec3 velocity{0.0f}; // units per second, same space
    float age = 0;            // seconds since it was emitted
    float lifetime = 1;       // seconds it lives
    float size = 1;           // units, now
    Color color;              // now
};

/// A particle simulation (the renderer draws the particle list as camera-facing quads). It runs on scaled
/// game time in lateUpdate, after the game has moved the object this frame. Randomness comes from its own
/// generator seeded by `randomSeed` (or from the engine's random source when that is 0), so a run repeats.
///
/// Emission cycle: `duration` seconds during which it emits `emissionRate` particles per second plus its
/// bursts; with `loop` the cycle starts over, otherwise emission ends and the system stops playing once
/// its last particle has died. Each particle lives `startLifetime` seconds, starts at `startSpeed` along
/// its shape's direction, falls with `gravityModifier` times world gravity, and goes from `startSize` and
/// `startColor` to `endSize` and `endColor` linearly over its life. At most `maxParticles` live at once;
/// particles beyond that are not emitted.
class ParticleSystem : public Behaviour {
public:
    static constexpr float kGravity = -9.81f; // units per second squared, along world y

    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f; // seconds
    float startSpeed = 5.0f;    // units per second
    float startSize = 1.0f;     // units
    float endSize = 1.0f;       // units, at the end of a particle's life
    Color startColor = Color::white();
    Color endColor = Color::white();
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    bool emissionEnabled = true; // rate and bursts; off, nothing new is emitted (play state unchanged)
    float emissionRate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f; // degrees
    float radius = 1.0f;     // units
    int randomSeed = 0;      // 0: seeded from the engine's random source

    void awake() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    /// The enabled systems on active objects of `scene`, from its index (no search of the scene).
    static const std::vector<ParticleSystem*>& all(const Scene& scene);

    /// Starts emitting from the beginning of a cycle; no effect while it is emitting.
    void play();
    /// Ends emission; live particles live out their lives.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// Emits `count` particles now (within maxParticles), playing or not.
    void emit(int count);
    /// Advances the simulation by `dt` seconds (lateUpdate does it with the frame's scaled time).
    void simulate(float dt);

    /// Between play() and stop(), or, without loop, until the last particle of the cycle has died.
    bool isPlaying() const { return playing_; }
    /// Within an emission cycle (emission may still be disabled).
    bool isEmitting() const { return emitting_; }
    /// Emitting or with particles left.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    /// Seconds into the current emission cycle.
    float cycleTime() const { return time_; }

    /// The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }
    /// A particle's position in world space, whichever space it is kept in.
    glm::vec3 worldPosition(const Particle& p) const;

    /// Restarts the random sequence (0 draws a seed from the engine's source).
    void setSeed(std::uint64_t seed);

private:
    void emitOne();
    void fireBursts(float upTo);

    Random random_;
    std::vector<Particle> particles_;
    std::vector<bool> fired_; // per burst, this cycle
    float time_ = 0;
    double pending_ = 0; // particles owed by the rate, not yet emitted
    bool playing_ = false;
    bool emitting_ = false;
};

/// Registers ParticleSystem with its fields (called by registerRenderAnimation).
void registerParticleSystem(TypeRegistry& registry);

} // namespace tw
