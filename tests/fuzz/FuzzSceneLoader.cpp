// The scene and prefab loader on arbitrary bytes: a document with "objects" is built as a scene, anything
// else as one prefab-form object. Bad data must end as a DataError; the built objects are removed again.
#include "FuzzInput.h"

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/render/Render.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace {

tw::Engine& engine() {
    static tw::Engine* e = [] {
        tw::Log::setConsoleLevel(tw::LogLevel::Error);
        auto* engine = new tw::Engine();
        engine->setContentDir(TIDEWATCH_SOURCE_DIR "/content");
        tw::TypeRegistry& registry = engine->registry();
        tw::registerAudio(registry);
        tw::registerRender(registry);
        tw::registerRenderAnimation(registry);
        tw::installRender(*engine);
        tw::registerPhysics(registry);
        return engine;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::Engine& e = engine();
    try {
        const nlohmann::json doc = tw::parseJson(tw::fuzz::text(data, size), "fuzz.json");
        tw::SceneLoader loader(e);
        std::vector<tw::GameObject*> built;
        if (doc.is_object() && doc.contains("objects"))
            built = loader.build(doc, "fuzz.json").roots;
        else
            built.push_back(loader.buildObject(doc, "fuzz.json", ""));
        for (tw::GameObject* o : built)
            e.scene().destroy(o);
        e.scene().flushDestroys();
    } catch (const tw::DataError&) {
    }
    return 0;
}
