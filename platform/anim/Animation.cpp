/*
 * Blends named clips into the local positions, rotations and scales of an object and its children.
 * resolve() turns a name into a state, built on first use from the allowed clips and the engine's
 * library, and bind() gives curves with the same path and property one shared binding where their
 * contributions add up. In lateUpdate(), advance() moves clip times and fade weights, then
 * sample() writes the poses. A clip that has faded out marks its bindings as released, and the
 * next sample() uses that mark once to bring them back to rest.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {

namespace {

/// "walk" names "soldier/walk" as well as "walk".
bool namesClip(const std::string& libraryName, const std::string& asked) {
    if (libraryName == asked)
        return true;
    // The size test comes first because the unsigned index would wrap for a longer name. For
    // "soldier/walk" (12 characters) and "walk" (4), index 12 - 4 - 1 = 7 is the slash; "sidewalk"
    // has none there and does not match.
    return libraryName.size() > asked.size() && libraryName[libraryName.size() - asked.size() - 1] == '/' &&
           libraryName.compare(libraryName.size() - asked.size(), asked.size(), asked) == 0;
}

} // namespace

void Animation::start() {
    if (playAutomatically && !clip.empty())
        play(clip.name);
}

void Animation::lateUpdate() {
    advance(engine().time().deltaTime());
    sample();
    // A clip that plays once stops on its last pose, after that pose was set.
    for (State& s : states_)
        if (s.enabled && s.clip->wrap == AnimWrap::Once && s.time >= s.clip->length) {
            // Switching off here leaves the bindings unreleased, so the last pose stays, whereas
            // the parts of a faded-out clip return to rest.
            s.enabled = false;
            s.weight = s.target = s.rate = 0;
        }
}

const Animation::State* Animation::find(const std::string& name) const {
    for (const State& s : states_)
        if (namesClip(s.name, name))
            return &s;
    return nullptr;
}

// Looks among the existing states first, then builds one from the allowed clips. The pointer goes
// into states_, and a later call may append and move its contents, so it must not be kept across
// calls.
Animation::State* Animation::resolve(const std::string& name, bool logMissing) {
    if (name.empty())
        return nullptr;
    if (const State* s = find(name))
        return const_cast<State*>(s);

    // Exact names first, then the short form, the default clip counting as one of the list.
    const AnimRef* entry = nullptr;
    auto consider = [&](const AnimRef& r, bool exact) {
        if (!entry && !r.empty() && (exact ? r.name == name : namesClip(r.name, name)))
            entry = &r;
    };
    // consider() keeps the first hit, so the order of calls is the priority: within each pass the
    // default clip comes before the list.
    for (bool exact : {true, false}) {
        consider(clip, exact);
        for (const AnimRef& r : clips)
            consider(r, exact);
    }
    if (!entry) {
        if (logMissing && warned_.insert(name).second)
            Log::warning("Animation on \"" + gameObject().name() + "\": no clip named \"" + name + "\"");
        return nullptr;
    }
    // Never made here: a component may run inside a service's hook, where adding a service is not safe.
    AnimationLibrary* library = engine().service<AnimationLibrary>();
    if (!library) {
        if (logMissing && warned_.insert("").second)
            Log::warning("Animation on \"" + gameObject().name() + "\": the engine has no animation library");
        return nullptr;
    }
    auto found = library->find(entry->name);
    if (!found) {
        if (logMissing && warned_.insert(name).second)
            Log::warning("Animation on \"" + gameObject().name() + "\": clip \"" + entry->name +
                         "\" is not in the animation library");
        return nullptr;
    }
    State s;
    s.name = entry->name;
    s.clip = std::move(found);
    for (const AnimCurve& c : s.clip->curves)
        s.bindings.push_back(bind(c.path, c.property));
    states_.push_back(std::move(s));
    return &states_.back();
}

// Returns an index rather than a pointer because bindings_ grows as more clips are resolved. A
// path without a child is stored too, so it is looked up and logged once per property, and a child
// added later under that path is not picked up.
int Animation::bind(const std::string& path, AnimProperty property) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == path && bindings_[i].property == property)
            return int(i);
    Binding b;
    b.path = path;
    b.property = property;
    Transform* t = path.empty() ? &transform() : transform().find(path);
    if (t) {
        b.found = true;
        b.target.reset(&t->gameObject());
        // Read before this binding is first written; later clips with the same path and property
        // reuse it instead of taking an animated pose for rest.
        b.rest = property == AnimProperty::LocalScale ? t->localScale() : t->localPosition();
        b.restRotation = t->localRotation();
    } else {
        Log::debug("Animation on \"" + gameObject().name() + "\": no child \"" + path + "\" to animate");
    }
    bindings_.push_back(std::move(b));
    return int(bindings_.size() - 1);
}

bool Animation::play() {
    return !clip.empty() && play(clip.name);
}

bool Animation::play(const std::string& name) {
    State* s = resolve(name, true);
    if (!s)
        return false;
    for (State& o : states_)
        if (&o != s) {
            o.enabled = false;
            o.weight = o.target = o.rate = 0;
        }
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
    }
    s->weight = s->target = 1;
    s->rate = 0;
    return true;
}

bool Animation::crossFade(const std::string& name, float fadeSeconds) {
    // The negated test also sends NaN to play(), and the division below never sees zero.
    if (!(fadeSeconds > 0))
        return play(name);
    State* s = resolve(name, true);
    if (!s)
        return false;
    const float rate = 1.0f / fadeSeconds;
    // A clip caught while fading out keeps its time and current weight and climbs from there. With
    // a 0.25 s fade the rate is 4 per second, so from 0.5 it is back at 1 after 0.125 s.
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->weight = 0;
    }
    s->target = 1;
    s->rate = rate;
    // Using the same rate in both directions keeps a pair that starts at 1 and 0 summing to 1
    // throughout the fade.
    for (State& o : states_)
        if (&o != s && o.enabled) {
            o.target = 0;
            o.rate = rate;
        }
    return true;
}

void Animation::stop() {
    for (State& s : states_) {
        s.enabled = false;
        s.weight = s.target = s.rate = 0;
    }
}

void Animation::stop(const std::string& name) {
    if (State* s = resolve(name, false)) {
        s->enabled = false;
        s->weight = s->target = s->rate = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

bool Animation::isPlaying(const std::string& name) const {
    const State* s = find(name);
    return s && s->enabled;
}

float Animation::weight(const std::string& name) const {
    const State* s = find(name);
    return s && s->enabled ? s->weight : 0.0f;
}

float Animation::time(const std::string& name) const {
    const State* s = find(name);
    return s && s->enabled ? s->time : 0.0f;
}

void Animation::setTime(const std::string& name, float seconds) {
    State* s = resolve(name, false);
    // Past the end a loop wraps and other clips clamp: 5 s becomes 1 s in a 2 s loop, but 2 s in a
    // 2 s clip that plays once.
    if (s && s->enabled)
        s->time = s->clip->clipTime(std::max(0.0f, seconds));
}

void Animation::advance(float dt) {
    for (State& s : states_) {
        if (!s.enabled)
            continue;
        s.time += dt;
        if (s.clip->wrap == AnimWrap::Loop)
            s.time = s.clip->clipTime(s.time); // wrapped every frame, so precision holds over long runs
        if (s.rate > 0) {
            s.weight = moveTowards(s.weight, s.target, s.rate * dt);
            if (s.weight == s.target)
                s.rate = 0;
        }
        // Both are tested because a clip just starting its fade-in has weight 0 but target 1.
        if (s.weight <= 0 && s.target <= 0) {
            s.enabled = false;
            s.weight = s.target = s.rate = 0;
            for (int b : s.bindings)
                bindings_[std::size_t(b)].released = true;
        }
    }
}

// Clears the sums, adds up what the enabled clips contribute, then writes to the targets, so clips
// sharing a property mix before the object changes.
void Animation::sample() {
    for (Binding& b : bindings_) {
        // A released binding is covered even when no clip adds to it; its weight sum of 0 then
        // gives the rest pose in full. The mark is cleared next, so it acts for one sample.
        b.covered = b.found && b.released;
        b.released = false;
        b.weightSum = 0;
        b.sum = glm::vec3(0.0f);
        b.rotationSum = glm::quat(0, 0, 0, 0);
        b.contributors = 0;
    }
    for (const State& s : states_) {
        if (!s.enabled)
            continue;
        const float t = s.clip->clipTime(s.time);
        for (std::size_t i = 0; i < s.clip->curves.size(); ++i) {
            Binding& b = bindings_[std::size_t(s.bindings[i])];
            if (!b.found)
                continue;
            // Set before the weight test, so a clip at weight 0 still holds its parts at rest
            // instead of leaving them untouched.
            b.covered = true;
            if (s.weight <= 0)
                continue;
            const glm::vec3 v = s.clip->curves[i].evaluate(t);
            b.weightSum += s.weight;
            ++b.contributors;
            if (b.property == AnimProperty::LocalEulerAngles) {
                glm::quat q = eulerToQuat(v);
                b.single = q;
                // Keep every term in the hemisphere of the first, so opposite signs of one rotation add up.
                if (b.contributors > 1 && glm::dot(b.rotationSum, q) < 0)
                    q = -q;
                b.rotationSum += q * s.weight;
            } else {
                b.sum += v * s.weight;
            }
        }
    }
    for (Binding& b : bindings_) {
        if (!b.covered)
            continue;
        GameObject* o = b.target.get();
        if (!o)
            continue;
        Transform& t = o->transform();
        const float w = b.weightSum;
        if (b.property == AnimProperty::LocalEulerAngles) {
            if (b.contributors == 1 && w >= 1.0f - 1e-6f) {
                t.setLocalRotation(b.single); // one clip in full: its angles exactly
                continue;
            }
            glm::quat q = b.rotationSum;
            if (w < 1.0f) {
                // The missing weight goes to the rest rotation, flipped if needed because q and -q
                // are the same rotation and opposite signs would cancel.
                glm::quat rest = b.restRotation;
                if (glm::dot(q, rest) < 0)
                    rest = -rest;
                q += rest * (1.0f - w);
            }
            // The weighted sum is generally not of unit length. If its terms nearly cancel, no
            // usable direction is left to normalise, so rest is used.
            float len = glm::length(q);
            t.setLocalRotation(len > 1e-6f ? q / len : b.restRotation);
        } else {
            // With weight 0.25, a clip value of 8 and a rest of 4, the result is 2 + 3 = 5. A sum
            // above 1 is divided back to a mean and leaves rest no share.
            glm::vec3 v = w > 1.0f ? b.sum / w : b.sum + b.rest * (1.0f - w);
            if (b.property == AnimProperty::LocalPosition)
                t.setLocalPosition(v);
            else
                t.setLocalScale(v);
        }
    }
}

void registerRenderAnimation(TypeRegistry& registry) {
    // Registering the types for the engine that owns this registry sets up its clip library too, while the
    // engine is being set up (before any scene loads and outside every frame hook).
    if (Engine* e = Engine::currentOrNull(); e && &e->registry() == &registry)
        AnimationLibrary::of(*e);
    registry.add<Animation>("Animation")
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
    registerParticleSystem(registry);
}

} // namespace tw
