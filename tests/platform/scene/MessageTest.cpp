/*
 * Sends named messages to objects carrying Recorder components and checks who hears them, in what
 * order and with what argument. Handlers leave their traces in the shared journal or in lastArg,
 * so tests clear the journal after setup and then compare it whole.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
namespace {

class MessageTest : public EngineFixture {
protected:
    MessageTest() {
        Recorder::registerType(engine().registry());
        // The journal is static and would otherwise carry entries over from an earlier test.
        Recorder::journal().clear();
    }
};

TEST_F(MessageTest, EveryComponentWithTheHandlerReceivesItInOrder) {
    GameObject* o = scene().createObject("O");
    o->addComponent<Recorder>()->label = "first";
    // Has no handler and sits between the two recorders, so delivery must pass over it and go on.
    struct Silent : Behaviour {};
    o->addComponent<Silent>();
    o->addComponent<Recorder>()->label = "second";
    Recorder::journal().clear();
    o->sendMessage("Ping");
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"first.Ping", "second.Ping"}));
}

TEST_F(MessageTest, ArgumentsConvertToTheHandlerType) {
    GameObject* o = scene().createObject("O");
    auto* r = o->addComponent<Recorder>();
    o->sendMessage("Hit", 3);
    EXPECT_FLOAT_EQ(r->lastArg, 3.0f);
    o->sendMessage("Hit", 2.5f);
    EXPECT_FLOAT_EQ(r->lastArg, 2.5f);

    // Another kind of argument is a data error: the handler is not called and the log names the receiver.
    LogCapture log;
    o->sendMessage("Hit", std::string("hard"));
    // Still the value from the call before, which shows that the handler did not run with a
    // default such as 0.
    EXPECT_FLOAT_EQ(r->lastArg, 2.5f);
    EXPECT_TRUE(log.contains("message \"Hit\" to Recorder on \"O\" takes a float, got a string")) << log.lines().size();
}

TEST_F(MessageTest, NoReceiverDoesNothingUnlessRequired) {
    GameObject* o = scene().createObject("O");
    o->addComponent<Recorder>();
    LogCapture log;
    o->sendMessage("NoSuchHandler");
    EXPECT_TRUE(log.lines().empty());
    o->sendMessageRequireReceiver("NoSuchHandler");
    EXPECT_TRUE(log.contains("NoSuchHandler"));
}

TEST_F(MessageTest, InactiveObjectsReceiveNothing) {
    GameObject* o = scene().createObject("O");
    o->addComponent<Recorder>();
    o->setActive(false);
    // Setup and deactivation may have written entries of their own; only the message counts here.
    Recorder::journal().clear();
    o->sendMessage("Ping");
    EXPECT_TRUE(Recorder::journal().empty());
}

TEST_F(MessageTest, DisabledComponentsStillReceive) {
    GameObject* o = scene().createObject("O");
    o->addComponent<Recorder>()->setEnabled(false);
    Recorder::journal().clear();
    o->sendMessage("Ping");
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"r.Ping"}));
}

} // namespace
} // namespace tw::test
