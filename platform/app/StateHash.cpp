/*
 * Boils the engine's state down to one number for comparing runs: stateHash feeds the clock, the
 * random source, the global sets and the scene's objects into a single running Fnv value, and
 * stateHashLine prints it. Each value is mixed into what came before, so two hashes compare only
 * when both runs feed the same things in the same order. Fields that refer to objects go through
 * PathWriter, which gives text instead of an address.
 */
#include "platform/app/StateHash.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {

class Fnv {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ULL;
        }
    }
    // The length goes in first, so that neighbouring strings cannot run together: "ab" then "c"
    // would otherwise feed the same bytes as "a" then "bc".
    void text(std::string_view s) {
        u64(s.size());
        bytes(s.data(), s.size());
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    // Floats by their bits: -0 and 0 differ, as they may in what comes next.
    void f32(float v) { bytes(&v, sizeof v); }
    void f64(double v) { bytes(&v, sizeof v); }
    void vec(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// References by path from the root, the same in every run.
class PathWriter : public RefWriter {
public:
    Json object(const GameObject* o) override {
        if (!o)
            return nullptr;
        // Built from the leaf upwards, each parent put in front: a gun on the arm of a robot gives
        // "robot/arm/gun".
        std::string path = o->name();
        for (const Transform* t = o->transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
};

} // namespace

std::uint64_t stateHash(Engine& engine) {
    Fnv h;
    Clock& clock = engine.time();
    h.u64(std::uint64_t(clock.frameCount()));
    h.f64(clock.time());
    h.f32(clock.timeScale());
    h.u64(Random::global().state());

    for (const auto& [name, set] : engine.registry().globalSets()) {
        h.text(name);
        for (const GlobalFields::Entry& e : set.entries()) {
            h.text(e.name);
            h.text(e.get().dump());
        }
    }

    PathWriter paths;
    for (const auto& o : engine.scene().objects()) {
        h.text(o->name());
        h.text(o->tag());
        h.u64(std::uint64_t(o->layer()));
        h.u64(o->activeSelf() ? 1 : 0);
        const Transform& t = o->transform();
        h.vec(t.position());
        const glm::quat q = t.rotation();
        h.f32(q.w);
        h.f32(q.x);
        h.f32(q.y);
        h.f32(q.z);
        h.vec(t.lossyScale());
        for (const auto& c : o->components()) {
            // A component no longer alive may still be in the list; it adds nothing, not even its
            // type name.
            if (!c->alive())
                continue;
            h.text(c->typeName());
            for (const FieldDescription& f : c->type().fields())
                h.text(f.encode(*c, paths).dump());
            if (const auto* rb = dynamic_cast<const Rigidbody*>(c.get())) {
                h.vec(rb->velocity());
                h.vec(rb->angularVelocity());
            }
        }
    }
    return h.value();
}

std::string stateHashLine(long long frame, std::uint64_t hash) {
    // Sixteen digits and the closing zero; %016llx pads small values, so 0xab prints as fourteen
    // zeros and "ab".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "hash frame " + std::to_string(frame) + ": " + hex;
}

} // namespace tw
