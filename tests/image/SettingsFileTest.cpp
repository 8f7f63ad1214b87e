#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "image/SettingsFile.h"

using namespace pager;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pagerimage-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        for (std::size_t i = 0; i < ConfigImage::Size; ++i)
            image_[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }

    void TearDown() override
    {
        ::chmod(dir_.c_str(), 0700);
        RemoveTree(dir_);
    }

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

    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }

    static std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string OldContent() { return std::string(ConfigImage::Size, '\x11'); }

    // The file a failing save must leave as it was.
    std::string PlaceOldFile() const
    {
        const std::string path = Path("unit7.psg");
        WriteRaw(path, OldContent());
        return path;
    }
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
    struct ErrnoCase {
        std::string path;
        int err;
    };

    // Only the named files are in the folder: no temporary file was left behind.
    void ExpectOnlyFiles(std::vector<std::string> expected) const
    {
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
    ExpectOnlyFiles({"unit7.psg"});
}

TEST_F(SettingsFileTest, SaveReplacesAnExistingFile)
{
    const std::string path = Path("unit7.psg");
    WriteRaw(path, std::string(1000, 'z'));
    ASSERT_TRUE(SaveSettingsFile(path, image_).ok());
    EXPECT_EQ(ReadRaw(path), std::string(reinterpret_cast<const char*>(image_.data()), ConfigImage::Size));
    ExpectOnlyFiles({"unit7.psg"});
}

TEST_F(SettingsFileTest, LoadRefusesWrongSizes)
{
    for (std::size_t size : {0u, 1u, 100u, 501u, 503u, 5000u}) {
        const std::string path = Path("size" + std::to_string(size) + ".psg");
        const std::string content(size, '\x42');
        WriteRaw(path, content);
        const auto r = LoadSettingsFile(path);
        ASSERT_FALSE(r.ok()) << size;
        EXPECT_NE(r.error().find(path), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(" " + std::to_string(size) + " bytes"), std::string::npos) << r.error();
        EXPECT_EQ(ReadRaw(path), content);
    }
}

TEST_F(SettingsFileTest, LoadGivesTheSystemReason)
{
    ASSERT_NO_FATAL_FAILURE(MakeFolderAndPlainFile());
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
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        const auto r = SaveSettingsFile(path, image_);
        ::_exit(!r.ok() && r.sysError() == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectOldFileKept(path);
}

TEST_F(SettingsFileTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string path = PlaceOldFile();
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    const auto r = SaveSettingsFile(path, image_);
    ::chmod(dir_.c_str(), 0700);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.sysError(), EACCES);
    ExpectOldFileKept(path);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const std::string path = PlaceOldFile();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto r = SaveSettingsFile(path, image_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.sysError(), EACCES);
    ExpectOldFileKept(path);
}

TEST_F(SettingsFileTest, PermissionsOfReplacedAndNewFiles)
{
    const std::string old = Path("old.psg");
    WriteRaw(old, OldContent());
    ASSERT_EQ(::chmod(old.c_str(), 0604), 0);
    ASSERT_TRUE(SaveSettingsFile(old, image_).ok());
    struct stat st {};
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);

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
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    const auto loaded = LoadSettingsFile(Path("real.psg"));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), image_);
    ExpectOnlyFiles({"link.psg", "real.psg"});
}

TEST(PsgExtension, AddedOnlyWhenTheNameHasNone)
{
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
