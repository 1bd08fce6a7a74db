/*
 * Simulates particles that are aged, moved and emitted once per frame. lateUpdate() passes the
 * frame time to simulate(), which advances the live particles, removes expired ones and then emits
 * from bursts and from the rate. Both sources go through emit(), which enforces the particle cap,
 * and emitOne(), which picks a start point and direction from the shape. play() resets the cycle
 * clock, the owed fraction of a particle and the fired flags, which together carry the cycle from
 * frame to frame. Without looping, emission ends first and the playing state follows once the list
 * is empty.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {

namespace {

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void ParticleSystem::awake() {
    // The step through 32 bits stops a negative seed from being sign-extended: -1 becomes
    // 4294967295. Zero stays zero, which setSeed() takes as a request for a drawn seed.
    setSeed(std::uint64_t(std::uint32_t(randomSeed)));
    if (playOnAwake)
        play();
}

// all() reads the scene's index, so this call and the one in onDisable() must stay paired, or a
// disabled system would remain listed.
void ParticleSystem::onEnable() { gameObject().scene().addEnabled(*this); }

void ParticleSystem::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<ParticleSystem*>& ParticleSystem::all(const Scene& scene) { return scene.enabled<ParticleSystem>(); }

void ParticleSystem::setSeed(std::uint64_t seed) {
    random_.setSeed(seed != 0 ? seed : Random::global().next());
}

void ParticleSystem::lateUpdate() {
    simulate(engine().time().deltaTime());
}

void ParticleSystem::play() {
    // Only emission blocks a restart: after stop(), or while the last particles of a finished
    // cycle die out, play() begins a new cycle and keeps the live particles.
    if (emitting_)
        return;
    playing_ = emitting_ = true;
    time_ = 0;
    pending_ = 0;
    fired_.assign(bursts.size(), false);
}

void ParticleSystem::stop() {
    playing_ = emitting_ = false;
    pending_ = 0;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // The cap is tested before each particle, so a request that does not fit is cut short and the
    // rest is dropped, not queued.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i)
        emitOne();
}

void ParticleSystem::emitOne() {
    glm::vec3 point(0.0f), dir(0.0f, 0.0f, 1.0f);
    // Four numbers are drawn for either shape, though the sphere uses three, so each particle
    // advances the random sequence by the same amount. Changing the number or order of draws
    // changes what a given seed produces.
    const float u = random_.value(), v = random_.value(), w = random_.value(), x = random_.value();
    if (shape == ParticleShape::Cone) {
        // A point of the base disc (area-uniform) and a direction within the cone (solid-angle uniform).
        float r = radius * std::sqrt(u), a = 2.0f * kPi * v;
        point = {r * std::cos(a), r * std::sin(a), 0.0f};
        // Drawing the cosine evenly between cosMax and 1 spreads directions evenly over the cone's
        // solid angle. An angle of 0 gives cosMax 1 and thus straight +z; 180 gives cosMax -1 and
        // covers every direction.
        float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad);
        float cosT = 1.0f - w * (1.0f - cosMax), sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        float phi = 2.0f * kPi * x;
        dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    } else {
        // An even z with an even angle around it gives an even spread over the sphere. The cube
        // root below does the same for volume: w = 0.125 lands at half the radius, which encloses
        // an eighth of the ball.
        float z = 2.0f * u - 1.0f, phi = 2.0f * kPi * v, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {s * std::cos(phi), s * std::sin(phi), z};
        point = dir * (radius * std::cbrt(w));
    }
    Particle p;
    p.position = point;
    p.velocity = dir * startSpeed;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        // World particles take the object's pose once, here; later movement of the object does not
        // reach them.
        const glm::quat q = t.rotation();
        p.position = t.position() + q * point;
        p.velocity = q * p.velocity;
    }
    // The lower bound keeps the division of age by lifetime in simulate() defined when
    // startLifetime is zero or negative.
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::fireBursts(float upTo) {
    // bursts is a public field and may change size in mid-cycle; the flags must match it before
    // they are indexed.
    if (fired_.size() != bursts.size())
        fired_.resize(bursts.size(), false);
    // The flag is set even while emission is disabled, so a burst that comes due then is lost for
    // this cycle and does not fire late.
    for (std::size_t i = 0; i < bursts.size(); ++i)
        if (!fired_[i] && bursts[i].time <= upTo && bursts[i].time <= duration) {
            fired_[i] = true;
            if (emissionEnabled)
                emit(bursts[i].count);
        }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0)
        dt = 0;

    // Live particles first, so the ones emitted below start this frame at age 0.
    glm::vec3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
    // Velocities are kept in the object's frame here, so world gravity is turned into that frame
    // to keep pulling along world y.
    if (simulationSpace == ParticleSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = clamp01(p.age / p.lifetime);
        // Size and colour are recomputed from the current settings, so editing those fields also
        // changes particles already alive.
        p.size = startSize + (endSize - startSize) * t;
        p.color = mix(startColor, endColor, t);
    }
    // remove_if keeps the order of the survivors, which keeps the list oldest first.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    if (emitting_ && dt > 0) {
        const float cycle = std::max(duration, 1e-3f);
        float end = time_ + dt;
        float emittingFor = dt;
        // Bursts left in this cycle fire before the wrap clears the flags. With a cycle of 5, time
        // 4.9 and dt 0.2, this call covers the bursts up to 5; after the wrap, end is 0.1 and the
        // second call covers those up to 0.1.
        fireBursts(end);
        if (end >= cycle) {
            if (loop) {
                end = std::fmod(end, cycle);
                fired_.assign(bursts.size(), false);
                fireBursts(end);
            } else {
                // The last frame emits only for the part inside the cycle: from 4.9 with dt 0.2
                // and a cycle of 5, that is 0.1 seconds.
                emittingFor = cycle - time_;
                end = cycle;
                emitting_ = false;
            }
        }
        time_ = end;
        if (emissionEnabled && emissionRate > 0) {
            // Fractions carry over between frames: at rate 10 and 60 frames per second each frame
            // owes 1/6 of a particle, so one appears on every sixth frame.
            pending_ += double(emissionRate) * double(emittingFor);
            // The tolerance keeps 60 frames of rate/60 from summing to just under the whole number.
            int n = int(std::floor(pending_ + 1e-6));
            // The tolerance can round n up past what is owed, so the remainder is held at zero.
            // The whole of n is subtracted even if emit() stops at the cap, so no backlog builds
            // up.
            pending_ = std::max(0.0, pending_ - double(n));
            emit(n);
        }
    }
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World)
        return p.position;
    const Transform& t = transform();
    return t.position() + t.rotation() * p.position;
}

void registerParticleSystem(TypeRegistry& registry) {
    registry.add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("radius", &ParticleSystem::radius)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .message("Play", &ParticleSystem::play)
        .message("Stop", &ParticleSystem::stop);
}

} // namespace tw
