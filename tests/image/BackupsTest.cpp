// Backups of every image read from or written to a pager: where they go,
// how they are named, and that only the newest of ours are kept.

#include "image/Backups.h"
#include "image/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

pager::BackupClock::time_point At(long long msSinceEpoch)
{
    return pager::BackupClock::time_point(milliseconds(msSinceEpoch));
}

// 2026-12-13 01:45:01.123 UTC
constexpr long long Sample = 1797126301123LL;

pager::ConfigImage Pattern(int seed)
{
    pager::ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return image;
}

class BackupFiles : public testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "pagerbackups-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::vector<std::string> Names(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

// Restores one environment variable when it goes out of scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(BackupFolder, ChoosesXdgDataHomeThenHome)
{
    struct Case {
        std::string xdg, home, expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/pagerprog/backups"},
        {"/data/", "/home/u", "/data/pagerprog/backups"},
        {"", "/home/u", "/home/u/.local/share/pagerprog/backups"},
        // A relative XDG_DATA_HOME is not a valid one.
        {"relative/data", "/home/u", "/home/u/.local/share/pagerprog/backups"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pager::BackupFolderFor(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;

    {
        EnvVar xdg("XDG_DATA_HOME", "/srv/xdg");
        EnvVar home("HOME", "/home/someone");
        EXPECT_EQ(pager::BackupFolder(), "/srv/xdg/pagerprog/backups");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/someone");
        EXPECT_EQ(pager::BackupFolder(), "/home/someone/.local/share/pagerprog/backups");
    }
    {
        // Without HOME the password database still knows the home folder.
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", nullptr);
        const std::string folder = pager::BackupFolder();
        EXPECT_FALSE(folder.empty());
        EXPECT_TRUE(folder.ends_with("/.local/share/pagerprog/backups")) << folder;
    }
}

TEST(BackupNames, CarryKindAndUtcTimeAndSortInTimeOrder)
{
    EXPECT_EQ(pager::BackupFileName(pager::BackupKind::Read, At(Sample)),
              "read-20261213-014501-123.psg");
    EXPECT_EQ(pager::BackupFileName(pager::BackupKind::Write, At(Sample)),
              "write-20261213-014501-123.psg");
    EXPECT_EQ(pager::BackupFileName(pager::BackupKind::Suspect, At(Sample)),
              "suspect-20261213-014501-123.psg");
    EXPECT_EQ(pager::BackupFileName(pager::BackupKind::Replaced, At(Sample)),
              "replaced-20261213-014501-123.psg");
    EXPECT_TRUE(pager::IsBackupFileName("suspect-20261213-014501-123.psg"));
    EXPECT_EQ(pager::BackupFileName(pager::BackupKind::Read, At(0)), "read-19700101-000000-000.psg");

    // Times across every field's carry: the names of one kind sort as the
    // times do.
    const long long times[] = {0,          999,        1000,       59999,         60000,
                               3599999,    3600000,    86399999,   86400000,      Sample - 1,
                               Sample,     Sample + 1, 4102444799999LL, 4102444800000LL};
    std::vector<std::string> names;
    for (long long t : times) {
        const std::string name = pager::BackupFileName(pager::BackupKind::Write, At(t));
        EXPECT_TRUE(pager::IsBackupFileName(name)) << name;
        names.push_back(name);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(BackupNames, OnlyOurOwnNamesCount)
{
    const char* notOurs[] = {
        "read-20261213-014501-123.PSG", "read-20261213-014501-12.psg",
        "read-20261213-014501-1234.psg", "read-2026121-014501-123.psg",
        "read-20261213_014501-123.psg", "read-20261213-01450a-123.psg",
        "erase-20261213-014501-123.psg", "read-20261213-014501-123.psg~",
        "my-read-20261213-014501-123.psg", "read-20261213-014501-123", "pager.psg", "",
        "suspect20261213-014501-123.psg", "replaced-20261213-014501-123.psg.tmp",
        "suspect-20261213-014501-123.psg.tmp",
    };
    for (const char* name : notOurs)
        EXPECT_FALSE(pager::IsBackupFileName(name)) << name;
    for (const char* name : {"read-20261213-014501-123.psg", "write-20261213-014501-123.psg",
                             "suspect-20261213-014501-123.psg", "replaced-20261213-014501-123.psg"})
        EXPECT_TRUE(pager::IsBackupFileName(name)) << name;
}

TEST_F(BackupFiles, SaveMakesPrivateFoldersAndKeepsTheImageExactly)
{
    const fs::path folder = dir_ / "data" / "pagerprog" / "backups";
    const pager::ConfigImage image = Pattern(3);
    auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Read, image, At(Sample));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value(), (folder / "read-20261213-014501-123.psg").string());

    auto loaded = pager::LoadSettingsFile(saved.value());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value(), image);

    for (const fs::path& made : {dir_ / "data", dir_ / "data" / "pagerprog", folder}) {
        struct stat st{};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
    // No temporary file is left beside it.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"read-20261213-014501-123.psg"});
}

TEST_F(BackupFiles, BackupsOfTheSameMomentNeverReplaceEachOther)
{
    const std::string folder = (dir_ / "b").string();
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        auto saved = pager::SaveBackup(folder, pager::BackupKind::Write, Pattern(i), At(Sample));
        ASSERT_TRUE(saved) << saved.error();
        paths.push_back(saved.value());
    }
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"write-20261213-014501-123.psg",
                                                       "write-20261213-014501-124.psg",
                                                       "write-20261213-014501-125.psg"}));
    for (int i = 0; i < 3; ++i) {
        auto loaded = pager::LoadSettingsFile(paths[i]);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded.value(), Pattern(i)) << paths[i];
    }
}

