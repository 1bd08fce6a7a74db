/*
 * Takes the save-failure note through a failing save, a quiet stretch while the failure lasts, a
 * recovery and a second failure. Prefs gets file operations whose open can refuse and whose clock
 * moves by hand, so its seconds pass without real waiting. The flag and the clock are captured by
 * reference, which lets the test steer them after setFileOps.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/data/Prefs.h"
#include "platform/render/gui/SaveFailureNote.h"
#include "platform/scene/Engine.h"

namespace tw::test {
namespace {

class SaveFailureNoteTest : public RenderFixture {};

// A settings folder that refuses writes: the note comes up once for a few seconds, the log has one line,
// and only a new failure after a successful save brings the note back.
TEST_F(SaveFailureNoteTest, ProgressNotSavedIsSaidOnceOnScreen) {
    engine().prefs() = Prefs(tempDir() + "/prefs.json");
    bool refuse = true;
    double clock = 0.0;
    PrefsFileOps ops = PrefsFileOps::system();
    // Opens that may create a file fail as on a read-only disk; others reach the earlier function.
    // The capture copies that function before the assignment replaces it, or the lambda would end
    // up calling itself.
    ops.open = [&refuse, real = ops.open](const std::string& path, int flags, mode_t mode) {
        if (refuse && (flags & O_CREAT)) {
            errno = EROFS;
            return -1;
        }
        return real(path, flags, mode);
    };
    ops.now = [&clock] { return clock; };
    engine().prefs().setFileOps(ops);
    const SaveFailureNote* note = engine().service<SaveFailureNote>();
    ASSERT_NE(note, nullptr);

    LogCapture log;
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            frame();
            clock += 1.0 / 60.0;
        }
    };
    EXPECT_FALSE(note->showing());
    engine().prefs().setInt("coins", 1);
    frame();
    frame();
    EXPECT_TRUE(note->showing());
    EXPECT_GT(render().stats().guiQuads, 0);
    run(SaveFailureNote::kShowSeconds + 0.5);
    EXPECT_FALSE(note->showing()) << "it goes away by itself";
    run(20.0);
    EXPECT_FALSE(note->showing()) << "said once while the failure lasts";
    EXPECT_EQ(log.count("progress is not being saved"), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    refuse = false;
    clock += 120.0;
    // The frames alone clear the failure; no new value is set.
    run(0.1);
    EXPECT_FALSE(engine().prefs().saveFailing());
    refuse = true;
    engine().prefs().setInt("coins", 2);
    run(0.1);
    EXPECT_TRUE(note->showing()) << "a new failure after a save is said again";
}

} // namespace
} // namespace tw::test
