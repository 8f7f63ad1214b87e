// pagerctl as a program: what reaches its standard output and error when
// they fail, and inputs that are no plain files.

#include "image/ConfigImage.h"
#include "image/FileSystem.h"
#include "image/SettingsFile.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "text/TextForm.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

enum class Stdout { Captured, Full, Closed, SizeLimit };

// Runs the built pagerctl with args; its standard output as asked, its
// standard error captured. Ends within 10 s or is killed.
ChildResult RunProgram(const std::vector<std::string>& args, Stdout out = Stdout::Captured)
{
    return RunInChild(
        [&] {
            if (out == Stdout::Full) {
                const int full = ::open("/dev/full", O_WRONLY);
                if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
                    return 99;
            } else if (out == Stdout::Closed) {
                ::close(STDOUT_FILENO);
            } else if (out == Stdout::SizeLimit) {
                // A file-size limit far below the text form's size and the
                // 502 bytes.
                const rlimit limit{256, 256};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return 97;
            }
            std::vector<char*> argv{const_cast<char*>(PAGERCTL_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(PAGERCTL_PATH, argv.data());
            return 98;
        },
        {}, 10000);
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class CtlProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pager::SaveSettingsFile(dir.File("a.psg"), pager::DefaultImage()).ok());
        std::ofstream(dir.File("a.yaml")) << pager::textform::Export(pager::DefaultImage());
    }
    ScratchDir dir{"pagerctl-program"};
};

// A full disk or a closed stdout is a failure with its reason, never a
// silent success; a file output is written whole through the same save as
// settings files, so a failure leaves none.
TEST_F(CtlProgram, OutputThatCannotBeWrittenFailsWithTheReason)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        Stdout out;
        const char* reason;
    } cases[] = {
        {"export to a full disk", {"export", dir.File("a.psg")}, Stdout::Full, "No space left on device"},
        {"export to a closed stdout", {"export", dir.File("a.psg")}, Stdout::Closed, "Bad file descriptor"},
        {"diff to a full disk", {"diff", dir.File("a.psg"), dir.File("a.psg")}, Stdout::Full, nullptr},
        {"help to a full disk", {"--help"}, Stdout::Full, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult r = RunProgram(c.args, c.out);
        ASSERT_TRUE(r.exited) << r.err;
        if (!c.reason) {
            // Equal files print nothing: nothing failed.
            EXPECT_EQ(r.code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(r.err, std::string("pagerctl: standard output: ") + c.reason + "\n");
    }
    // Over a file-size limit the save fails whole, for every command that
    // writes a file: no text cut off mid-way, no temporary file left.
    const std::vector<std::string> limitedRuns[] = {
        {"export", dir.File("a.psg"), "-o", dir.File("limited.yaml")},
        {"import", dir.File("a.yaml"), "-o", dir.File("limited.psg")},
        {"set", dir.File("a.psg"), "id1.number=1000003", "-o", dir.File("limited.yaml")},
        {"set", dir.File("a.yaml"), "id1.number=1000003", "-o", dir.File("limited.psg")},
    };
    for (const auto& args : limitedRuns) {
        SCOPED_TRACE(args[0] + " -o " + args.back());
        const ChildResult limited = RunProgram(args, Stdout::SizeLimit);
        ASSERT_TRUE(limited.exited) << limited.err;
        EXPECT_EQ(limited.code, 1) << limited.err;
        EXPECT_NE(limited.err.find("File too large"), std::string::npos) << limited.err;
        EXPECT_FALSE(pager::files::Exists(args.back()));
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"a.psg", "a.yaml"}));
    }

    const ChildResult fine = RunProgram({"export", dir.File("a.psg")});
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_EQ(fine.out, pager::textform::Export(pager::DefaultImage()));
}

