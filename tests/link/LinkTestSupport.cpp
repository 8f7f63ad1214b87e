/*
 * Gives the link tests scratch folders, whole-file reads and writes, an environment with no port
 * overrides, a raw pseudo-terminal that the test drives from its master end, and a simulator child
 * process. CleanPorts removes PAGERPROG_COM1 through PAGERPROG_COM<PortCount> and points
 * PAGERPROG_DEV_DIR at a fresh temporary folder; its destructor undoes both and deletes the
 * folder. Simulator starts the binary at PAGERPROG_SIM_PATH and reads its first two stdout lines
 * as the device and export line. When destroyed, it terminates and reaps the process. Failures are
 * recorded through gtest and nothing throws, so a broken helper leaves empty paths and -1 handles
 * behind.
 */
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace linktest {

std::string TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so tmpl becomes the created path. On failure
    // the EXPECT records it and the unchanged template is still returned.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pagerlink-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    return tmpl;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // ASSERT in a void function only returns early, so the calling test goes on, already marked
    // failed.
    ASSERT_TRUE(out.good()) << path;
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // An unopenable file gives an empty vector, because the stream iterator starts at end.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CleanPorts::CleanPorts() : m_dir(TempDir())
{
    // Clearing each numbered override keeps a setting from the calling shell out of the port
    // numbering.
    for (int n = 1; n <= pager::PortCount; ++n)
        ::unsetenv(("PAGERPROG_COM" + std::to_string(n)).c_str());
    ::setenv("PAGERPROG_DEV_DIR", m_dir.c_str(), 1);
}

CleanPorts::~CleanPorts()
{
    for (int n = 1; n <= pager::PortCount; ++n)
        ::unsetenv(("PAGERPROG_COM" + std::to_string(n)).c_str());
    ::unsetenv("PAGERPROG_DEV_DIR");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(m_dir, ec);
}

Pty::Pty()
{
    // Raw mode turns off echo and line translation, so bytes pass between master and slave
    // unchanged.
    termios tio{};
    ::cfmakeraw(&tio);
    char name[256] = {};
    // On failure path stays empty, which the fixtures check before using the terminal.
    if (::openpty(&master, &slave, name, &tio, nullptr) != 0) {
        ADD_FAILURE() << "openpty: " << std::strerror(errno);
        return;
    }
    path = name;
}

Pty::~Pty()
{
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
}

void Pty::Send(const std::vector<std::uint8_t>& bytes) const
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the buffer, so the loop resumes at done until every byte is
        // written. A zero or negative result stops the loop with a failure.
        ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ADD_FAILURE() << "write to the pty: " << std::strerror(errno);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> Pty::Receive(std::size_t n) const
{
    std::vector<std::uint8_t> got;
    // A single 5 s budget covers the whole read. Each poll waits at most 100 ms, so the deadline
    // is rechecked often.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) != 1)
            continue;
        std::uint8_t buf[512];
        // Reading no more than is still wanted leaves later bytes queued. For example, with n = 3
        // and 1 byte already received, at most 2 are read even though buf holds 512.
        ssize_t r = ::read(master, buf, std::min(sizeof buf, n - got.size()));
        if (r > 0)
            got.insert(got.end(), buf, buf + r);
    }
    // After the deadline, whatever arrived is returned and the short count fails the test.
    EXPECT_EQ(got.size(), n) << "bytes the pager side received";
    return got;
}

Simulator::Simulator(const std::vector<std::string>& args)
{
    int out[2];
    // O_CLOEXEC keeps the pipe out of the child except as the stdout it is duplicated onto.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    // Its hex log is noise in a passing run; PAGERPROG_SIM_LOG keeps it.
    const char* log = std::getenv("PAGERPROG_SIM_LOG");
    // The open runs in the child before exec, so the simulator's stderr goes to the log file, or
    // is discarded when none is set.
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, log ? log : "/dev/null",
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> all{PAGERPROG_SIM_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // argv[0] is the simulator path. Passing environ lets the child see the PAGERPROG_* variables
    // that CleanPorts set.
    int rc = ::posix_spawn(&m_pid, PAGERPROG_SIM_PATH, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        m_pid = -1;
        ADD_FAILURE() << "cannot start " << PAGERPROG_SIM_PATH << ": " << std::strerror(rc);
        return;
    }
    std::FILE* f = ::fdopen(out[0], "r");
    char line[512];
    // The first line is the device and the second the export line, each with its trailing newline
    // cut, so "/dev/pts/7\n" becomes "/dev/pts/7".
    if (f && std::fgets(line, sizeof line, f)) {
        m_device = line;
        m_device.erase(m_device.find_last_not_of('\n') + 1);
        if (std::fgets(line, sizeof line, f)) {
            m_export = line;
            m_export.erase(m_export.find_last_not_of('\n') + 1);
        }
    }
    // fclose also closes out[0], so a separate close is needed only when fdopen failed.
    if (f)
        std::fclose(f);
    else
        ::close(out[0]);
    EXPECT_FALSE(m_device.empty()) << "the simulator printed no device";
}

Simulator::~Simulator()
{
    // m_pid is -1 after a failed spawn. Otherwise waitpid blocks until the child exits, so no
    // zombie is left behind.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

} // namespace linktest
