// Backups on Windows: the folder under %LOCALAPPDATA%, made on first use
// under any user name, and pruned of our own files only.

#include "ScratchFolder.h"

#include "image/Backups.h"
#include "image/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using pager::BackupClock;
using pager::BackupKind;
using wintest::ExistsWide;
using wintest::ScratchFolder;

// LOCALAPPDATA for as long as the object lives.
class LocalAppData {
public:
    explicit LocalAppData(const std::wstring& value)
    {
        wchar_t buf[32768];
        const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buf, 32768);
        if (n > 0 && n < 32768)
            old_ = std::wstring(buf, n);
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", value.c_str());
    }
    ~LocalAppData() { ::SetEnvironmentVariableW(L"LOCALAPPDATA", old_ ? old_->c_str() : nullptr); }
    LocalAppData(const LocalAppData&) = delete;
    LocalAppData& operator=(const LocalAppData&) = delete;

private:
    std::optional<std::wstring> old_;
};

TEST(BackupsWin, FolderIsUnderLocalAppData)
{
    // dir is declared before local, so LOCALAPPDATA is restored before the folder it points to is
    // removed.
    ScratchFolder dir;
    LocalAppData local(dir.WidePath());
    EXPECT_EQ(pager::BackupFolder(), dir.Path() + "\\pagerprog\\backups");
}

TEST(BackupsWin, FirstBackupMakesTheFolderAndKeepsTheImage)
{
    ScratchFolder dir;
    LocalAppData local(dir.WidePath());
    pager::ConfigImage image;
    for (std::size_t i = 0; i < pager::ConfigImage::Size; ++i)
        image.data()[i] = static_cast<std::uint8_t>(i);
    const auto when = BackupClock::time_point(std::chrono::milliseconds(1'781'000'000'123));

    const auto saved = pager::SaveBackup(pager::BackupFolder(), BackupKind::Read, image, when);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_TRUE(ExistsWide(saved.value()));
    EXPECT_NE(saved.value().find(pager::BackupFileName(BackupKind::Read, when)), std::string::npos);
    const auto loaded = pager::LoadSettingsFile(saved.value());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(std::vector<std::uint8_t>(loaded.value().data(), loaded.value().data() + 502),
              std::vector<std::uint8_t>(image.data(), image.data() + 502));
}

TEST(BackupsWin, PruningRemovesOurOldestFilesOnly)
{
    ScratchFolder dir;
    const std::string folder = dir.Path() + "\\backups";
    pager::ConfigImage image;
    const auto start = BackupClock::time_point(std::chrono::seconds(1'781'000'000));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(pager::SaveBackup(folder, i % 2 ? BackupKind::Write : BackupKind::Read, image,
                                      start + std::chrono::seconds(i), 100));
    // The user's own file, and a folder that carries one of our names.
    ASSERT_TRUE(pager::SaveSettingsFile(folder + "\\mine.psg", image));
    const std::string lookalike = folder + "\\" + pager::BackupFileName(BackupKind::Read, start - std::chrono::hours(1));
    ASSERT_TRUE(::CreateDirectoryW(pager::win::Wide(lookalike).c_str(), nullptr));

    const auto removed = pager::PruneBackups(folder, 2);
    const std::vector<std::string> expected{pager::BackupFileName(BackupKind::Read, start),
                                            pager::BackupFileName(BackupKind::Write, start + std::chrono::seconds(1)),
                                            pager::BackupFileName(BackupKind::Read, start + std::chrono::seconds(2))};
    EXPECT_EQ(removed, expected);
    for (const std::string& gone : expected)
        EXPECT_FALSE(ExistsWide(folder + "\\" + gone)) << gone;
    for (int i = 3; i < 5; ++i) {
        const std::string kept = pager::BackupFileName(i % 2 ? BackupKind::Write : BackupKind::Read,
                                                       start + std::chrono::seconds(i));
        EXPECT_TRUE(ExistsWide(folder + "\\" + kept)) << kept;
    }
    EXPECT_TRUE(ExistsWide(folder + "\\mine.psg"));
    EXPECT_TRUE(ExistsWide(lookalike));
}

} // namespace
