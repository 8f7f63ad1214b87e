/*
 * Checks how a settings image is saved to a file and loaded from one, in a real folder made fresh
 * for each test. Each test calls SaveSettingsFile or LoadSettingsFile, then inspects the folder
 * with plain system calls: the bytes, the errno a failure carries, the owner, mode and inode a
 * save leaves, and that no temporary file stays behind. Cases an ordinary user meets run in a
 * child process that drops to user nobody when the tests run as root. Cases that need root to give
 * files away are skipped otherwise. The last tests pin the temporary-name pattern and the clearing
 * of temporaries left by ended processes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <grp.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "image/Backups.h"
#include "image/SettingsFile.h"
#include "support/Child.h"

using namespace pager;

namespace {

// Each test gets its own folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and an
// image filled with a fixed pattern. TearDown removes the folder, whatever the test left in it.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pagerimage-XXXXXX";
        // mkdtemp replaces the six X characters in place. This is why the pattern lives in a
        // mutable string and dir_ is copied from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        // i * 7 + 3 wraps modulo 256, so byte 40 holds 283 - 256 = 27. The values vary along the
        // image, so a save that shifted or dropped bytes would not compare equal.
        for (std::size_t i = 0; i < ConfigImage::Size; ++i)
            image_[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }

    // Some tests leave the folder read-only or give it to nobody. Restoring 0700 first lets it be
    // listed and emptied.
    void TearDown() override
    {
        ::chmod(dir_.c_str(), 0700);
        RemoveTree(dir_);
    }

    // Removes depth first. lstat is used so that a link is unlinked as a link and never followed;
    // a link loop or a link to a file elsewhere is removed without touching its target. Each
    // folder is made 0700 before it is listed, because a test may have left a subfolder at 0555,
    // whose entries could not be removed. A path that no longer exists is skipped.
    static void RemoveTree(const std::string& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return;
        if (S_ISDIR(st.st_mode)) {
            ::chmod(path.c_str(), 0700);
            for (const auto& name : List(path))
                RemoveTree(path + "/" + name);
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }

    // Gives the names in path without "." and "..", in readdir order, which is unspecified. A
    // folder that cannot be opened gives an empty list.
    static std::vector<std::string> List(const std::string& path)
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(path.c_str())) {
            while (const dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    names.push_back(e->d_name);
            ::closedir(d);
        }
        return names;
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Truncates, so a shorter content fully replaces a longer file. The ASSERT only ends this
    // helper, so a caller that must stop on failure wraps the call in ASSERT_NO_FATAL_FAILURE.
    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }

    // A missing or unreadable file reads as an empty string, which then fails any comparison with
    // real content.
    static std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Exactly ConfigImage::Size bytes, so a load of this file would pass the size check. It stands
    // for a valid earlier save.
    static std::string OldContent() { return std::string(ConfigImage::Size, '\x11'); }
    std::string Image() const
    {
        return std::string(reinterpret_cast<const char*>(image_.data()), ConfigImage::Size);
    }

    // The file a failing save must leave as it was.
    std::string PlaceOldFile() const
    {
        const std::string path = Path("unit7.psg");
        WriteRaw(path, OldContent());
        return path;
    }
    // Checks both the bytes and the folder listing: the old file is unchanged and no temporary
    // file lies beside it.
    void ExpectOldFileKept(const std::string& path) const
    {
        EXPECT_EQ(ReadRaw(path), OldContent());
        ExpectOnlyFiles({"unit7.psg"});
    }

    // A folder and a plain file, for paths that name a folder or pass
    // through a file.
    void MakeFolderAndPlainFile() const
    {
        ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
        WriteRaw(Path("plain"), OldContent());
    }
    // A path, and the errno that a failing load or save must report for it.
    struct ErrnoCase {
        std::string path;
        int err;
    };

    // Only the named files are in the folder: no temporary file was left behind.
    void ExpectOnlyFiles(std::vector<std::string> expected) const
    {
        // Both lists are sorted because readdir gives no order. expected is taken by value, so
        // sorting it leaves the caller's vector alone.
        auto names = List(dir_);
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }

    std::string dir_;
    ConfigImage image_;
};

} // namespace

TEST_F(SettingsFileTest, SaveThenLoadGivesTheSameBytes)
{
    const std::string path = Path("unit7.psg");
    ASSERT_TRUE(SaveSettingsFile(path, image_).ok());
    EXPECT_EQ(ReadRaw(path).size(), ConfigImage::Size);
    const auto loaded = LoadSettingsFile(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), image_);
    // The temporary name used on the way must be gone once the save has succeeded.
    ExpectOnlyFiles({"unit7.psg"});
}

TEST_F(SettingsFileTest, SaveReplacesAnExistingFile)
{
    const std::string path = Path("unit7.psg");
    // A 1000-byte file is longer than the image. A save that wrote over it without truncating
    // would leave a tail, and the comparison would fail.
    WriteRaw(path, std::string(1000, 'z'));
    ASSERT_TRUE(SaveSettingsFile(path, image_).ok());
    EXPECT_EQ(ReadRaw(path), Image());
    ExpectOnlyFiles({"unit7.psg"});
}

TEST_F(SettingsFileTest, LoadRefusesWrongSizes)
{
    // 501 and 503 sit one byte either side of the one accepted size, and 0 covers an empty file.
    for (std::size_t size : {0u, 1u, 100u, 501u, 503u, 5000u}) {
        const std::string path = Path("size" + std::to_string(size) + ".psg");
        const std::string content(size, '\x42');
        WriteRaw(path, content);
        const auto r = LoadSettingsFile(path);
        ASSERT_FALSE(r.ok()) << size;
        EXPECT_NE(r.error().find(path), std::string::npos) << r.error();
        // The message names the size found with a blank before it, so "0 bytes" cannot match
        // inside "100 bytes".
        EXPECT_NE(r.error().find(" " + std::to_string(size) + " bytes"), std::string::npos) << r.error();
        // A refused load leaves the file as it found it.
        EXPECT_EQ(ReadRaw(path), content);
    }
}

TEST_F(SettingsFileTest, LoadGivesTheSystemReason)
{
    ASSERT_NO_FATAL_FAILURE(MakeFolderAndPlainFile());
    // A missing name, a folder, and a path that passes through a plain file, each with the errno
    // the system gives for it.
    const std::vector<ErrnoCase> cases{
        {Path("missing.psg"), ENOENT},
        {Path("folder"), EISDIR},
        {Path("plain/x.psg"), ENOTDIR},
    };
    for (const auto& c : cases) {
        const auto r = LoadSettingsFile(c.path);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.sysError(), c.err) << c.path;
        EXPECT_NE(r.error().find(std::strerror(c.err)), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.path), std::string::npos) << r.error();
    }
}

TEST_F(SettingsFileTest, FailedSavesLeaveNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(MakeFolderAndPlainFile());
    // Saving into a missing folder, below a plain file, and onto a folder's own name must each
    // fail before anything is replaced.
    const std::vector<ErrnoCase> cases{
        {Path("nowhere/x.psg"), ENOENT},
        {Path("plain/x.psg"), ENOTDIR},
        {Path("folder"), EISDIR},
    };
    for (const auto& c : cases) {
        const auto r = SaveSettingsFile(c.path, image_);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.sysError(), c.err) << c.path;
        EXPECT_NE(r.error().find(std::strerror(c.err)), std::string::npos) << r.error();
    }
    EXPECT_EQ(ReadRaw(Path("plain")), OldContent());
    // Saving onto the folder's name must not create a file inside that folder either.
    EXPECT_TRUE(List(Path("folder")).empty());
    ExpectOnlyFiles({"folder", "plain"});
}

TEST_F(SettingsFileTest, SpecialFilesAreNeitherReadNorReplaced)
{
    const std::string fifo = Path("pipe.psg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without a writer, a blocking read would hang here.
    const auto loaded = LoadSettingsFile(fifo);
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("not a regular file"), std::string::npos) << loaded.error();
    // Saving refuses the fifo too. A rename over it would have left a regular file, which the
    // lstat below rules out.
    const auto saved = SaveSettingsFile(fifo, image_);
    EXPECT_FALSE(saved.ok());
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ExpectOnlyFiles({"pipe.psg"});
}

TEST_F(SettingsFileTest, ShortWriteKeepsTheOldFile)
{
    // A file size limit makes the write stop part way, which holds for root too.
    const std::string path = PlaceOldFile();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes the oversized write fail with EFBIG instead of killing the child,
        // so the save can report the error.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes is less than ConfigImage::Size, so the write stops part way.
        const rlimit limit{100, 100};
        // Exit code 2 marks a failed setrlimit and 1 a save that did not fail with EFBIG; the
        // parent accepts only 0. _exit keeps the child from running the test framework's exit
        // handlers that it inherited at fork.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        const auto r = SaveSettingsFile(path, image_);
        ::_exit(!r.ok() && r.sysError() == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Back in the parent: the old file must be whole, and the partly written temporary file must
    // be gone.
    ExpectOldFileKept(path);
}

TEST_F(SettingsFileTest, PermissionsOfReplacedAndNewFiles)
{
    const std::string old = Path("old.psg");
    WriteRaw(old, OldContent());
    // A replaced file keeps its own mode, 0604 here, rather than one derived from the umask.
    ASSERT_EQ(::chmod(old.c_str(), 0604), 0);
    ASSERT_TRUE(SaveSettingsFile(old, image_).ok());
    struct stat st {};
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);

    // A new file takes 0666 less the umask: 0666 & ~027 = 0640. The umask is restored at once so
    // that later tests are not affected.
    const mode_t saved = ::umask(027);
    const auto r = SaveSettingsFile(Path("new.psg"), image_);
    ::umask(saved);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(::stat(Path("new.psg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SettingsFileTest, SaveThroughALinkReplacesTheLinkedFile)
{
    WriteRaw(Path("real.psg"), OldContent());
    ASSERT_EQ(::symlink("real.psg", Path("link.psg").c_str()), 0);
    ASSERT_TRUE(SaveSettingsFile(Path("link.psg"), image_).ok());
    struct stat st {};
    ASSERT_EQ(::lstat(Path("link.psg").c_str(), &st), 0);
    // lstat sees the link itself, which must still be a link. The save wrote through it to
    // real.psg rather than renaming over link.psg.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    const auto loaded = LoadSettingsFile(Path("real.psg"));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), image_);
    ExpectOnlyFiles({"link.psg", "real.psg"});
}

TEST(PsgExtension, AddedOnlyWhenTheNameHasNone)
{
    // Only the last path component decides. A dot in a folder name (a.b, dir.d) is no extension, a
    // name that starts with a dot has none, and a path that ends in a slash or an empty name comes
    // back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"unit7", "unit7.psg"},
        {"unit7.psg", "unit7.psg"},
        {"unit7.bak", "unit7.bak"},
        {"/home/a/unit7", "/home/a/unit7.psg"},
        {"/home/a.b/unit7", "/home/a.b/unit7.psg"},
        {"dir.d/unit7.txt", "dir.d/unit7.txt"},
        {".hidden", ".hidden.psg"},
        {"/data/", "/data/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithPsgExtension(in), out) << in;
}

namespace {

// User and group 65534 are the ordinary account that the root-run tests switch to and give files
// to.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Root ignores permission bits, so what an ordinary user meets is tried as
// one: body runs in a child that is user nobody when the test runs as root,
// and the test's own user otherwise. Its exit code comes back; 99 when the
// child could not become nobody.
testsupport::ChildResult AsOrdinaryUser(const std::function<int()>& body)
{
    // Groups go first and the uid last, because once the uid is no longer root, setgroups and
    // setgid would be refused. Any failing step returns 99, so the test can tell a failed switch
    // apart from the body's own codes.
    return testsupport::RunInChild([&] {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0))
            return 99;
        return body();
    });
}

// Hands a path made by root to the user the child runs as.
void GiveToOrdinaryUser(const std::string& path)
{
    // Only root can give a file away. Run as an ordinary user, the files already belong to the
    // user the child runs as. lchown changes a link itself, not what it names.
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), Nobody, NoGroup), 0) << path;
    }
}

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    // EXPECT rather than ASSERT: a failed lstat is reported, and a zeroed stat comes back for the
    // caller to compare.
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

} // namespace

// A file its owner made read-only is refused, not replaced by the rename
// the folder would allow.
TEST_F(SettingsFileTest, ReadOnlyFileIsNotReplaced)
{
    // The folder and the file both belong to the child's user, so the folder alone would allow a
    // rename over the file. Only the file's 0444 mode stands in the way, and the save must honour
    // it with EACCES, which is child code 1.
    GiveToOrdinaryUser(dir_);
    const std::string path = PlaceOldFile();
    GiveToOrdinaryUser(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto child = AsOrdinaryUser([&] {
        const auto r = SaveSettingsFile(path, image_);
        // 0 means the save went through, 1 means EACCES, and 2 means any other failure.
        return r.ok() ? 0 : r.sysError() == EACCES ? 1 : 2;
    });
    ASSERT_TRUE(child.exited) << child.err;
    ASSERT_NE(child.code, 99) << "could not become an ordinary user";
    EXPECT_EQ(child.code, 1);
    ExpectOldFileKept(path);
}

// Saving over a file keeps who owns it and who may read it: root saving a
// user's file leaves it the user's. A set-id bit survives too, which a
// change of owner after the mode would have cleared.
TEST_F(SettingsFileTest, SaveKeepsOwnerGroupAndMode)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        uid_t uid;  // (uid_t)-1: the test's own user
        gid_t gid;
        mode_t mode;
    };
    // (uid_t)-1 marks the cases that keep the test's own user. For them chown is skipped, so their
    // gid of -1 is never used.
    const uid_t self = static_cast<uid_t>(-1);
    const Case cases[] = {
        {"own_0604", self, static_cast<gid_t>(-1), 0604},
        {"own_0640", self, static_cast<gid_t>(-1), 0640},
        {"own_0600", self, static_cast<gid_t>(-1), 0600},
        {"nobody", Nobody, NoGroup, 0644},
        {"another_uid_and_gid", 12345, 23456, 0660},
        {"setgid_kept", 12345, 23456, 02664},
        {"setuid_kept", Nobody, 0, 04755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ordinary run therefore checks only the three own_ cases.
        if (c.uid != self && !root)
            continue;  // only root can give a file away
        const std::string path = Path(std::string(c.name) + ".psg");
        WriteRaw(path, OldContent());
        if (c.uid != self) {
            ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const struct stat before = StatOf(path);

        const auto r = SaveSettingsFile(path, image_);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.value().keptCopy, "");  // replaced by rename, no copy needed
        const struct stat after = StatOf(path);
        // Owner and group must be as before, even when root saves a file of nobody or of uid
        // 12345.
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(ReadRaw(path), Image());
    }
}

// The folder takes no temporary file, or a temporary file could not carry
// the owner: a writable file is overwritten in place once its old contents
// are in the backups folder; without that copy it stays as it was.
TEST_F(SettingsFileTest, InPlaceWhenTheFolderTakesNoNewFile)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool fileExists;
        bool fileOfRootWritableByGroup;  // needs root to set up
        bool backupsUsable;
        bool saved;
        std::string reason;  // in the error when not saved
    };
    // read_only_folder and file_of_another_user must save in place and keep a backup. In
    // no_place_for_the_copy, data is a plain file, so no backup can be kept and the save is
    // refused. A new file in a read-only folder has nowhere to go and fails with EACCES.
    const Case cases[] = {
        {"read_only_folder", true, true, false, true, true, ""},
        {"file_of_another_user", false, true, true, true, true, ""},
        {"no_place_for_the_copy", true, true, false, false, false,
         "a copy of the old contents could not be kept"},
        {"new_file_in_read_only_folder", true, false, false, true, false, std::strerror(EACCES)},
    };
    // Under root the child runs as nobody, and it must be able to enter the test folder and write
    // in it.
    GiveToOrdinaryUser(dir_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileOfRootWritableByGroup && !root)
            continue;
        const std::string folder = Path(c.name);
        // data is passed to the child as XDG_DATA_HOME, and the kept copy is expected under
        // data/pagerprog/backups.
        const std::string data = folder + "-data";
        const std::string path = folder + "/unit7.psg";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        GiveToOrdinaryUser(folder);
        if (c.backupsUsable) {
            ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
            GiveToOrdinaryUser(data);
        } else {
            // A plain file stands where the data folder should be, so no backups folder can be
            // made under it.
            WriteRaw(data, "a file where the data folder should be");
        }
        if (c.fileExists) {
            WriteRaw(path, OldContent());
            ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
            if (c.fileOfRootWritableByGroup) {
                // The file is owned by root, with group NoGroup, at mode 0664. The child, whose
                // gid is NoGroup, may write to the file, but a new file made by the child would
                // not carry root as its owner.
                ASSERT_EQ(::chown(path.c_str(), 0, NoGroup), 0);
            } else {
                GiveToOrdinaryUser(path);
            }
        }
        // The folder is made read-only last, after the file is in place; from then on the child
        // cannot create a temporary file in it.
        if (c.folderReadOnly) {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
        struct stat before {};
        if (c.fileExists)
            before = StatOf(path);

        const auto child = AsOrdinaryUser([&] {
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            const auto r = SaveSettingsFile(path, image_);
            // On success the child prints the kept copy's path, otherwise the error. The parent
            // reads either one from child.out.
            std::printf("%s", r.ok() ? r.value().keptCopy.c_str() : r.error().c_str());
            return r.ok() ? 0 : 1;
        });
        ASSERT_TRUE(child.exited) << child.err;
        ASSERT_NE(child.code, 99) << "could not become an ordinary user";
        ::chmod(folder.c_str(), 0755);
        // The folder was made writable again just above, so the listings below can read it and
        // TearDown can empty it.
        EXPECT_EQ(child.code == 0, c.saved) << child.out;

        if (!c.saved) {
            EXPECT_NE(child.out.find(c.reason), std::string::npos) << child.out;
            if (c.fileExists) {
                EXPECT_EQ(ReadRaw(path), OldContent());
            } else {
                EXPECT_TRUE(List(folder).empty());
            }
            continue;
        }
        // The same file, rewritten: inode, owner and mode as before.
        EXPECT_EQ(ReadRaw(path), Image());
        const struct stat after = StatOf(path);
        // The same inode shows the file was overwritten in place, not replaced by a rename.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        EXPECT_EQ(List(folder), std::vector<std::string>{"unit7.psg"});
        // The old contents, private, in the backups folder.
        const std::string kept = child.out;
        const std::string backups = data + "/pagerprog/backups/";
        // rfind(prefix, 0) == 0 is a starts-with test: the kept path must begin with the backups
        // folder.
        ASSERT_EQ(kept.rfind(backups, 0), 0u) << kept;
        EXPECT_EQ(kept.substr(backups.size()).rfind("replaced-", 0), 0u) << kept;
        EXPECT_TRUE(IsBackupFileName(kept.substr(backups.size()))) << kept;
        EXPECT_EQ(ReadRaw(kept), OldContent());
        // The copy is readable by its owner only, even though the file it came from was 0664.
        EXPECT_EQ(StatOf(kept).st_mode & 07777, 0600u);
    }
}

TEST_F(SettingsFileTest, NamesUpToTheSystemLimitWork)
{
    // pathconf gives the longest name this folder's file system accepts, and the test needs at
    // least 250.
    const long nameMax = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GE(nameMax, 250);
    for (std::size_t length : {std::size_t(250), static_cast<std::size_t>(nameMax)}) {
        SCOPED_TRACE(length);
        // length - 4 leaves room for ".psg", so the whole name is exactly length characters.
        const std::string name = std::string(length - 4, 'n') + ".psg";
        // Replacing an existing file goes through the temporary name too.
        for (int round = 0; round < 2; ++round) {
            // The second round replaces an existing file, which goes through a temporary name in
            // the same folder. That name must fit the limit too.
            const auto r = SaveSettingsFile(Path(name), image_);
            ASSERT_TRUE(r.ok()) << r.error();
        }
        const auto loaded = LoadSettingsFile(Path(name));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_EQ(loaded.value(), image_);
        ExpectOnlyFiles({name});
        ::unlink(Path(name).c_str());
    }
    // One byte more is the system's refusal, said as such.
    const auto r = SaveSettingsFile(Path(std::string(static_cast<std::size_t>(nameMax) + 1, 'n')), image_);
    ASSERT_FALSE(r.ok());
    // A name one character over the limit fails with ENAMETOOLONG, and nothing is left in the
    // folder.
    EXPECT_EQ(r.sysError(), ENAMETOOLONG);
    ExpectOnlyFiles({});
}

// A link is followed to the file it names, made if missing; the link stays.
TEST_F(SettingsFileTest, SaveThroughALinkThatLeadsNowhereMakesItsTarget)
{
    // Each case creates its links and saves through the first name. The final target must then
    // appear as a regular file, and every link must stay a link.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // name -> target
        std::string saved;                                       // the name saved to
        std::string made;                                        // the file that must appear
    };
    // sub holds the targets. The target "../c-real.psg" of sub/c.psg is resolved against sub, the
    // link's own folder, not against the working directory.
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
    const Case cases[] = {
        {"relative", {{"a.psg", "sub/a-real.psg"}}, "a.psg", "sub/a-real.psg"},
        {"absolute", {{"b.psg", Path("sub/b-real.psg")}}, "b.psg", "sub/b-real.psg"},
        {"relative_to_the_links_folder", {{"sub/c.psg", "../c-real.psg"}}, "sub/c.psg", "c-real.psg"},
        {"chain", {{"d1.psg", "d2.psg"}, {"d2.psg", "sub/d-real.psg"}}, "d1.psg", "sub/d-real.psg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, target] : c.links)
            ASSERT_EQ(::symlink(target.c_str(), Path(name).c_str()), 0);
        const auto r = SaveSettingsFile(Path(c.saved), image_);
        ASSERT_TRUE(r.ok()) << r.error();
        for (const auto& link : c.links)
            EXPECT_TRUE(S_ISLNK(StatOf(Path(link.first)).st_mode)) << link.first;
        EXPECT_TRUE(S_ISREG(StatOf(Path(c.made)).st_mode));
        EXPECT_EQ(ReadRaw(Path(c.made)), Image());
        const auto loaded = LoadSettingsFile(Path(c.saved));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_EQ(loaded.value(), image_);
    }
    // A loop has no file behind it.
    ASSERT_EQ(::symlink("loop2.psg", Path("loop1.psg").c_str()), 0);
    // Two links name each other. Resolving them fails with ELOOP, and loop1.psg must still be a
    // link afterwards.
    ASSERT_EQ(::symlink("loop1.psg", Path("loop2.psg").c_str()), 0);
    const auto r = SaveSettingsFile(Path("loop1.psg"), image_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.sysError(), ELOOP);
    EXPECT_TRUE(S_ISLNK(StatOf(Path("loop1.psg")).st_mode));
}

TEST(TemporaryNames, CarryTheWritersProcess)
{
    struct Case {
        std::string name;
        bool ours;
        pid_t pid;
    };
    // An accepted name is a dot, "pagerprog-", a decimal pid from 1 to 2147483647, a dash, exactly
    // eight letters or digits, and ".tmp" at the very end. Pid 0, an empty or non-digit pid,
    // 2147483648, seven or nine characters, a dash among them, a trailing tilde and a missing
    // leading dot are all refused.
    const Case cases[] = {
        {".pagerprog-1234-abcdEFG9.tmp", true, 1234},
        {".pagerprog-1-00000000.tmp", true, 1},
        {".pagerprog-2147483647-zzzzzzzz.tmp", true, 2147483647},
        {".pagerprog-2147483648-zzzzzzzz.tmp", false, 0},
        {".pagerprog-0-abcdefgh.tmp", false, 0},
        {".pagerprog--abcdefgh.tmp", false, 0},
        {".pagerprog-12a-abcdefgh.tmp", false, 0},
        {".pagerprog-12-abcdefg.tmp", false, 0},
        {".pagerprog-12-abcdefghi.tmp", false, 0},
        {".pagerprog-12-abcd-fgh.tmp", false, 0},
        {".pagerprog-12-abcdefgh.tmp~", false, 0},
        {"pagerprog-12-abcdefgh.tmp", false, 0},
        {".unit7.psg.abcdefgh.tmp", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        pid_t pid = 0;
        // The pid out-parameter is checked only for names that are accepted.
        EXPECT_EQ(IsTemporaryFileName(c.name, &pid), c.ours) << c.name;
        if (c.ours) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

// A save killed half-way leaves its temporary file; the next save into that
// folder removes it, and only it.
TEST_F(SettingsFileTest, NextSaveRemovesTemporaryFilesOfEndedSaves)
{
    // A process that has ended, for the name of a stale file.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    // waitpid reaps the child, so its pid names no process. kill with signal 0 only tests for the
    // process, and that test must fail.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    ASSERT_NE(::kill(ended, 0), 0);

    const std::string stale = ".pagerprog-" + std::to_string(ended) + "-abcdefgh.tmp";
    const std::string staleOther = ".pagerprog-" + std::to_string(ended) + "-zyxwvuts.tmp";
    // Process 1 lives as long as the system does.
    const std::string live = ".pagerprog-1-abcdefgh.tmp";
    // Process 1 and the test's own process are alive, so the files named after them must stay.
    const std::string mine = ".pagerprog-" + std::to_string(::getpid()) + "-abcdefgh.tmp";
    // kept also holds a name with a non-digit pid, one without the prefix, and one in another
    // temporary style; none of them matches the pattern.
    const std::vector<std::string> kept = {live, mine, ".pagerprog-x-abcdefgh.tmp", "notes.tmp",
                                           ".unit7.psg.abcdefgh.tmp"};
    for (const std::string& name : kept)
        WriteRaw(Path(name), "keep");
    WriteRaw(Path(stale), "half");
    // A directory with a stale name is skipped, because only regular files are removed.
    ASSERT_EQ(::mkdir(Path(staleOther).c_str(), 0700), 0);  // not a file: stays

    // The save cleans the folder it writes into. Afterwards only the stale file is gone.
    ASSERT_TRUE(SaveSettingsFile(Path("unit7.psg"), image_).ok());
    std::vector<std::string> expected = kept;
    expected.push_back(staleOther);
    expected.push_back("unit7.psg");
    ExpectOnlyFiles(expected);

    // Another user's stale file is theirs to clear.
    if (::geteuid() == 0) {
        // As root, the stale file is made again and given to nobody. The next save must leave it,
        // because it belongs to another user.
        WriteRaw(Path(stale), "theirs");
        ASSERT_EQ(::chown(Path(stale).c_str(), Nobody, NoGroup), 0);
        ASSERT_TRUE(SaveSettingsFile(Path("unit7.psg"), image_).ok());
        expected.push_back(stale);
        ExpectOnlyFiles(expected);
        ::unlink(Path(stale).c_str());
    }
    // The backups folder is cleared the same way.
    const std::string backups = Path("backups");
    ASSERT_TRUE(MakeBackupFolder(backups).ok());
    WriteRaw(backups + "/" + stale, "half");
    // SaveBackup writes into the backups folder and clears that folder's stale temporaries in the
    // same way.
    const auto saved = SaveBackup(backups, BackupKind::Read, image_);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // saved.value() is the backup's full path. Dropping the folder and the slash leaves the name,
    // which must be the only entry.
    EXPECT_EQ(List(backups), std::vector<std::string>{saved.value().substr(backups.size() + 1)});
}
