/*
 * Turns a scene's environment block into a RenderEnvironment. It begins with the struct's defaults
 * and passes the current value as the fallback for most keys, so a key left out does not make the
 * block fail.
 */
#include "platform/render/RenderEnvironment.h"

#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"
#include "platform/render/JsonObjectReader.h"

namespace tw {

RenderEnvironment RenderEnvironment::parse(const nlohmann::json& environment, const std::string& file) {
    RenderEnvironment env;
    if (environment.is_null())
        return env;
    JsonObjectReader r(environment, file, "/environment");
    r.allowKeys({"sky", "ambient", "sun", "fog", "comment"});
    if (r.has("sky")) {
        JsonObjectReader s = r.child("sky");
        s.allowKeys({"top", "horizon", "bottom"});
        env.skyTop = s.color("top", env.skyTop);
        env.skyHorizon = s.color("horizon", env.skyHorizon);
        env.skyBottom = s.color("bottom", env.skyBottom);
    }
    // Has to sit between the sky and fog blocks: it makes a custom horizon the fallback for the
    // fog's colour.
    env.fogColor = env.skyHorizon;
    if (r.has("ambient")) {
        JsonObjectReader a = r.child("ambient");
        a.allowKeys({"sky", "ground", "intensity"});
        env.ambientSky = a.color("sky", env.ambientSky);
        env.ambientGround = a.color("ground", env.ambientGround);
        env.ambientIntensity = a.number("intensity", env.ambientIntensity);
    }
    if (r.has("sun")) {
        JsonObjectReader s = r.child("sun");
        s.allowKeys({"rotation", "color", "intensity", "disc"});
        // A rotation of zero gives +z; without the key the default direction stays.
        if (s.has("rotation"))
            env.sunDirection = glm::normalize(eulerToQuat(s.vec3("rotation", {}) ) * glm::vec3(0, 0, 1));
        env.sunColor = s.color("color", env.sunColor);
        env.sunIntensity = s.number("intensity", env.sunIntensity);
        env.sunDisc = s.number("disc", env.sunDisc);
    }
    if (r.has("fog")) {
        JsonObjectReader f = r.child("fog");
        f.allowKeys({"mode", "color", "start", "end", "density"});
        // The choices stand in FogMode's order because the index is cast to it. A fog block
        // without a mode means linear (1), while no block at all leaves fog off.
        env.fogMode = FogMode(f.choice("mode", {"off", "linear", "exponential", "exponentialSquared"}, 1));
        env.fogColor = f.color("color", env.fogColor);
        env.fogStart = f.number("start", env.fogStart);
        env.fogEnd = f.number("end", env.fogEnd);
        // Defaults are already filled in here, so a start of 800 alone fails against the default
        // end of 700.
        if (env.fogMode == FogMode::Linear && !(env.fogEnd > env.fogStart))
            f.fail("end", "expected an end beyond the start");
        env.fogDensity = f.number("density", env.fogDensity);
    }
    return env;
}

} // namespace tw
