/*
 * Checks that settings survive being saved and loaded, and that damage or a failed write costs
 * neither the old file nor the values in memory. A typical test changes a Prefs, flushes it, and
 * opens a second Prefs on the same path to see what really reached the disk. Failures are produced
 * with real limits and permissions, or by swapping in file operations that record their calls and
 * fail a chosen one. Those operations also supply the clock, so the waits between retries are
 * tested without sleeping.
 */
#include "platform/data/Prefs.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <map>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;
using tw::Prefs;

namespace {

// Returns the exact bytes. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The stream closes on return, so a Prefs opened next sees all of the
// text.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

/// A fresh folder per test, removed afterwards.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tw-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Just the path; the file does not exist until a test or a flush writes it.
        file = dir / "prefs.json";
    }
    void TearDown() override {
        // A test may have taken away write permission and failed before restoring it; without this
        // the removal could not delete the files inside.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::vector<fs::path> filesInDir() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename());
        return out;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(PrefsTest, RoundTripsTheThreeKindsAndCreatesMissingFolders) {
    fs::path nested = dir / "a" / "b" / "prefs.json";
    {
        Prefs p(nested.string());
        p.setInt("levels_unlocked", 7);
        // The smallest int, written as an expression because 2147483648 alone does not fit an int.
        p.setInt("negative", -2147483647 - 1);
        p.setFloat("volume", 0.1f);
        p.setFloat("whole", 3.0f); // must come back as a float, not a whole number
        p.setString("name", "Ré \"quoted\" /slash~");
        p.setString("empty", "");
        EXPECT_TRUE(p.dirty());
        ASSERT_TRUE(p.flush());
        EXPECT_FALSE(p.dirty());
    }
    // A second object on the same path, so the values below come from the file and not from
    // memory.
    Prefs q(nested.string());
    EXPECT_EQ(q.getInt("levels_unlocked"), 7);
    EXPECT_EQ(q.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(q.getFloat("volume"), 0.1f);
    // get() returns the value with its kind, so a 3 that came back as a whole number would not
    // match.
    EXPECT_EQ(q.get("whole"), std::optional<Prefs::Stored>(3.0f));
    EXPECT_EQ(q.getString("name"), "Ré \"quoted\" /slash~");
    EXPECT_TRUE(q.hasKey("empty"));
    EXPECT_FALSE(q.dirty());
    EXPECT_TRUE(q.damagedCopy().empty());
    // A key read as another kind gives the fallback.
    EXPECT_EQ(q.getInt("name", 42), 42);
    // The reverse case: a whole number read as a string.
    EXPECT_EQ(q.getString("levels_unlocked", "x"), "x");
    // The temporary file is gone once the write is done.
    EXPECT_FALSE(fs::exists(nested.string() + ".tmp"));
}

TEST_F(PrefsTest, DeletesAreWrittenToo) {
    Prefs p(file.string());
    p.setInt("a", 1);
    p.setInt("b", 2);
    ASSERT_TRUE(p.flush());
    p.deleteKey("a");
    ASSERT_TRUE(p.flush());
    // Opened afresh for the check, because p itself would show the deletion even if the file did
    // not.
    EXPECT_FALSE(Prefs(file.string()).hasKey("a"));
    EXPECT_TRUE(Prefs(file.string()).hasKey("b"));
    p.deleteAll();
    ASSERT_TRUE(p.flush());
    EXPECT_FALSE(Prefs(file.string()).hasKey("b"));
}

TEST_F(PrefsTest, MissingFileIsEmptyAndNotCreatedUntilSomethingChanges) {
    tw::LogCapture log;
    Prefs p(file.string());
    EXPECT_FALSE(p.hasKey("coins"));
    // Reading with a fallback must not store it, or the object would become dirty and the flush
    // below would create the file.
    EXPECT_EQ(p.getInt("coins", 5), 5);
    EXPECT_FALSE(p.dirty());
    // With nothing to write a flush counts as success.
    EXPECT_TRUE(p.flush());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndReported) {
    struct Case {
        std::string text;
        const char* reported; // part of the log line after the file name
    };
    // Any single fault rejects the whole file, even when other values in it are good. 4294967296
    // is 2^32 and -2147483649 is one below the smallest int. 1e300 is a valid double but too large
    // for a float, while 1e309 does not fit a double either and is reported with its line.
    const Case cases[] = {
        {"{\"coins\": 12,", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "expected an object of settings, got an array"},
        {"{\"coins\": 12, \"music\": true}", ":/music: expected a whole number, float or string, got a boolean"},
        {"{\"a/b\": null}", ":/a~1b: expected a whole number, float or string, got null"},
        {"{\"deep\": {\"x\": 1}}", ":/deep: expected a whole number, float or string, got an object"},
        {"{\"coins\": 4294967296}", ":/coins: whole number out of range"},
        {"{\"coins\": -2147483649}", ":/coins: whole number out of range"},
        {"{\"f\": 1e300}", ":/f: float out of range"},
        {"{\"coins\": 5,\n \"f\": 1e309}", ":/f: number too large (line 2)"},
        {"{\"a\": " + std::string(10000, '[') + std::string(10000, ']') + "}", ":/a/0/0/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each row with an empty folder, so copies set aside by earlier rows cannot affect
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(file, c.text);

        // Declared before the Prefs, since the damage is reported while that is being constructed.
        tw::LogCapture log;
        Prefs p(file.string());
        EXPECT_FALSE(p.hasKey("coins")) << "a damaged file gives defaults, not part of its values";
        ASSERT_FALSE(p.damagedCopy().empty());
        EXPECT_EQ(fs::path(p.damagedCopy()).parent_path(), dir);
        EXPECT_EQ(fs::path(p.damagedCopy()).filename().string().rfind("prefs.json.damaged-", 0), 0u);
        // The copy holds the original text byte for byte, and the check after it shows that the
        // file was moved rather than copied.
        EXPECT_EQ(readFile(p.damagedCopy()), c.text);
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(file.string())) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.reported)) << log.lines()[0];
        // The single line names the file, the fault and the copy, so a player can find the old
        // settings from the log.
        EXPECT_TRUE(log.contains(p.damagedCopy())) << log.lines()[0];

        // Play goes on: the next write makes a fresh file and the copy stays.
        p.setInt("coins", 1);
        ASSERT_TRUE(p.flush());
        EXPECT_EQ(Prefs(file.string()).getInt("coins"), 1);
        EXPECT_TRUE(fs::exists(p.damagedCopy()));
    }
}

