// Settings files on Windows: UTF-16 names all the way to the file system,
// the old file kept until the new one is complete, refusals that leave the
// file alone.

#include "ScratchFolder.h"

#include "image/ConfigImage.h"
#include "image/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pager::ConfigImage;
using wintest::ExistsWide;
using wintest::ScratchFolder;

// Fills each byte with seed + 7*i truncated to a byte, so images from different seeds differ at
// every offset. Example: seed 1 gives 1, 8, 15.
ConfigImage Pattern(std::uint8_t seed)
{
    ConfigImage image;
    for (std::size_t i = 0; i < ConfigImage::Size; ++i)
        image.data()[i] = static_cast<std::uint8_t>(seed + i * 7);
    return image;
}

// Copies the image's Size bytes into a vector, so gtest can compare and print it against file
// contents.
std::vector<std::uint8_t> Bytes(const ConfigImage& image)
{
    return {image.data(), image.data() + ConfigImage::Size};
}

// The UTF-8 path goes through pager::win::Wide into std::filesystem::path, so the file is opened
// by its UTF-16 name, not through the ANSI code page; a file that cannot be opened yields an empty
// vector.
std::vector<std::uint8_t> ReadWide(const std::string& utf8)
{
    std::ifstream in(std::filesystem::path(pager::win::Wide(utf8)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes in binary under the wide name, to plant files the code under test did not make.
void WriteWide(const std::string& utf8, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(std::filesystem::path(pager::win::Wide(utf8)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts the folder's entries, listed by its wide path, to show that saves leave no extra file
// behind.
std::size_t EntriesIn(const ScratchFolder& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.WidePath()))
        ++n;
    return n;
}

// Each name is saved, found on disk by its wide name, compared byte for byte and loaded back; the
// names beyond the first hold UTF-8 bytes outside ASCII, and each seed is the name's first byte,
// so the contents differ.
TEST(SettingsFileWin, SavesAndLoadsUnderNamesNoCodePageHolds)
{
    ScratchFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    for (const char* name : {"plain.psg", "Pag\xC3\xA9r \xCE\xA9.psg", "\xE4\xB8\xAD\xE6\x96\x87.psg"}) {
        const std::string path = dir.File(name);
        const ConfigImage image = Pattern(static_cast<std::uint8_t>(name[0]));
        ASSERT_TRUE(pager::SaveSettingsFile(path, image)) << name;
        EXPECT_TRUE(ExistsWide(path)) << name;
        EXPECT_EQ(ReadWide(path), Bytes(image)) << name;
        const auto loaded = pager::LoadSettingsFile(path);
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(Bytes(loaded.value()), Bytes(image)) << name;
    }
    // Nothing but the three files: no temporary file is left behind.
    EXPECT_EQ(EntriesIn(dir), 3u);
}

// A second save over an existing file must leave exactly the second image and a single entry.
TEST(SettingsFileWin, ReplacesAnOldFileWhole)
{
    ScratchFolder dir;
    const std::string path = dir.File("pager.psg");
    ASSERT_TRUE(pager::SaveSettingsFile(path, Pattern(1)));
    ASSERT_TRUE(pager::SaveSettingsFile(path, Pattern(2)));
    EXPECT_EQ(ReadWide(path), Bytes(Pattern(2)));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(SettingsFileWin, RefusedSavesLeaveTheTargetAsItWas)
{
    // Three refusals: a read-only file, a folder with the target's name, and a path into a folder
    // that does not exist.
    ScratchFolder dir;
    const std::string readOnly = dir.File("read-only.psg");
    WriteWide(readOnly, Bytes(Pattern(9)));
    ASSERT_TRUE(::SetFileAttributesW(pager::win::Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string folder = dir.File("a folder.psg");
    ASSERT_TRUE(::CreateDirectoryW(pager::win::Wide(folder).c_str(), nullptr));
    const std::string noFolder = dir.File("missing\\x.psg");

    // The path members are references to the strings declared above, which outlive the array.
    const struct {
        const std::string& path;
        const char* said;
    } cases[] = {
        {readOnly, "Cannot save "},
        {folder, "it is a folder"},
        {noFolder, "Cannot save "},
    };
    for (const auto& c : cases) {
        const auto saved = pager::SaveSettingsFile(c.path, Pattern(3));
        EXPECT_FALSE(saved) << c.path;
        // Each error must contain both the expected phrase and the path itself.
        EXPECT_NE(saved.error().find(c.said), std::string::npos) << saved.error();
        EXPECT_NE(saved.error().find(c.path), std::string::npos) << saved.error();
    }
    // The read-only file still holds the pattern-9 bytes, and nothing was made in the missing
    // folder.
    EXPECT_EQ(ReadWide(readOnly), Bytes(Pattern(9)));
    EXPECT_FALSE(ExistsWide(noFolder));
    ::SetFileAttributesW(pager::win::Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    // The read-only file and the folder; no temporary file.
    EXPECT_EQ(EntriesIn(dir), 2u);
}

TEST(SettingsFileWin, LoadRefusesWhatIsNoSettingsFile)
{
    // Size errors carry sysError 0, while the missing file carries ERROR_FILE_NOT_FOUND; the
    // messages give the length actually found.
    ScratchFolder dir;
    const struct {
        const char* name;
        std::size_t size;  // 0: the file is not made
        const char* said;
        int sysError;
    } cases[] = {
        {"short.psg", ConfigImage::Size - 1, "501 bytes long", 0},
        {"long.psg", ConfigImage::Size + 1, "503 bytes long", 0},
        {"missing.psg", 0, "Cannot read ", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File(c.name);
        // A size of 0 skips writing, which makes the missing-file case.
        if (c.size)
            WriteWide(path, std::vector<std::uint8_t>(c.size, 0x55));
        const auto loaded = pager::LoadSettingsFile(path);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.error().find(c.said), std::string::npos) << loaded.error();
        EXPECT_EQ(loaded.sysError(), c.sysError) << c.name;
    }
    // The scratch folder's own path must be refused as a folder.
    const auto folder = pager::LoadSettingsFile(dir.Path());
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error().find("it is a folder"), std::string::npos) << folder.error();
}

// ".psg" is appended only when the last component has no extension; dots in earlier folders such
// as "pagers.v2" do not count with either slash, and ".hidden" still gets it.
TEST(SettingsFileWin, ExtensionIsAddedOnlyToTheLastComponent)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\pagers.v2\\shop", "C:\\pagers.v2\\shop.psg"},
        {"C:/pagers.v2/shop", "C:/pagers.v2/shop.psg"},
        {"C:\\pagers\\shop.bin", "C:\\pagers\\shop.bin"},
        {"C:\\pagers\\.hidden", "C:\\pagers\\.hidden.psg"},
        {"shop", "shop.psg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pager::WithPsgExtension(c.name), c.expected) << c.name;
}

} // namespace
