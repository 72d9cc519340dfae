/*
 * Checks the file helpers against a real folder tree: atomic writes, reads, copies, listing,
 * removal, clean-up of leftover temporary files, and the rules for names used in paths. The
 * fixture tests work in a folder under a temporary base, and links lead out of it to show what
 * must stay untouched. Failures are provoked by real conditions, such as a folder in the way, a
 * file-size limit or a missing permission; the tests then look for a failed status, the old
 * content and no extra names in the folder. The umask, the limit and the thread's capabilities are
 * put back before results are checked.
 */
#include "Platform/Storage/FileSystem.h"

#include "Platform/Storage/StorageTestSupport.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace Platform::Storage;
using StorageTest::Names;
using StorageTest::ReadRaw;
using StorageTest::WriteRaw;

class FileSystemTest : public StorageTest::StorageFixture {
protected:
    fs::path Folder() const { return _roots.Base() / "work"; }
    void SetUp() override {
        StorageFixture::SetUp();
        fs::create_directories(Folder());
    }
};

TEST_F(FileSystemTest, AtomicWriteCreatesAndReplacesWithoutLeavingTemporaryFiles) {
    const auto file = Folder() / "Record.json";
    // The explicit length keeps the zero byte and what follows it: 'a', 0, 'b', 0xff. Built from
    // the literal alone, the string would end after "a".
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    ASSERT_TRUE(WriteFileAtomic(file, binary));
    EXPECT_EQ(ReadRaw(file), binary);
    EXPECT_EQ(ReadFile(file).Value(), binary);
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file).Value(), "");
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"Record.json"});
}

TEST_F(FileSystemTest, ExactPermissionsIgnoreTheUmask) {
    const auto file = Folder() / "secret";
    // With a umask of 0 the system strips nothing from a new file's mode, so owner-only access can
    // come only from the write itself.
    const mode_t old = ::umask(0);
    const auto status = WriteFileAtomic(file, "x", {fs::perms::owner_read | fs::perms::owner_write});
    ::umask(old);
    ASSERT_TRUE(status);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileSystemTest, FailedRenameLeavesTheOldEntryAndNoTemporaryFile) {
    // A non-empty folder cannot be renamed over: the last step of the write fails.
    const auto target = Folder() / "Record.json";
    // Writing a file below the target turns "Record.json" into a non-empty folder.
    WriteRaw(target / "inside", "old");
    const auto status = WriteFileAtomic(target, "new");
    ASSERT_FALSE(status);
    EXPECT_NE(status.Message().find("Record.json"), std::string::npos) << status.Message();
    EXPECT_EQ(ReadRaw(target / "inside"), "old");
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"Record.json"});
}

TEST_F(FileSystemTest, WriteThatRunsOutOfSpaceLeavesTheOldFile) {
    // A file-size limit makes the write itself fail half-way, as a full disk would.
    const auto file = Folder() / "Record.json";
    WriteRaw(file, "old content");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the file-size limit raises SIGXFSZ, which ends the process by default. Ignoring it
    // first makes the write return an error instead, so this must come before the limit is
    // lowered.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit drops, so it can be raised again without privileges. The 100000 bytes
    // written below cannot fit in 4096.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto status = WriteFileAtomic(file, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler returns only after the limit is lifted, so no later write can meet the signal
    // with its default action.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status);
    EXPECT_EQ(ReadRaw(file), "old content");
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"Record.json"});
}