TEST_F(PrefsTest, AddIntHoldsAtTheEndsOfTheRange) {
    struct Case {
        int stored, delta, sum;
    };
    // Sums beyond the range stop at its ends, since plain signed overflow would be undefined.
    // INT_MAX + INT_MIN is exactly -1, so that one must not be clamped.
    const Case cases[] = {{40, 100, 140},     {INT_MAX - 1, 100, INT_MAX}, {INT_MAX, 1, INT_MAX},
                          {INT_MIN, -1, INT_MIN}, {INT_MIN + 1, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1}};
    Prefs p(file.string());
    for (const Case& c : cases) {
        p.setInt("n", c.stored);
        EXPECT_EQ(p.addInt("n", c.delta), c.sum) << c.stored << " + " << c.delta;
        // The clamped sum must be stored as well as returned.
        EXPECT_EQ(p.getInt("n"), c.sum);
    }
    p.setString("s", "text");
    // The text is not a number, so counting starts at the fallback: 5 + 2 = 7. The missing key
    // below has no fallback given and starts at 0.
    EXPECT_EQ(p.addInt("s", 2, 5), 7) << "a value of another kind counts from the fallback";
    EXPECT_EQ(p.addInt("missing", 3), 3);
}

TEST_F(PrefsTest, SecondDamagedFileInTheSameSecondDoesNotOverwriteTheFirst) {
    writeFile(file, "first {");
    // Constructing a Prefs moves the damaged file away, which frees the path for the second one.
    Prefs a(file.string());
    writeFile(file, "second {");
    Prefs b(file.string());
    ASSERT_FALSE(a.damagedCopy().empty());
    ASSERT_FALSE(b.damagedCopy().empty());
    // Both copies are made within moments of each other, so a name built from the time in seconds
    // alone could be the same for both.
    EXPECT_NE(a.damagedCopy(), b.damagedCopy());
    EXPECT_EQ(readFile(a.damagedCopy()), "first {");
    EXPECT_EQ(readFile(b.damagedCopy()), "second {");
}

