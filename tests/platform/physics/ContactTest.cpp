// Contact and trigger call-backs: order, contents, who hears them, ignored pairs, and changes made from
// inside a call-back.
#include "PhysicsFixture.h"

namespace tw::test {
namespace {

class ContactTest : public PhysicsFixture {
public:
    // Adds the recorder to the collider's own object. The label is what linesOf later selects by,
    // so it must differ between the objects of one test.
    ContactRecorder* recorder(Collider* c, const char* label) {
        auto* r = c->gameObject().addComponent<ContactRecorder>();
        r->label = label;
        return r;
    }
};

TEST_F(ContactTest, BallOnFloorEntersStaysAndExits) {
    auto* floorRec = recorder(floor(), "floor");
    SphereCollider* ball = sphere("Ball", {0, 2, 0}, 0.5f);
    Rigidbody* rb = body(ball, 2.0f);
    auto* ballRec = recorder(ball, "ball");
    stepSeconds(1.0);
    ASSERT_FALSE(ballRec->enters.empty());
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "resting on the floor";

    const Collision& hit = ballRec->enters.front();
    EXPECT_EQ(hit.gameObject->name(), "Floor");
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].point.x, 0.0f, 0.05f);
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f) << "from the floor towards the ball";
    EXPECT_EQ(hit.contacts[0].thisCollider, ball);
    // Fell 1.5 m: it came in at about sqrt(2 g h) = 5.4 m/s, seen from the ball as the floor rising.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.4f);
    EXPECT_GT(hit.impulse.y, 0.0f);

    // The floor hears the same contact from its own side, so the normal and the relative velocity
    // change sign and rigidbody is now the ball's.
    const Collision& seen = floorRec->enters.front();
    EXPECT_EQ(seen.gameObject->name(), "Ball");
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_LT(seen.contacts[0].normal.y, -0.99f);
    EXPECT_NEAR(seen.relativeVelocity.y, -5.4f, 0.4f);

    // Thrown up at 6 m/s, the ball rises about 1.8 - 0.44 = 1.36 m in 0.3 s. It is still in the
    // air at the end, so there is one exit and no second enter.
    rb->setVelocity({0, 6, 0});
    stepSeconds(0.3);
    EXPECT_EQ(linesOf("ball"), (std::vector<std::string>{"enter:Floor", "stay:Floor", "exit:Floor"}));
    EXPECT_EQ(linesOf("floor"), (std::vector<std::string>{"enter:Ball", "stay:Ball", "exit:Ball"}));
    EXPECT_EQ(ballRec->enters.size(), 1u);
}