// Folder permissions bind root too once the thread lacks the capabilities that override them, as
// they bind any other user; CI runs as root, so this is how the case is checked there. Capabilities
// are per thread on Linux, and only the effective set changes, so the thread takes them back after.
class PermissionsBindThisThread {
public:
    // Version 3 of the capability interface splits the sets over two 32-bit words, hence the
    // arrays of two. The three capabilities cleared here have numbers below 32 and so lie in the
    // first word: CAP_DAC_OVERRIDE is 1, so bit 1 is cleared. If reading fails, _dropped stays
    // false and the destructor changes nothing.
    PermissionsBindThisThread() {
        if (::syscall(SYS_capget, &_header, _saved) != 0) return;
        // The copy keeps the permitted set as it was; a capability removed from there could not be
        // taken back by the destructor.
        __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << cap);
        _dropped = ::syscall(SYS_capset, &_header, reduced) == 0;
    }
    ~PermissionsBindThisThread() {
        if (_dropped) (void)::syscall(SYS_capset, &_header, _saved);
    }
    // A copy would restore the capabilities a second time, perhaps while the other object still
    // relies on their absence.
    PermissionsBindThisThread(const PermissionsBindThisThread&) = delete;
    PermissionsBindThisThread& operator=(const PermissionsBindThisThread&) = delete;
    // False only when the capabilities could not be read or dropped.
    bool Holds() const { return _dropped || ::geteuid() != 0; }

private:
    // A process id of 0 means the calling thread.
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _dropped = false;
};

TEST_F(FileSystemTest, WriteIntoReadOnlyFolderFailsAndLeavesTheOldFile) {
    const auto file = Folder() / "Record.json";
    WriteRaw(file, "old");
    // Read and execute still allow listing and entering the folder, but without write no entry can
    // be created or renamed in it.
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    // The status is made inside the scope that drops the capabilities and checked outside it,
    // hence the optional. ASSERT_TRUE(status) below only says that a status was stored; *status is
    // the outcome of the write.
    std::optional<FileStatus> status;
    {
        PermissionsBindThisThread bound;
        ASSERT_TRUE(bound.Holds()) << "the permission-override capabilities could not be dropped";
        status = WriteFileAtomic(file, "new");
    }
    fs::permissions(Folder(), fs::perms::owner_all);
    ASSERT_TRUE(status);
    EXPECT_FALSE(*status);
    EXPECT_EQ(ReadRaw(file), "old");
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"Record.json"});
}

TEST_F(FileSystemTest, FailuresAreReportedNotThrown) {
    EXPECT_FALSE(WriteFileAtomic(Folder() / "missing" / "x.json", "x"));
    // Joining an empty name gives a path that ends in a slash and has no file name.
    EXPECT_FALSE(WriteFileAtomic(Folder() / "", "x"));
    EXPECT_FALSE(ReadFile(Folder() / "absent"));
    EXPECT_FALSE(ReadFile(Folder()));
    EXPECT_FALSE(ListFolder(Folder() / "absent"));
    WriteRaw(Folder() / "file", "x");
    // A regular file sits where a folder is asked for, first as the last part of the path and then
    // as a parent.
    EXPECT_FALSE(CreateFolders(Folder() / "file"));
    EXPECT_FALSE(CreateFolders(Folder() / "file" / "below"));
    EXPECT_FALSE(RemoveFile(Folder()));
    const auto missing = ReadFile(Folder() / "absent");
    EXPECT_NE(missing.Message().find("absent"), std::string::npos) << missing.Message();
}