TEST_F(BackupFiles, PruningKeepsTheNewestOfOursAndNothingElseIsTouched)
{
    const fs::path folder = dir_ / "b";
    fs::create_directories(folder);
    // The user's own files, including ones that look almost like ours and a
    // folder that carries one of our names.
    const std::vector<std::string> userFiles = {"pager.psg", "read-old.psg", "notes.txt"};
    for (const std::string& name : userFiles)
        std::ofstream(folder / name) << "user";
    fs::create_directory(folder / "read-19700101-000000-000.psg");

    // Reads and writes interleaved, one second apart, then one more backup.
    const int existing = pager::BackupsKept + 5;
    for (int i = 0; i < existing; ++i) {
        const auto kind = i % 2 ? pager::BackupKind::Write : pager::BackupKind::Read;
        std::ofstream(folder / pager::BackupFileName(kind, At(Sample + 1000LL * i))) << "old";
    }
    auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Read, Pattern(1),
                                   At(Sample + 1000LL * existing));
    ASSERT_TRUE(saved) << saved.error();

    std::vector<std::string> ours;
    for (const std::string& name : Names(folder))
        if (pager::IsBackupFileName(name) && fs::is_regular_file(folder / name))
            ours.push_back(name);
    ASSERT_EQ(ours.size(), std::size_t(pager::BackupsKept));
    // The oldest six went, whatever their kind; the newest one is the new backup.
    const int dropped = existing + 1 - pager::BackupsKept;
    for (int i = 0; i < existing; ++i) {
        const auto kind = i % 2 ? pager::BackupKind::Write : pager::BackupKind::Read;
        const std::string name = pager::BackupFileName(kind, At(Sample + 1000LL * i));
        EXPECT_EQ(fs::exists(folder / name), i >= dropped) << name;
    }
    EXPECT_TRUE(fs::exists(saved.value()));
    for (const std::string& name : userFiles)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / "read-19700101-000000-000.psg"));

    // A folder within the limit loses nothing.
    EXPECT_TRUE(pager::PruneBackups(folder.string()).empty());
    // A smaller limit removes exactly the oldest.
    const auto removed = pager::PruneBackups(folder.string(), pager::BackupsKept - 2);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(std::is_sorted(removed.begin(), removed.end(), [](auto& a, auto& b) {
        return a.substr(a.find('-')) < b.substr(b.find('-'));
    }));
}