TEST_F(ContactTest, WhichPairsCallBack) {
    enum Kind { Static, StaticTrigger, Dynamic, Kinematic, KinematicTrigger, Controller };
    // In this table solid pairs call back only if one side is dynamic. Trigger pairs call back
    // unless both sides are static, so a trigger on a kinematic body notices a plain static box. A
    // controller sets off a static trigger without having a Rigidbody.
    struct Case {
        const char* name;
        Kind a, b;
        const char* expected; // the first line both sides write, or "" for silence
    } cases[] = {
        {"dynamic on static", Static, Dynamic, "enter"},
        {"dynamic on kinematic", Kinematic, Dynamic, "enter"},
        {"dynamic on dynamic", Dynamic, Dynamic, "enter"},
        {"kinematic in static", Static, Kinematic, ""},
        {"kinematic in kinematic", Kinematic, Kinematic, ""},
        {"static in static", Static, Static, ""},
        {"static trigger and static", StaticTrigger, Static, ""},
        {"static trigger and kinematic", StaticTrigger, Kinematic, "triggerEnter"},
        {"kinematic trigger and static", KinematicTrigger, Static, "triggerEnter"},
        {"static trigger and dynamic", StaticTrigger, Dynamic, "triggerEnter"},
        {"static trigger and controller", StaticTrigger, Controller, "triggerEnter"},
        {"controller and dynamic", Controller, Dynamic, "enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is shared by all recorders and the labels A and B come back in each case, so
        // old lines would be taken for this case's.
        ContactRecorder::journal().clear();
        auto make = [&](Kind k, const char* name, glm::vec3 at) -> GameObject* {
            GameObject* o = object(name, at);
            Collider* col = nullptr;
            if (k == Controller) {
                col = o->addComponent<CharacterController>();
            } else {
                auto* b = o->addComponent<BoxCollider>();
                b->isTrigger = k == StaticTrigger || k == KinematicTrigger;
                col = b;
            }
            if (k == Dynamic || k == Kinematic || k == KinematicTrigger) {
                Rigidbody* rb = body(col);
                rb->isKinematic = k != Dynamic;
                // Without gravity a dynamic body is not pulled out of the overlap before the pair
                // is reported.
                rb->useGravity = false;
            }
            recorder(col, name)->label = name;
            return o;
        };
        GameObject* a = make(c.a, "A", {0, 0, 0});
        // The two are created overlapping, 0.8 apart, so the call-backs do not depend on one
        // reaching the other.
        GameObject* b = make(c.b, "B", {0, 0.8f, 0});
        step(3);
        // Cuts a line at its colon, so "enter:B" becomes "enter". An empty list gives an empty
        // string, which is how the silent cases match.
        auto first = [](const std::vector<std::string>& lines) {
            return lines.empty() ? std::string() : lines.front().substr(0, lines.front().find(':'));
        };
        EXPECT_EQ(first(linesOf("A")), c.expected);
        EXPECT_EQ(first(linesOf("B")), c.expected);
        scene().destroyImmediate(a);
        scene().destroyImmediate(b);
    }
}

TEST_F(ContactTest, KinematicBodyPassingThroughATrigger) {
    BoxCollider* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    recorder(zone, "zone");
    BoxCollider* mover = box("Mover", {-5, 0, 0});
    Rigidbody* rb = body(mover);
    rb->isKinematic = true;
    recorder(mover, "mover");
    // Goes 100 * 0.1 = 10 m, from x = -5 to 5. The zone reaches 1 from the centre and the mover
    // 0.5, so they overlap between x = -1.5 and 1.5, about 30 frames. That leaves time for an
    // enter, stays and an exit.
    for (int i = 0; i < 100; ++i) {
        mover->transform().translate({0.1f, 0, 0}, Space::World);
        step();
    }
    EXPECT_EQ(linesOf("zone"),
              (std::vector<std::string>{"triggerEnter:Mover", "triggerStay:Mover", "triggerExit:Mover"}));
    EXPECT_EQ(linesOf("mover"),
              (std::vector<std::string>{"triggerEnter:Zone", "triggerStay:Zone", "triggerExit:Zone"}));
    EXPECT_NEAR(mover->transform().position().x, 5.0f, 1e-3f) << "kinematic bodies go where they are put";
}

// A trigger that moves a little each frame, as a soldier's hit boxes do: rays find it where it is each
// frame, and it enters a body it creeps up on when they touch, not while it is merely close.
TEST_F(ContactTest, ATriggerCreepingUpOnABodyIsSeenWhereItIsAndEntersWhenItTouches) {
    BoxCollider* zone = box("Zone", {-3, 0, 0}); // a metre wide: its right face at x = -2.5
    zone->isTrigger = true;
    recorder(zone, "zone");
    body(box("Post", {0, 0, 0}))->isKinematic = true; // its left face at x = -0.5
    float enteredAtFace = 0;
    for (int i = 1; i <= 60 && enteredAtFace == 0; ++i) {
        zone->transform().translate({0.05f, 0, 0}, Space::World);
        const float x = zone->transform().position().x;
        auto here = Physics::raycast({x + 0.45f, 5, 0}, {0, -1, 0});
        ASSERT_TRUE(here.has_value()) << "step " << i;
        EXPECT_EQ(here->gameObject().name(), "Zone") << "step " << i;
        EXPECT_FALSE(Physics::raycast({x - 0.55f, 5, 0}, {0, -1, 0}).has_value())
            << "step " << i << ": gone from behind";
        step();
        if (!linesOf("zone").empty())
            enteredAtFace = x + 0.5f;
    }
    EXPECT_NEAR(enteredAtFace, -0.5f, 0.051f) << "entered on touching the post";
}

// The project's layer matrix (content/project.json, applied by the fixture) keeps what the game relies
// on: bullets strike islands, the sea, hulls and hit boxes; a soldier's controller stands on its island
// and meets other soldiers. It drops what it lists: hit boxes never meet the soldiers' controllers, in
// contacts or in the controller's sweeps. A change at run time takes effect at once.
TEST_F(ContactTest, LayerMatrixKeepsTheGameContactsAndDropsTheListedOnes) {
    const Layers& layers = engine().layers();
    const int bullet = layers.index("Ignore Raycast"), island = layers.index("Island"), water = layers.index("Water");
    const int enemy = layers.index("Enemy"), mover = layers.index("SoldierMover");
    ASSERT_GE(mover, 0) << "content/project.json names the soldiers' controller layer";
    struct Case {
        const char* what;
        int fallingLayer;
        bool kinematicMover; // a kinematic body slid through the target instead of a ball dropped on it
        int targetLayer;
        bool targetTrigger;
        const char* expected; // the mover's first journal line, or "" for none
    };
    const Case cases[] = {
        {"bullet on an island", bullet, false, island, false, "enter:Target"},
        {"bullet on the sea", bullet, false, water, false, "enter:Target"},
        {"bullet on a hull", bullet, false, enemy, false, "enter:Target"},
        {"bullet through a hit box", bullet, false, enemy, true, "triggerEnter:Target"},
        {"soldier's body through a hit box", mover, true, enemy, true, ""},
        {"soldier's body through another soldier's body", mover, true, mover, true, "triggerEnter:Target"},
    };
    for (const Case& c : cases) {
        ContactRecorder::journal().clear();
        BoxCollider* target = box("Target", {0, 0, 0}, {2, 1, 2});
        target->gameObject().setLayer(c.targetLayer);
        target->isTrigger = c.targetTrigger;
        SphereCollider* ball = sphere("Mover", c.kinematicMover ? glm::vec3(-4, 0, 0) : glm::vec3(0, 2, 0), 0.3f);
        ball->gameObject().setLayer(c.fallingLayer);
        Rigidbody* rb = body(ball);
        rb->isKinematic = c.kinematicMover;
        recorder(ball, "mover");
        for (int i = 0; i < 60; ++i) {
            if (c.kinematicMover)
                ball->transform().translate({0.1f, 0, 0}, Space::World);
            step();
        }
        std::vector<std::string> lines = linesOf("mover");
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.expected) << c.what;
        scene().destroyImmediate(&target->gameObject());
        scene().destroyImmediate(&ball->gameObject());
    }

    // The controller's sweeps: an island wall stops it, a hit box on the Enemy layer (made solid here to
    // show the sweep skips the layer, not the trigger) does not.
    for (int wallLayer : {island, enemy}) {
        BoxCollider* wall = box("Wall", {2, 1, 0}, {0.5f, 2, 4});
        wall->gameObject().setLayer(wallLayer);
        floor()->gameObject().setLayer(island);
        GameObject* walker = object("Walker", {0, 1.1f, 0});
        walker->setLayer(mover);
        auto* cc = walker->addComponent<CharacterController>();
        for (int i = 0; i < 40; ++i) {
            cc->move({0.1f, 0, 0});
            step();
        }
        if (wallLayer == island)
            EXPECT_LT(walker->transform().position().x, 1.8f) << "the island wall blocks the soldier";
        else
            EXPECT_GT(walker->transform().position().x, 3.5f) << "the Enemy layer does not block the soldier";
        scene().destroyImmediate(walker);
        scene().destroyImmediate(&wall->gameObject());
        scene().destroyImmediate(scene().find("Floor"));
    }

    // Listed at run time: bullets now fall through islands.
    Physics::ignoreLayerCollision(bullet, island);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(island, bullet));
    floor()->gameObject().setLayer(island);
    SphereCollider* ball = sphere("Ball", {0, 1, 0}, 0.3f);
    ball->gameObject().setLayer(bullet);
    body(ball);
    stepSeconds(1.0);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(ContactTest, IgnoredPairsPassThrough) {
    BoxCollider* ground = floor();
    recorder(ground, "floor");
    SphereCollider* ghost = sphere("Ghost", {0, 1, 0});
    body(ghost);
    recorder(ghost, "ghost");
    SphereCollider* ball = sphere("Ball", {3, 1, 0});
    body(ball);
    Physics::ignoreCollision(*ghost, *ground);
    // Asked with the arguments the other way round, since the pair has no order.
    EXPECT_TRUE(Physics::getIgnoreCollision(*ground, *ghost));
    stepSeconds(1.0);
    // A free fall of one second covers about 4.9 m, from y = 1 to about -3.9, well past the limit.
    EXPECT_LT(ghost->transform().position().y, -2.0f) << "fell through the floor";
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "only that pair is ignored";
    EXPECT_TRUE(linesOf("ghost").empty());

    // Ignoring a pair already in contact ends the contact; stopping it brings contacts back.
    Rigidbody* rb = ball->attachedRigidbody();
    auto* rec = recorder(ball, "ball");
    // The ball already rests on the floor when its recorder is added, so these steps run with the
    // contact in place before the pair is ignored.
    step(2);
    Physics::ignoreCollision(*ball, *ground);
    // Half a second of falling is about 1.2 m, which takes the ball's centre from 0.5 to roughly
    // -0.7.
    stepSeconds(0.5);
    EXPECT_LT(ball->transform().position().y, 0.0f);
    EXPECT_EQ(rec->exits, 1);
    Physics::ignoreCollision(*ball, *ground, false);
    EXPECT_FALSE(Physics::getIgnoreCollision(*ground, *ball));
    // The ball is now down inside the floor and still falling. It has to be lifted out and stopped
    // first, or the check would not show an ordinary landing.
    ball->transform().setPosition({3, 1, 0});
    rb->setVelocity({0, 0, 0});
    stepSeconds(1.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, CompoundChildrenReportTheirOwnCollider) {
    floor();
    GameObject* craft = object("Craft", {0, 3, 0});
    Rigidbody* rb = craft->addComponent<Rigidbody>();
    // Positions are in world space even with a parent. The hull's underside is at 2.75 and the
    // keel's lowest point at 2.25, so the keel lands first.
    box("Hull", {0, 3, 0}, {2, 0.5f, 2}, &craft->transform());
    SphereCollider* keel = sphere("Keel", {0, 2.5f, 0}, 0.25f, &craft->transform());
    // One recorder sits on the object with the Rigidbody and one on the child with the collider,
    // because a contact of the child is reported to both. On the body's side thisCollider tells
    // which part touched.
    auto* rec = craft->addComponent<ContactRecorder>();
    rec->label = "craft";
    auto* keelRec = keel->gameObject().addComponent<ContactRecorder>();
    keelRec->label = "keel";
    stepSeconds(1.0);
    ASSERT_FALSE(rec->enters.empty()) << "the body's object hears its children's contacts";
    EXPECT_EQ(rec->enters.front().contacts.front().thisCollider, keel) << "the keel touches first";
    EXPECT_EQ(linesOf("keel").front(), "enter:Floor");
    EXPECT_EQ(keel->attachedRigidbody(), rb);
}

TEST_F(ContactTest, ASideWithoutListenersStaysSilentUntilOneJoins) {
    BoxCollider* ground = floor();
    SphereCollider* ball = sphere("Ball", {0, 2, 0}, 0.5f);
    Rigidbody* rb = body(ball);
    recorder(ball, "ball");
    stepSeconds(1.0);
    EXPECT_EQ(linesOf("ball"), (std::vector<std::string>{"enter:Floor", "stay:Floor"}));
    // Joining mid-contact, the floor's listener hears the pair from its stay on.
    auto* floorRec = recorder(ground, "floor");
    stepSeconds(0.1);
    rb->setVelocity({0, 6, 0});
    stepSeconds(0.3);
    EXPECT_EQ(linesOf("floor"), (std::vector<std::string>{"stay:Ball", "exit:Ball"}));
    ASSERT_FALSE(floorRec->stays.empty());
    EXPECT_EQ(floorRec->stays.front().rigidbody, rb);
    EXPECT_LT(floorRec->stays.front().contacts.at(0).normal.y, -0.99f);
    EXPECT_EQ(linesOf("ball").back(), "exit:Floor");
}

TEST_F(ContactTest, ChangesFromInsideACallBackAreSafe) {
    struct Case {
        const char* name;
        ContactRecorder::Then then;
    } cases[] = {
        {"destroy self", ContactRecorder::Then::DestroySelf},
        {"deactivate self", ContactRecorder::Then::DeactivateSelf},
        {"deactivate the other", ContactRecorder::Then::DeactivateOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactRecorder::journal().clear();
        BoxCollider* ground = floor();
        recorder(ground, "floor");
        // Two balls land in the same step; the first reacts, the second must still be fine.
        SphereCollider* first = sphere("First", {0, 1, 0});
        body(first);
        // The reaction runs once, in the first enter, since the recorder resets it before acting.
        recorder(first, "first")->then = c.then;
        SphereCollider* second = sphere("Second", {2, 1, 0});
        body(second);
        recorder(second, "second");
        stepSeconds(1.0);
        auto lines = linesOf("first");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "enter:Floor");
        // The enter is the only line in all three cases. Neither a stay nor an exit may follow,
        // even when it is the floor that was switched off and the ball itself lives on.
        EXPECT_EQ(lines.size(), 1u) << "nothing after it left";
        // With the floor switched off the second ball must drop below y = 0. In the other two
        // cases it must land as usual, resting at its radius of 0.5.
        if (c.then == ContactRecorder::Then::DeactivateOther) {
            EXPECT_LT(second->transform().position().y, 0.0f) << "the floor is gone";
        } else {
            EXPECT_EQ(linesOf("second").front(), "enter:Floor");
            EXPECT_NEAR(second->transform().position().y, 0.5f, 0.02f);
        }
        for (GameObject* o : scene().roots())
            scene().destroyImmediate(o);
        // Runs the world once with the scene emptied, so that trouble from the removed contacts
        // shows up in the case that caused it.
        step();
    }
}

} // namespace
} // namespace tw::test