TEST_F(FileSystemTest, CopyReplacesTheTargetAndAFailedCopyLeavesIt) {
    const auto from = Folder() / "a";
    const auto to = Folder() / "b";
    const std::string bytes("\x00\x01zz", 4);
    WriteRaw(from, bytes);
    // The old target is longer than the four new bytes, so a copy that did not cut it short would
    // leave a tail behind.
    WriteRaw(to, "older and longer");
    ASSERT_TRUE(CopyFile(from, to));
    EXPECT_EQ(ReadRaw(to), bytes);

    EXPECT_FALSE(CopyFile(Folder() / "absent", to));
    EXPECT_FALSE(CopyFile(Folder(), to));
    EXPECT_EQ(ReadRaw(to), bytes);
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileSystemTest, ListAndRemoveNeverFollowLinks) {
    const auto outside = _roots.Base() / "outside";
    WriteRaw(outside / "keep", "x");
    WriteRaw(Folder() / "b.json", "x");
    WriteRaw(Folder() / "a" / "deep" / "c", "x");
    fs::create_directory_symlink(outside, Folder() / "link");

    // Entries come sorted by name: "a", "b.json", "link". The link leads to a folder but is
    // reported as Other, so a caller that descends into folders does not pass through it.
    const auto entries = ListFolder(Folder());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "a");
    EXPECT_EQ((*entries)[0].kind, EntryKind::Folder);
    EXPECT_EQ((*entries)[1].name, "b.json");
    EXPECT_EQ((*entries)[1].kind, EntryKind::File);
    EXPECT_EQ((*entries)[1].path, Folder() / "b.json");
    EXPECT_EQ((*entries)[2].kind, EntryKind::Other);

    // Removing a link takes away the link itself; "outside/keep" must survive this and the
    // recursive removal of a folder that holds such a link.
    EXPECT_TRUE(RemoveFile(Folder() / "link"));
    fs::create_directory_symlink(outside, Folder() / "a" / "link");
    EXPECT_TRUE(RemoveAll(Folder() / "a"));
    EXPECT_TRUE(RemoveAll(Folder() / "a"));  // nothing there any more
    // Removing something that is absent counts as success, so callers need no check beforehand.
    EXPECT_TRUE(RemoveFile(Folder() / "absent"));
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"b.json"});
    EXPECT_TRUE(IsFile(outside / "keep"));
}

// Only the temporary files of atomic writes go, only when written before the given time and not
// by this process, wherever they lie under the root; links are not followed.
TEST_F(FileSystemTest, StaleTemporaryFilesOfAtomicWritesAreRemovedAndNothingElse) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto nested = Folder() / "Data" / "CommonSettingsData";
    fs::create_directories(nested);
    const std::string self = std::to_string(::getpid());
    // "old" says whether the file's time is set back by an hour, "removed" whether the clean-up is
    // expected to take it.
    struct Case {
        fs::path path;
        bool old;
        bool removed;
    };
    // A name qualifies with a leading dot, then ".tmp-", a process id, a second number and exactly
    // eight lower-case hex digits, as in ".preferences.json.tmp-17-12-ffffffff". The near misses
    // break one of these rules each.
    const std::vector<Case> cases = {
        {nested / ".CommonSettingsData.previous.json.tmp-4242-0-0a1b2c3d", true, true},
        {Folder() / ".preferences.json.tmp-17-12-ffffffff", true, true},
        {Folder() / ".preferences.json.tmp-17-13-ffffffff", false, false},  // written during this run
        {Folder() / (".secrets.bin.tmp-" + self + "-0-00000000"), true, false},  // this process's own
        {Folder() / "preferences.json", true, false},
        {Folder() / ".notes.tmp-17-1-0a1b2c3", true, false},      // seven hex digits
        {Folder() / ".notes.tmp-17-1-0A1B2C3D", true, false},     // not the lower-case form
        {Folder() / "notes.json.tmp-17-1-0a1b2c3d", true, false},  // no leading dot
        {Folder() / ".notes.tmp--1-0a1b2c3d", true, false},
    };
    for (const auto& c : cases) {
        WriteRaw(c.path, "x");
        // The time is set after the content, because writing would move it forward again.
        if (c.old) fs::last_write_time(c.path, old);
    }
    // A link to a folder outside the root is not walked into.
    const auto outside = _roots.Base() / "outside";
    fs::create_directories(outside);
    const auto beyond = outside / ".x.json.tmp-17-1-0a1b2c3d";
    WriteRaw(beyond, "x");
    fs::last_write_time(beyond, old);
    fs::create_directory_symlink(outside, Folder() / "link");

    // The limit is one minute ago: files dated an hour back are older and may go, those just
    // written are newer and stay.
    const auto runStart = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    const auto removals = RemoveStaleTemporaryFiles(Folder(), runStart);
    std::vector<fs::path> removed;
    for (const auto& removal : removals) {
        EXPECT_TRUE(removal.status.Ok()) << removal.status.Message();
        removed.push_back(removal.path);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
        // Each removed file must be reported exactly once, and a file that stays must not be
        // reported at all.
        EXPECT_EQ(std::count(removed.begin(), removed.end(), c.path), c.removed ? 1 : 0) << c.path;
    }
    EXPECT_TRUE(fs::exists(beyond));
    EXPECT_TRUE(RemoveStaleTemporaryFiles(Folder() / "missing", fs::file_time_type::clock::now()).empty());
}