// import, diff and --each read regular files only, at most 1 MiB: a FIFO
// is refused at once instead of waiting for a writer, a link to /dev/zero
// instead of reading until memory runs out, a folder as a folder.
TEST_F(CtlProgram, InputsThatAreNoPlainFilesAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(dir.File("fifo.yaml").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.yaml").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File("folder.yaml").c_str(), 0700), 0);
    {
        std::ofstream big(dir.File("big.yaml"));
        big << "# " << std::string(pager::TextFileLimit, 'x') << "\n";
    }
    ASSERT_EQ(::mkfifo(dir.File("fifo.csv").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.csv").c_str()), 0);

    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"import", dir.File("fifo.yaml"), "-o", dir.File("x.psg")}, dir.File("fifo.yaml") + " is a FIFO, not a regular file"},
        {{"import", dir.File("zero.yaml"), "-o", dir.File("x.psg")}, dir.File("zero.yaml") + " is a device, not a regular file"},
        {{"import", dir.File("folder.yaml"), "-o", dir.File("x.psg")}, dir.File("folder.yaml") + " is a folder, not a file"},
        {{"import", dir.File("big.yaml"), "-o", dir.File("x.psg")}, dir.File("big.yaml") + " is over 1 MiB, too big for a settings text"},
        {{"diff", dir.File("a.yaml"), dir.File("fifo.yaml")}, dir.File("fifo.yaml") + " is a FIFO, not a regular file"},
        {{"diff", dir.File("zero.yaml"), dir.File("a.psg")}, dir.File("zero.yaml") + " is a device, not a regular file"},
        {{"write", "--each", dir.File("fifo.csv"), dir.File("a.psg")}, dir.File("fifo.csv") + " is a FIFO, not a regular file"},
        {{"write", "--each", dir.File("zero.csv"), dir.File("a.psg")}, dir.File("zero.csv") + " is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ChildResult r = RunProgram(c.args);
        ASSERT_TRUE(r.exited) << "timed out: " << r.timedOut;
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "pagerctl: " + c.error + "\n");
    }
    EXPECT_FALSE(pager::LoadSettingsFile(dir.File("x.psg")).ok()) << "nothing written";
}

// pagerctl started in the background, its stderr on a pipe.
struct Started {
    pid_t pid = -1;
    int err = -1;
};

Started Start(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(pipeFds[0]);
        std::vector<char*> argv{const_cast<char*>(PAGERCTL_PATH)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PAGERCTL_PATH, argv.data());
        ::_exit(98);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Everything the ended program wrote on stderr.
std::string Drain(int fd)
{
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// A signal while pagerctl waits for the pager's answer stops it at once:
// the line is left as it was found (settings, no exclusive mark, no lock),
// the port is named as interrupted, the exit is 128 + the signal, no output
// is written, and the next run on the same port reads the pager.
TEST_F(CtlProgram, SignalMidReadLeavesThePortAsFoundForTheNextRun)
{
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [signal, name] : cases) {
        SCOPED_TRACE(name);
        Pty pty;
        ASSERT_FALSE(pty.path.empty());
        CleanPorts ports;
        EnvGuard env;
        env.Set("XDG_DATA_HOME", dir.File("data"));
        ASSERT_TRUE(ports.Attach(1, pty.path));
        termios before{};
        ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
        const std::string out = dir.File(std::string("read-") + name + ".psg");

        const Started stopped = Start({"read", "-o", out});
        ASSERT_GT(stopped.pid, 0);
        // The request is out: pagerctl now waits for the answer.
        EXPECT_EQ(pty.Receive(5, 5000).size(), 5u);
        ASSERT_EQ(::kill(stopped.pid, signal), 0);
        const int status = ReapChild(stopped.pid, 5000);
        const std::string err = Drain(stopped.err);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ", " << err;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(err, std::string("pagerctl: stopped by ") + name + "\npagerctl: COM1 (" + pty.path + "): interrupted\n");
        EXPECT_FALSE(pager::LoadSettingsFile(out).ok()) << "no output from a stopped read";

        int exclusive = -1;
        ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << "our exclusive mark is cleared";
        termios after{};
        ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before));

        const Started next = Start({"read", "-o", out});
        ASSERT_GT(next.pid, 0);
        EXPECT_EQ(pty.Receive(5, 5000).size(), 5u);
        const pager::ConfigImage& image = pager::DefaultImage();
        EXPECT_TRUE(pty.Send(std::vector<std::uint8_t>(image.data(), image.data() + pager::ConfigImage::Size)));
        const int nextStatus = ReapChild(next.pid, 10000);
        const std::string nextErr = Drain(next.err);
        ASSERT_TRUE(WIFEXITED(nextStatus)) << nextErr;
        EXPECT_EQ(WEXITSTATUS(nextStatus), 0) << nextErr;
        const auto read = pager::LoadSettingsFile(out);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value(), image);
    }
}

} // namespace