TEST_F(PrefsTest, FlushWritesOnlyWhenSomethingChanged) {
    {
        Prefs p(file.string());
        p.setInt("coins", 10);
        ASSERT_TRUE(p.flush());
    }
    Prefs p(file.string());
    // Someone else's text in the file shows whether a flush rewrote it.
    const std::string marker = "{\"coins\": 99}";
    // Written after p has loaded coins as 10, so p does not know of the 99.
    writeFile(file, marker);

    EXPECT_TRUE(p.flush());
    EXPECT_EQ(readFile(file), marker);
    // Neither storing an equal value nor deleting a key that is not there counts as a change.
    p.setInt("coins", 10); // the value it already holds
    p.deleteKey("absent");
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(readFile(file), marker);

    p.setInt("coins", 11);
    EXPECT_TRUE(p.dirty());
    EXPECT_TRUE(p.flush());
    EXPECT_FALSE(p.dirty());
    // 11 and not 99 shows that a real change does rewrite the file.
    EXPECT_EQ(Prefs(file.string()).getInt("coins"), 11);
}

// A write that fails part way (here the file size limit, as a full disk would) leaves the old file whole,
// keeps the values in memory and succeeds on a later flush.
TEST_F(PrefsTest, OldFileSurvivesAFailedWrite) {
    {
        Prefs p(file.string());
        p.setInt("levels_unlocked", 3);
        ASSERT_TRUE(p.flush());
    }
    const std::string before = readFile(file);

    Prefs p(file.string());
    // 4096 characters cannot fit under the 64-byte limit set below, so the write has to fail.
    p.setString("long", std::string(4096, 'x'));
    bool ok;
    {
        tw::LogCapture log;
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Lowers the soft limit alone; the hard limit stays, so the process may raise it again
        // without privileges.
        small.rlim_cur = 64;
        // Going over the limit raises SIGXFSZ, which ends the process by default. It has to be
        // ignored before the limit drops; the write then returns an error instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        ok = p.flush();
        // The limit applies to the whole process, so it is lifted right after the flush, and
        // before the signal handler is put back.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(log.contains(file.string() + ".tmp"));
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    // The first retry after a failure does not have to wait, so this flush tries again at once.
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(Prefs(file.string()).getString("long").size(), 4096u);
}

TEST_F(PrefsTest, OldFileSurvivesAnUnwritableFolder) {
    {
        Prefs p(file.string());
        p.setInt("levels_unlocked", 3);
        ASSERT_TRUE(p.flush());
    }
    const std::string before = readFile(file);
    Prefs p(file.string());
    p.setInt("levels_unlocked", 4);
    // Without write permission no file can be created in the folder, but the existing one can
    // still be read.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() == 0) {
        // Folder permissions do not bind the superuser: the file operations refuse as the folder would.
        tw::PrefsFileOps ops = tw::PrefsFileOps::system();
        const std::string folder = dir.string();
        // `real` keeps the original function, as the capture is made before ops.open is replaced.
        ops.open = [folder, real = ops.open](const std::string& path, int flags, mode_t mode) {
            const bool inFolder = fs::path(path).parent_path() == folder;
            // Refuses calls that could create a file in this folder, and looks at the permissions
            // on each call. Restoring them further down therefore makes saving work again without
            // changing the operations back.
            if (inFolder && (flags & O_CREAT) && (fs::status(folder).permissions() & fs::perms::owner_write) == fs::perms::none) {
                errno = EACCES;
                return -1;
            }
            return real(path, flags, mode);
        };
        p.setFileOps(ops);
    }
    tw::LogCapture log;
    EXPECT_FALSE(p.flush());
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(log.count(dir.string()), 1);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(Prefs(file.string()).getInt("levels_unlocked"), 4);
}

