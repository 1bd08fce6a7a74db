// Automation scripts on arbitrary bytes: parsing ends in commands or a DataError "file:LINE: ...", and
// every value a script carries can be printed.
#include "FuzzInput.h"

#include "platform/app/AutomationAccess.h"
#include "platform/app/AutomationScript.h"
#include "platform/core/DataError.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace {

const tw::TypeRegistry& registry() {
    static tw::TypeRegistry* r = [] {
        auto* registry = new tw::TypeRegistry();
        tw::registerSceneTypes(*registry);
        static int level = 0;
        registry->globals("Globals").field("level", &level);
        return registry;
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const tw::AutomationScript script =
            tw::AutomationScript::parse(tw::fuzz::text(data, size), "fuzz.tws", &registry());
        for (const tw::AutomationCommand& c : script.commands())
            (void)tw::AutomationAccess::format(c.value);
    } catch (const tw::DataError&) {
    }
    return 0;
}