TEST(SafePathTest, ComponentTable) {
    // The rule is stricter than Linux needs: a backslash is refused although it is an ordinary
    // character there, and ".." is refused even inside a word, as in "a..b". Single dots pass, so
    // "1.2.3" and ".hidden" are accepted below.
    const std::string unsafe[] = {"",      ".",    "..",   "../x",
                                  "x/..",  "a/b",  "/abs", "a\\b",
                                  "..\\x", "a..b", "...",  std::string("a\0b", 3),
                                  "x/",    "/",    "\\",   std::string("\0", 1)};
    for (const auto& name : unsafe) EXPECT_FALSE(IsSafePathComponent(name)) << QuoteForMessage(name);
    const std::string safe[] = {"ios", "1.2.3", "ProductList.ios", ".hidden", "caf\xC3\xA9", "a b",
                                "-x",  "~"};
    for (const auto& name : safe) EXPECT_TRUE(IsSafePathComponent(name)) << name;
}

TEST_F(FileSystemTest, SafeJoinRefusesBadWordsAndLinksLeadingOut) {
    const auto root = Folder();
    EXPECT_EQ(SafeJoin(root, {"ProductList.ios", "ProductList.ios.json"}).Value(),
              root / "ProductList.ios" / "ProductList.ios.json");
    EXPECT_EQ(SafeJoin(root.string() + "/", "x").Value(), fs::path(root.string() + "/") / "x");

    const auto refused = SafeJoin(root, {"ok", "../../etc"});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Message().find("../../etc"), std::string::npos) << refused.Message();

    fs::create_directory_symlink(_roots.Base(), root / "out");
    fs::create_directories(root / "real");
    fs::create_directory_symlink(root / "real", root / "in");
    // Links are judged by where they lead: "out" points to the parent of the root and is refused,
    // while "in" points to a folder inside it. Neither "x" exists, so a joined path need not exist
    // yet.
    EXPECT_FALSE(SafeJoin(root, {"out", "x"}));
    EXPECT_TRUE(SafeJoin(root, {"in", "x"}));
}

TEST(QuoteTest, ControlBytesAreEscapedAndLongValuesLoseTheirMiddle) {
    EXPECT_EQ(QuoteForMessage(std::string("a\0\n\"", 4)), "\"a\\x00\\n\\\"\"");
    // A long path keeps its ends: the ".previous" or ".start" part of the file name is shown.
    const std::string path =
        "/data/" + std::string(500, 'x') + "/Data/CommonSettingsData.start.previous.json";
    // A value of exactly 400 bytes is still shown whole. The full path has 550, so 400 are kept
    // and the message says that 150 were cut.
    EXPECT_EQ(QuoteForMessage(path.substr(0, 400)), "\"" + path.substr(0, 400) + "\"");
    const std::string quoted = QuoteForMessage(path);
    EXPECT_TRUE(quoted.starts_with("\"/data/xxx")) << quoted;
    EXPECT_TRUE(quoted.ends_with("CommonSettingsData.start.previous.json\"")) << quoted;
    EXPECT_NE(quoted.find("xxx...(" + std::to_string(path.size() - 400) + " bytes cut)...xxx"),
              std::string::npos)
        << quoted;
}

}  // namespace
