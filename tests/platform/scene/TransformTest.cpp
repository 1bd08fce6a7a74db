#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

struct CountingWatcher : TransformWatcher {
    int told = 0;
    void transformMoved() override { ++told; }
};

class TransformTest : public EngineFixture {};

// Marking a moved subtree stops at children that are dirty already, unless a watcher sits below them:
// the chain top -> middle (never read, so it stays dirty) -> watched must still hear every move.
TEST_F(TransformTest, WatchersBelowADirtyChildHearEveryMoveOfTheTop) {
    GameObject* top = scene().createObject("Top");
    GameObject* middle = scene().createObject("Middle", &top->transform());
    GameObject* watched = scene().createObject("Watched", &middle->transform());
    watched->transform().setLocalPosition({0, 0, 1});
    // Moves while nobody watches leave the lower transforms dirty and unvisited; their versions still move.
    (void)watched->transform().position();
    const unsigned long long unwatched = watched->transform().version();
    top->transform().setPosition({0, 1, 0});
    top->transform().setPosition({0, 2, 0});
    const unsigned long long seen = watched->transform().version();
    EXPECT_GT(seen, unwatched);
    CountingWatcher w;
    watched->transform().watch(w, true);
    EXPECT_EQ(watched->transform().version(), seen) << "watching changes no version";

    unsigned long long before = middle->transform().version();
    for (int i = 1; i <= 3; ++i) {
        top->transform().setPosition({float(i), 0, 0});
        EXPECT_EQ(w.told, i);
        EXPECT_GT(middle->transform().version(), before) << "a skipped child still reads as changed";
        EXPECT_GE(watched->transform().version(), middle->transform().version());
        before = middle->transform().version();
    }
    EXPECT_TRUE(nearlyEqual(watched->transform().position(), {3, 0, 1}));
    top->transform().setPosition({5, 0, 0});
    EXPECT_TRUE(nearlyEqual(watched->transform().position(), {5, 0, 1})) << "read after being clean once";

    // Moved under another parent, the watcher follows the new one only.
    GameObject* other = scene().createObject("Other");
    middle->transform().setParent(&other->transform());
    const int told = w.told;
    top->transform().setPosition({6, 0, 0});
    EXPECT_EQ(w.told, told);
    other->transform().setPosition({0, 2, 0});
    EXPECT_EQ(w.told, told + 1);

    watched->transform().watch(w, false);
    other->transform().setPosition({0, 3, 0});
    EXPECT_EQ(w.told, told + 1);
    EXPECT_TRUE(nearlyEqual(watched->transform().position(), {5, 3, 1}));
}

// Casts to a component's bases are remembered per type: each object must still get its own part,
// across a second base at an offset, and a miss stays a miss.
class Tagged {
public:
    virtual ~Tagged() = default;
    int mark = 0;
};
class Marker : public Behaviour, public Tagged {};
class Other : public Behaviour {};
class Absent : public Behaviour {};

TEST_F(TransformTest, ComponentLookupsByBaseGiveEachObjectItsOwnPart) {
    engine().registry().add<Marker>("Marker");
    engine().registry().add<Other>("Other");
    std::vector<Marker*> markers;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = scene().createObject("O" + std::to_string(i));
        o->addComponent<Other>();
        markers.push_back(o->addComponent<Marker>());
        markers.back()->mark = i;
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3; ++i) {
            GameObject& o = markers[size_t(i)]->gameObject();
            Tagged* tagged = o.getComponent<Tagged>();
            ASSERT_NE(tagged, nullptr);
            EXPECT_EQ(tagged, static_cast<Tagged*>(markers[size_t(i)]));
            EXPECT_EQ(tagged->mark, i);
            EXPECT_EQ(o.getComponent<Behaviour>(), o.getComponent<Other>()) << "the first in component order";
            EXPECT_EQ(o.getComponents<Tagged>().size(), 1u);
            EXPECT_EQ(o.getComponent<Absent>(), nullptr);
        }
}

} // namespace
} // namespace tw::test