// File operations that record what the durable write does, and fail the call named `failing` (EIO).
struct RecordingOps {
    // Calls in order, as the operation and the bare file name, such as "fsync prefs.json.tmp".
    // Failed calls are included.
    std::vector<std::string> calls;
    std::map<int, std::string> names; // open descriptors by the file name they were opened for
    // Compared with the whole entry in `calls`; empty means that nothing fails.
    std::string failing;
    // Time in seconds as Prefs sees it, moved by hand.
    double clock = 0.0;
    int attempts = 0; // opens of the temporary file

    tw::PrefsFileOps ops() {
        tw::PrefsFileOps real = tw::PrefsFileOps::system();
        tw::PrefsFileOps o = real;
        // Logs the call first and then says whether it should fail, setting errno as the system
        // would.
        auto fail = [this](const std::string& call) {
            calls.push_back(call);
            if (call != failing)
                return false;
            errno = EIO;
            return true;
        };
        // The lambdas copy `real` and `fail`, which are locals of ops(), and reach the shared
        // records through `this`.
        o.open = [=, this](const std::string& path, int flags, mode_t mode) {
            const std::string name = fs::path(path).filename().string();
            // Counted before the failure check, so refused opens count as attempts too.
            if (name == "prefs.json.tmp")
                ++attempts;
            if (fail("open " + name))
                return -1;
            int fd = real.open(path, flags, mode);
            // Later calls get just the descriptor, so its name is remembered here. A reused number
            // is simply overwritten by the next open.
            names[fd] = name;
            return fd;
        };
        o.write = [=, this](int fd, const char* d, std::size_t n) -> ssize_t {
            return fail("write " + names[fd]) ? -1 : real.write(fd, d, n);
        };
        o.fsync = [=, this](int fd) { return fail("fsync " + names[fd]) ? -1 : real.fsync(fd); };
        o.close = [=, this](int fd) {
            const bool failed = fail("close " + names[fd]);
            real.close(fd); // a failed close still releases the descriptor
            return failed ? -1 : 0;
        };
        o.rename = [=, this](const std::string& from, const std::string& to) {
            return fail("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string())
                       ? -1
                       : real.rename(from, to);
        };
        // Recorded but not made to fail, so the temporary file can be cleaned up in all cases.
        o.unlink = [=, this](const std::string& path) {
            calls.push_back("unlink " + fs::path(path).filename().string());
            return real.unlink(path);
        };
        o.now = [this] { return clock; };
        return o;
    }
};

// The data reaches the disk before the rename makes it the settings file, and the rename before the
// write counts as done; any step that fails leaves the old file whole and no temporary file behind.
TEST_F(PrefsTest, DurableWriteSyncsTheFileRenamesThenSyncsTheFolder) {
    const std::string folder = dir.filename().string();
    // The last three calls open the folder itself, because syncing it is what makes the rename
    // durable.
    const std::vector<std::string> order = {"open prefs.json.tmp",  "write prefs.json.tmp",
                                            "fsync prefs.json.tmp", "close prefs.json.tmp",
                                            "rename prefs.json.tmp prefs.json", "open " + folder,
                                            "fsync " + folder,      "close " + folder};
    {
        Prefs p(file.string());
        RecordingOps rec;
        p.setFileOps(rec.ops());
        p.setInt("coins", 1);
        ASSERT_TRUE(p.flush());
        // Comparing the whole list also shows that the data goes out in one write and that nothing
        // is unlinked on success.
        EXPECT_EQ(rec.calls, order);
    }
    struct Case {
        std::string failing;
        bool saved;
    };
    // The dividing line is the rename. Up to and including it, a failure means not saved; after it
    // the new file is already in place, so trouble with syncing the folder gives a warning and the
    // flush still succeeds.
    const Case cases[] = {{order[0], false}, {order[1], false}, {order[2], false}, {order[3], false},
                          {order[4], false}, {order[5], true},  {order[6], true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        const std::string before = readFile(file);
        Prefs p(file.string());
        RecordingOps rec;
        rec.failing = c.failing;
        p.setFileOps(rec.ops());
        // Adding 1 guarantees a changed value in each round, as an unchanged one would not be
        // written.
        p.setInt("coins", p.getInt("coins") + 1);
        tw::LogCapture log;
        EXPECT_EQ(p.flush(), c.saved);
        EXPECT_EQ(log.lines().size(), 1u) << "one line, an error or a warning";
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        if (c.saved) {
            // Saved rounds must show the new value on disk; the others must leave the file as it
            // was and the change still waiting in memory.
            EXPECT_EQ(Prefs(file.string()).getInt("coins"), p.getInt("coins"));
        } else {
            EXPECT_EQ(readFile(file), before);
            EXPECT_TRUE(p.dirty());
            EXPECT_TRUE(p.saveFailing());
        }
    }
}

// A folder that refuses every write: one log line, one quick retry, then attempts 1 s, 2 s, 4 s ... apart,
// and a line when saving works again.
TEST_F(PrefsTest, FailingWritesLogOnceAndRetryWithBackOff) {
    Prefs p(file.string());
    RecordingOps rec;
    rec.failing = "open prefs.json.tmp";
    p.setFileOps(rec.ops());
    tw::LogCapture log;
    p.setInt("coins", 5);
    struct Step {
        double clock;
        int attempts; // temporary-file opens so far
    };
    // At 0.0 the first attempt and the quick retry make 2. The waits then double: the next
    // attempts come at 1.0, at 1 + 2 = 3.0 and at 3 + 4 = 7.0. The times just before, 0.9, 2.9 and
    // 6.9, must add none.
    const Step steps[] = {{0.0, 2}, {0.9, 2}, {1.0, 3}, {2.9, 3}, {3.0, 4}, {6.9, 4}, {7.0, 5}};
    for (const Step& s : steps) {
        rec.clock = s.clock;
        // Sixty flushes at the same time stand for a second of frames, and show that the clock and
        // not the number of calls decides when to try.
        for (int frame = 0; frame < 60; ++frame)
            EXPECT_FALSE(p.flush());
        EXPECT_EQ(rec.attempts, s.attempts) << "at " << s.clock << " s";
    }
    // One line after 7 * 60 = 420 failed flushes.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("progress is not being saved"));
    EXPECT_TRUE(p.saveFailing());

    rec.failing.clear();
    // Far beyond any wait built up so far, so the next flush does try.
    rec.clock = 1000.0;
    EXPECT_TRUE(p.flush());
    EXPECT_FALSE(p.saveFailing());
    EXPECT_EQ(log.count("settings are saved again"), 1);
    EXPECT_EQ(Prefs(file.string()).getInt("coins"), 5);
}

TEST(PrefsDefaultPath, FollowsXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers from getenv. Afterwards the pointers serve
    // just to tell an unset variable from an empty one.
    std::string xdg = savedXdg ? savedXdg : "";
    std::string home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/x", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Prefs::defaultPath(), "/data/x/tidewatch/prefs.json");
    // The XDG rules require an absolute path, so a relative one is ignored and the default under
    // HOME is used, as when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Prefs::defaultPath(), "/home/p/.local/share/tidewatch/prefs.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::defaultPath(), "/home/p/.local/share/tidewatch/prefs.json");

    // Puts back the old value, or removes the variable if there was none, so later tests in the
    // process see the environment unchanged.
    savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(PrefsMemoryOnly, EmptyPathKeepsValuesAndNeverWrites) {
    // Made without a path, so there is no file: a flush succeeds and clears the dirty mark, and
    // the values stay in memory.
    Prefs p;
    p.setInt("coins", 3);
    EXPECT_TRUE(p.flush());
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.getInt("coins"), 3);
}

} // namespace
