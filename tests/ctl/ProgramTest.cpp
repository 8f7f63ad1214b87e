// The pagerctl program itself: its progress on a pipe and on a terminal,
// a run cut off at a question that keeps its log, its JSON read back by
// another parser, and its bash completion loaded in bash.

#include "CtlRun.h"

#include "app/ctl/RunLog.h"

#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "support/Simulator.h"
#include "text/TextForm.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;
using ctltest::Lines;
using ctltest::Put;
namespace ctl = pager::ctl;

namespace {

// program in place of this child; 127 when it cannot start.
int Exec(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return 127;
}

// pagerctl with stdin from a file (none: /dev/null).
ChildResult RunProgram(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null",
                       int stderrFd = -1, const std::function<void()>& whileRunning = {}, int deadlineMs = 20000)
{
    return RunInChild(
        [&] {
            const int in = ::open(stdinFile.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            if (stderrFd >= 0)
                ::dup2(stderrFd, STDERR_FILENO);
            return Exec(PAGERCTL_PATH, args);
        },
        whileRunning, deadlineMs);
}

class CtlProgram : public testing::Test {
protected:
    void SetUp() override
    {
        env.Set("XDG_DATA_HOME", dir.File("data"));
        ASSERT_TRUE(SaveSettingsFile(dir.File("f.psg"), pager::DefaultImage()).ok());
    }

    void AddPager(const std::vector<std::string>& extra = {})
    {
        const int n = static_cast<int>(sims.size()) + 1;
        std::vector<std::string> args{"--no-pace", "--store", dir.File("stored" + std::to_string(n) + ".psg")};
        args.insert(args.end(), extra.begin(), extra.end());
        sims.push_back(std::make_unique<Simulator>(args));
        ASSERT_TRUE(ports.Attach(n, sims.back()->Device())) << sims.back()->Error();
    }

    std::vector<std::string> LogLines() const
    {
        const auto bytes = ReadFile(dir.File("run.csv"));
        return Lines(std::string(bytes.begin(), bytes.end()));
    }

    struct StoppedRun {
        int status = -1;  // as waitpid gives it; -1 when it had to be killed
        std::string err;
    };
    // pagerctl writing three rows through COM1 with --log run.csv, while
    // nobody answers its question (stdin stays open and silent): stopped by
    // signal once row 1 is in the log and the question waits.
    StoppedRun StopAtTheQuestion(int signal)
    {
        AddPager();
        Put(dir.File("fleet.csv"), "port,id1.number\nCOM1,1000001\nCOM1,1000002\nCOM1,1000003\n");
        int silent[2];
        int errPipe[2];
        EXPECT_EQ(::pipe(silent), 0);
        EXPECT_EQ(::pipe(errPipe), 0);
        const std::vector<std::string> args{"write", "--each", dir.File("fleet.csv"), "--log", dir.File("run.csv"),
                                            dir.File("f.psg")};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(silent[0], STDIN_FILENO);
            ::dup2(errPipe[1], STDERR_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::_exit(Exec(PAGERCTL_PATH, args));
        }
        ::close(errPipe[1]);
        StoppedRun run;
        if (pid > 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (LogLines().size() < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The question follows the log's row at once; a moment lets it reach stderr.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(::kill(pid, signal), 0);
            run.status = ReapChild(pid, 5000);
        }
        char buf[4096];
        for (ssize_t n; (n = ::read(errPipe[0], buf, sizeof buf)) > 0;)
            run.err.append(buf, static_cast<std::size_t>(n));
        ::close(errPipe[0]);
        ::close(silent[0]);
        ::close(silent[1]);
        return run;
    }

    ScratchDir dir{"pagerctl"};
    CleanPorts ports;
    EnvGuard env;
    std::vector<std::unique_ptr<Simulator>> sims;
};

// Not on a terminal: one line per pager and change of state, in order.
TEST_F(CtlProgram, StateLinesOnAPipe)
{
    AddPager();
    AddPager({"--fault", "readback"});
    const auto r = RunProgram({"write", "-p", "COM1,COM2", dir.File("f.psg")});
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.code, ctl::kFailed);
    const std::string id = pager::Show(pager::DefaultImage()).ids[0].number;
    for (const char* port : {"COM1", "COM2"}) {
        SCOPED_TRACE(port);
        std::vector<std::string> states;
        const std::string prefix = std::string(port) + " (id1.number " + id + "): ";
        for (const std::string& line : Lines(r.err)) {
            if (line.rfind(prefix, 0) == 0)
                states.push_back(line.substr(prefix.size()));
        }
        EXPECT_EQ(states, (std::vector<std::string>{"writing", "verifying",
                                                    std::string(port) == "COM1" ? "verified" : "failed"}))
            << r.err;
    }
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(Lines(r.out).size(), 3u) << r.out;
}

// On a terminal: the pagers' lines redrawn in place, then cleared; the
// table on stdout stays plain.
TEST_F(CtlProgram, LinesRedrawnOnATerminal)
{
    AddPager();
    AddPager();
    Pty terminal;
    ASSERT_FALSE(terminal.path.empty());
    std::vector<std::uint8_t> shown;
    // Read until the run clears its lines at the end (or 10 s have passed).
    const auto readShown = [&] {
        static const std::string cleared = "\x1b[2A\r\x1b[J";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            const auto got = terminal.Receive(1 << 20, 100);
            shown.insert(shown.end(), got.begin(), got.end());
            const std::string text(shown.begin(), shown.end());
            if (text.size() >= cleared.size() && text.compare(text.size() - cleared.size(), cleared.size(), cleared) == 0)
                break;
        }
    };
    const auto r = RunProgram({"write", "-p", "COM1,COM2", dir.File("f.psg")}, "/dev/null", terminal.slave, readShown);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, ctl::kDone);
    const std::string text(shown.begin(), shown.end());
    const std::string id = pager::Show(pager::DefaultImage()).ids[0].number;
    // Two lines, drawn again over themselves as the percent grows.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\x1b\[2A\r\x1b\[KCOM1 \(id1.number )" + id + R"(\)  \w+ +\d+%\n)"
                                                   R"(\r\x1b\[KCOM2 \(id1.number )" + id + R"(\)  \w+ +\d+%\n)")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(verified +100%\n\x1b\[2A\r\x1b\[J$)"))) << text;
    EXPECT_EQ(text.find("): writing\n"), std::string::npos);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(Lines(r.out).size(), 3u) << r.out;
}

// Killed while it waits for the second pager: the log keeps the first.
TEST_F(CtlProgram, InterruptedRunKeepsItsLog)
{
    const StoppedRun r = StopAtTheQuestion(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) << "status " << r.status << ", " << r.err;
    EXPECT_NE(r.err.find("COM1: connect the pager for row 2 (id1.number 1000002), then press Enter (s skips it, q stops)\n"),
              std::string::npos)
        << r.err;
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], ctl::RunLogHeader);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("^[0-9T:Z-]+,COM1," + sims[0]->Device()
                                                      + ",1,1000001,verified,\\d+\\.\\d\\d,.*-COM1-1000001\\.psg$")))
        << lines[1];
}

