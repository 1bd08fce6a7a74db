/*
 * Commits misuses of handles, the scene's enabled index and engine services on purpose, and checks
 * that the assert text tells how to avoid them. The fixture's handler turns an assert into an
 * exception, which carries the text out of the failing call to messageOf and lets the table go on
 * to its next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/Assert.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EngineService.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

// A type of its own, so messageOf catches what the handler threw and lets other exceptions through
// to fail the test.
struct OurBug : std::logic_error {
    using std::logic_error::logic_error;
};

// Mistakes only engine or game code can make fail loudly, with a message that says what to do instead.
class AssertTest : public EngineFixture {
protected:
    AssertTest() {
        setAssertHandler([](std::string_view, std::string_view message, const char*, int) {
            throw OurBug(std::string(message));
        });
    }
    // The handler outlives the fixture unless reset, and would throw in later tests.
    ~AssertTest() override { setAssertHandler(nullptr); }

    static std::string messageOf(const std::function<void()>& mistake) {
        try {
            mistake();
        } catch (const OurBug& e) {
            return e.what();
        }
        // Reached when the mistake raised no assert; it contains none of the expected fixes, so
        // the case fails.
        return "(no assert)";
    }
};

struct Extra : EngineService {};

TEST_F(AssertTest, OwnMistakesAssertWithTheFix) {
    GameObject* o = scene().createObject("Gone");
    Ref<Camera> camera(o->addComponent<Camera>());
    ObjectRef object(o);
    scene().destroy(o);
    step();
    ASSERT_FALSE(object);

    struct Case {
        const char* what;
        std::function<void()> mistake;
        const char* fix;
    };
    const Case cases[] = {
        {"object handle used after destroy", [&] { (void)object->name(); }, "test it with if (ref)"},
        {"component handle used after destroy", [&] { (void)(*camera).depth; }, "test it with if (ref)"},
        {"index left without joining",
         [&] {
             Camera stray;
             scene().removeEnabled(stray);
         },
         "pair them in onEnable/onDisable"},
        {"second service of a type",
         [&] {
             engine().addService(std::make_shared<Extra>());
             engine().addService(std::make_shared<Extra>());
         },
         "find the first with service<T>()"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.mistake);
        EXPECT_NE(message.find(c.fix), std::string::npos) << c.what << ": " << message;
    }
}

} // namespace
} // namespace tw::test
