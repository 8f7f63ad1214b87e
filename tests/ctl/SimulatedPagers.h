#pragma once
// Simulated pagers on COM1..n for pagerctl's tests, each starting from its
// own image and keeping what it is sent in a file; the backups go to a
// folder of the test's.

#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ctltest {

// The names in folder, sorted, without those starting with a dot.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] != '.')
                names.emplace_back(e->d_name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SimulatedPagers : public testing::Test {
protected:
    void SetUp() override { env.Set("XDG_DATA_HOME", dir.File("data")); }

    // The next pager, on COM<n> for the n-th; extra goes to the simulator.
    testsupport::Simulator& AddPager(const std::vector<std::string>& extra = {},
                                     const pager::ConfigImage& start = pager::DefaultImage())
    {
        const int n = static_cast<int>(sims.size()) + 1;
        const std::string image = dir.File("start" + std::to_string(n) + ".psg");
        EXPECT_TRUE(pager::SaveSettingsFile(image, start).ok());
        std::vector<std::string> args{"--no-pace", "--image", image, "--store", Stored(n)};
        args.insert(args.end(), extra.begin(), extra.end());
        sims.push_back(std::make_unique<testsupport::Simulator>(args));
        EXPECT_TRUE(ports.Attach(n, sims.back()->Device())) << sims.back()->Error();
        return *sims.back();
    }

    std::string Stored(int n) const { return dir.File("stored" + std::to_string(n) + ".psg"); }
    std::string Device(int n) const { return sims[static_cast<std::size_t>(n - 1)]->Device(); }
    std::vector<std::string> Backups() const { return FilesIn(dir.File("data/pagerprog/backups")); }

    testsupport::ScratchDir dir{"pagerctl"};
    testsupport::CleanPorts ports;
    testsupport::EnvGuard env;
    std::vector<std::unique_ptr<testsupport::Simulator>> sims;
};

} // namespace ctltest