// A signal while the run waits at its question ends the run as a signal
// ends a transfer: the pager done is named done, the rows not yet begun not
// started, the exit is 128 + the signal, and the log keeps its row.
TEST_F(CtlProgram, SignalAtTheQuestionEndsTheRunWithItsReport)
{
    const StoppedRun r = StopAtTheQuestion(SIGTERM);
    const std::string& err = r.err;
    ASSERT_TRUE(WIFEXITED(r.status)) << "status " << r.status << ", " << err;
    EXPECT_EQ(WEXITSTATUS(r.status), 128 + SIGTERM) << err;
    EXPECT_NE(err.find("COM1: connect the pager for row 2"), std::string::npos) << err;
    const std::string where = "pagerctl: COM1 (" + sims[0]->Device() + ")";
    // A row never begun opened no port: it is named by its COM name alone.
    EXPECT_NE(err.find("pagerctl: stopped by SIGTERM\n" + where
                       + " row 1: done\npagerctl: COM1 row 2: not started\npagerctl: COM1 row 3: not started\n"),
              std::string::npos)
        << err;
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], ctl::RunLogHeader);
    EXPECT_NE(lines[1].find(",1,1000001,verified,"), std::string::npos) << lines[1];
}

// Python's json module reads what each `--json` prints, escapes and all.
TEST_F(CtlProgram, JsonReadBack)
{
    AddPager();
    AddPager({"--fault", "readback"});
    const auto labelled = pager::textform::Apply(pager::DefaultImage(), {{"id1.fun_a.label", "say \"hi\" \\ ok"}});
    ASSERT_TRUE(labelled.ok());
    ASSERT_TRUE(SaveSettingsFile(dir.File("q.psg"), labelled.image).ok());

    const auto python = [this](const std::string& json, const std::string& expressions) {
        Put(dir.File("doc.json"), json);
        const auto r = RunInChild([&] {
            const int in = ::open(dir.File("doc.json").c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            return Exec("/usr/bin/python3", {"-c", "import json, sys\nd = json.load(sys.stdin)\n" + expressions});
        });
        EXPECT_EQ(r.code, 0) << r.err << json;
        return r.out;
    };
    const auto write = ctltest::RunCtl({"write", "-p", "COM1,COM2", "--json", dir.File("f.psg")});
    EXPECT_EQ(write.code, ctl::kFailed);
    EXPECT_EQ(python(write.out, "print(d['command'], d['ok'], len(d['pagers']))\n"
                                "for p in d['pagers']: print(p['port'], p['result'], p['row'], p['id1'], "
                                "p['failure'] is None, p['backup'] is not None, type(p['seconds']).__name__)\n"),
              "write False 2\n"
              "COM1 verified None 1234561 True True float\n"
              "COM2 failed None 1234561 False True float\n");

    const auto verify = ctltest::RunCtl({"verify", "-p", "COM1", "--json", dir.File("q.psg")});
    EXPECT_EQ(verify.code, ctl::kFailed);
    EXPECT_EQ(python(verify.out, "print(d['command'], d['equal'])\n"
                                 "for c in d['pagers'][0]['differences']: print(c['key'], '|', c['pager'], '|', c['file'])\n"),
              "verify False\nid1.fun_a.label | Source 1A | say \"hi\" \\ ok\n");

    const auto diff = ctltest::RunCtl({"diff", "--json", dir.File("f.psg"), dir.File("q.psg")});
    EXPECT_EQ(diff.code, ctl::kFailed);
    EXPECT_EQ(python(diff.out, "print(d['equal'], [(c['key'], c['b']) for c in d['differences']])\n"),
              "False [('id1.fun_a.label', 'say \"hi\" \\\\ ok')]\n");

    const auto read = ctltest::RunCtl({"read", "--json", "-o", dir.File("r.yaml")});
    EXPECT_EQ(read.code, ctl::kDone) << read.err;
    EXPECT_EQ(python(read.out, "print(d['command'], d['ok'], d['pagers'][0]['result'], d['pagers'][0]['port'])\n"),
              "read True read COM1\n");

    const auto ports = ctltest::RunCtl({"ports", "--json"});
    EXPECT_EQ(ports.code, ctl::kDone);
    EXPECT_EQ(python(ports.out, "print([(p['port'], p['device'] != '', p['state']) for p in d['ports']])\n"),
              "[('COM1', True, 'free'), ('COM2', True, 'free')]\n");
}

// The completion script loaded in bash completes commands, options, COM
// names and field keys.
TEST_F(CtlProgram, BashCompletion)
{
    AddPager();
    const std::string bin = std::string(PAGERCTL_PATH).substr(0, std::string(PAGERCTL_PATH).rfind('/'));
    env.Set("PATH", bin + ":/usr/bin:/bin");
    const struct {
        std::vector<std::string> words;  // the last one is being completed
        std::string completions;
    } cases[] = {
        {{"pagerctl", "ve"}, "verify\n"},
        {{"pagerctl", "p"}, "ports\npage\n"},
        {{"pagerctl", "write", "--dr"}, "--dry-run\n"},
        {{"pagerctl", "set", "f.psg", "id1.numb"}, "id1.number=\n"},
        {{"pagerctl", "write", "--set", "id1.fun_a.lab"}, "id1.fun_a.label=\n"},
        {{"pagerctl", "read", "-p", "CO"}, "COM1\n"},
        {{"pagerctl", "read", "-p", "co"}, "COM1\n"},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& w : c.words)
            words += " '" + w + "'";
        SCOPED_TRACE(words);
        const std::string script = "source '" + std::string(PAGERCTL_COMPLETION) + "'\n"
                                   "COMP_WORDS=(" + words + ")\n"
                                   "COMP_CWORD=" + std::to_string(c.words.size() - 1) + "\n"
                                   "_pagerctl 2>/dev/null\n"
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
        const auto r = RunInChild([&] { return Exec("/bin/bash", {"--norc", "-c", script}); });
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.completions);
    }
}

} // namespace
