// The line driver on Windows loads LPORT.DLL from the program's folder by
// its full path, and never from the current folder.

#include <pagerlink/LPort.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// The fake library's build folder, beside the test program.
std::wstring FakeFolder()
{
    return ProgramFolder() + L"lport-cwd\\";
}

class LPortLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::DeleteFileW(Beside().c_str());
        ASSERT_NE(::GetFileAttributesW((FakeFolder() + L"LPORT.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    void TearDown() override
    {
        LPort::FreeDLL();
        ::SetCurrentDirectoryW(ProgramFolder().c_str());
        ::DeleteFileW(Beside().c_str());
    }
    static std::wstring Beside() { return ProgramFolder() + L"LPORT.DLL"; }
};

TEST_F(LPortLoad, ALibraryInTheCurrentFolderIsNeverLoaded)
{
    ASSERT_TRUE(::SetCurrentDirectoryW(FakeFolder().c_str()));
    EXPECT_FALSE(LPort::LoadDLL());
    EXPECT_EQ(LPort::InPort(0x379), 0);
    EXPECT_EQ(LPort::FreeDLL(), 0);
}

TEST_F(LPortLoad, TheLibraryBesideTheProgramIsLoadedFromAnyFolder)
{
    ASSERT_TRUE(::CopyFileW((FakeFolder() + L"LPORT.DLL").c_str(), Beside().c_str(), FALSE));
    wchar_t temp[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, temp);
    ASSERT_TRUE(::SetCurrentDirectoryW(temp));
    ASSERT_TRUE(LPort::LoadDLL());
    EXPECT_EQ(LPort::InPort(0x379), 0x5A);
    EXPECT_EQ(LPort::FreeDLL(), 1);
    EXPECT_EQ(LPort::InPort(0x379), 0);
}

} // namespace