TEST_F(BackupFiles, AnUnusableFolderIsAFailureWithAReason)
{
    // A regular file where a folder should be stops root as well.
    std::ofstream(dir_ / "plain") << "x";
    const fs::path cases[] = {dir_ / "plain" / "pagerprog" / "backups", dir_ / "plain"};
    for (const fs::path& folder : cases) {
        auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Write, Pattern(0),
                                       At(Sample));
        EXPECT_FALSE(saved) << folder;
        EXPECT_NE(saved.error().find("plain"), std::string::npos) << saved.error();
        EXPECT_NE(saved.sysError(), 0) << saved.error();
    }
    EXPECT_FALSE(pager::MakeBackupFolder(""));
}

// A clock that was ahead left backups dated later than now: the new backup
// still stays, the others go by age among themselves, and the caller hears
// when the folder holds nothing older than the new one.
TEST_F(BackupFiles, TheBackupJustWrittenIsNeverPruned)
{
    constexpr long long Day = 86400000LL;
    struct Case {
        const char* name;
        int past;    // backups dated before the new one, a day apart
        int future;  // backups dated after it, a day apart
        int keep;
        bool notice;
    };
    const Case cases[] = {
        {"only_future_full", 0, pager::BackupsKept, pager::BackupsKept, true},
        {"only_future_few", 0, 3, pager::BackupsKept, true},
        {"past_goes_before_future", 2, 5, 5, true},
        {"mixed_within_limit", 2, 5, pager::BackupsKept, false},
        {"keep_one", 1, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> past, future;
        for (int i = 0; i < c.past; ++i)
            past.push_back(pager::BackupFileName(pager::BackupKind::Read, At(Sample - Day * (c.past - i))));
        for (int i = 0; i < c.future; ++i)
            future.push_back(pager::BackupFileName(pager::BackupKind::Write, At(Sample + Day * (i + 1))));
        for (const auto* names : {&past, &future})
            for (const std::string& name : *names)
                std::ofstream(folder / name) << "old";

        pager::BackupReport report;
        auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Read, Pattern(5),
                                       At(Sample), c.keep, &report);
        ASSERT_TRUE(saved) << saved.error();
        auto loaded = pager::LoadSettingsFile(saved.value());
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value(), Pattern(5));

        // Whatever is pruned is the oldest of the others: the past ones
        // first, then the earliest future ones.
        std::vector<std::string> others = past;
        others.insert(others.end(), future.begin(), future.end());
        const std::size_t keepOthers = static_cast<std::size_t>(c.keep) - 1;
        const std::size_t dropped = others.size() > keepOthers ? others.size() - keepOthers : 0;
        for (std::size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(fs::exists(folder / others[i]), i >= dropped) << others[i];
        EXPECT_EQ(report.pruned, std::vector<std::string>(others.begin(), others.begin() + dropped));
        if (c.notice) {
            EXPECT_NE(report.notice.find("dated after"), std::string::npos) << report.notice;
            EXPECT_NE(report.notice.find(folder.string()), std::string::npos) << report.notice;
        } else {
            EXPECT_EQ(report.notice, "");
        }
    }
}

TEST_F(BackupFiles, BackupsAreOwnerOnlyWhateverTheUmask)
{
    for (mode_t mask : {mode_t(0), mode_t(002), mode_t(022), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        const mode_t old = ::umask(mask);
        auto saved = pager::SaveBackup((dir_ / "b").string(), pager::BackupKind::Suspect,
                                       Pattern(int(mask)), At(Sample));
        ::umask(old);
        ASSERT_TRUE(saved) << saved.error();
        struct stat st{};
        ASSERT_EQ(::stat(saved.value().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_TRUE(fs::path(saved.value()).filename().string().starts_with("suspect-"));
        auto loaded = pager::LoadSettingsFile(saved.value());
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value(), Pattern(int(mask)));
    }
}

// A folder that others could change, or that leads elsewhere, takes no
// backup: the reason names the folder and nothing is written there.
TEST_F(BackupFiles, OnlyAPrivateRealFolderOfOursTakesBackups)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"writable_by_everyone",
         [](const fs::path& f) {
             fs::create_directory(f);
             ::chmod(f.c_str(), 0777);
         },
         "may be written by others (mode 0777)"},
        {"writable_by_group",
         [](const fs::path& f) {
             fs::create_directory(f);
             ::chmod(f.c_str(), 0770);
         },
         "may be written by others (mode 0770)"},
        {"sticky_shared",
         [](const fs::path& f) {
             fs::create_directory(f);
             ::chmod(f.c_str(), 01777);
         },
         "may be written by others (mode 1777)"},
        {"link_to_a_private_folder",
         [this](const fs::path& f) {
             fs::create_directory(dir_ / "elsewhere");
             ::chmod((dir_ / "elsewhere").c_str(), 0700);
             fs::create_directory_symlink(dir_ / "elsewhere", f);
         },
         "is a symbolic link"},
        {"another_users_folder",
         [](const fs::path& f) {
             fs::create_directory(f);
             ::chmod(f.c_str(), 0700);
             ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
         },
         "belongs to user 65534", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        const fs::path folder = dir_ / c.name;
        c.make(folder);
        auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Read, Pattern(0),
                                       At(Sample));
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.error().find(c.reason), std::string::npos) << saved.error();
        EXPECT_NE(saved.error().find(folder.string()), std::string::npos) << saved.error();
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_FALSE(pager::CheckBackupFolder(folder.string()));
    }
    // The folder SaveBackup makes itself passes.
    const fs::path made = dir_ / "made" / "backups";
    ASSERT_TRUE(pager::MakeBackupFolder(made.string()));
    EXPECT_TRUE(pager::CheckBackupFolder(made.string()));
}

// The folder is checked and written as one: while another process swaps it
// for a link to a folder of its own, back and forth, no backup (with the
// pager's passwords) ever lands behind the link. Every backup either fails
// with a reason or lands in the real folder.
TEST_F(BackupFiles, AFolderSwappedForALinkIsNeverWrittenThrough)
{
    const fs::path folder = dir_ / "backups";
    const fs::path link = dir_ / "link";
    const fs::path elsewhere = dir_ / "elsewhere";
    ASSERT_TRUE(pager::MakeBackupFolder(folder.string()));
    fs::create_directory(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    fs::create_directory_symlink(elsewhere, link);

    const pid_t swapper = ::fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        // The folder's name and the link's trade places, atomically, over
        // and over; it ends by itself should the test die first.
        for (int i = 0; i < 2000000; ++i)
            ::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        ::_exit(0);
    }
    // Saves until some landed and some were refused, whichever way the
    // scheduler shares the machine, within a few seconds.
    int written = 0;
    int refused = 0;
    const auto deadline = steady_clock::now() + seconds(5);
    for (int i = 0; (written < 30 || refused < 30) && steady_clock::now() < deadline; ++i) {
        const auto saved = pager::SaveBackup(folder.string(), pager::BackupKind::Read, Pattern(i),
                                             At(Sample + i), 100000);
        (saved.ok() ? written : refused) += 1;
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);

    EXPECT_TRUE(Names(elsewhere).empty()) << Names(elsewhere).size() << " backups went through the link";
    // Every backup written is in the real folder, under whichever name it
    // had when the swapping stopped.
    const fs::path real = fs::is_symlink(folder) ? link : folder;
    EXPECT_EQ(Names(real).size(), static_cast<std::size_t>(written));
    EXPECT_GT(written, 0);
}
