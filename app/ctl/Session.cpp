#include "app/ctl/Session.h"

#include "app/ctl/Columns.h"
#include "app/ctl/Fleet.h"
#include "app/ctl/Signals.h"
#include "app/ctl/Strings.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#if !defined(_WIN32)
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

namespace pager::ctl {

namespace {

enum class Answer { Go, Skip, Stop };

#if !defined(_WIN32)
// One line from fd, without its line break; false at the end of the input
// with nothing read, or when a stop signal came. Polled, so that a signal
// that another thread took still ends the wait.
bool ReadLine(int fd, std::string& line)
{
    line.clear();
    for (;;) {
        if (StopSignal() != 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR)
            return !line.empty();
        if (ready <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return !line.empty();
        if (c == '\n')
            return true;
        // An answer is a letter or nothing; a flood of text is not kept.
        if (line.size() < 4096)
            line += c;
    }
}
#endif

// The technician's answer for the pager named; the end of the input stops.
Answer Ask(Io& io, ProgressBar& bar, const Transfer& t)
{
    std::string question = t.port.name + ": connect the pager for row " + std::to_string(t.row) + " (id1.number "
                           + Id1Of(t.image) + "), then press Enter (s skips it, q stops)";
    for (;;) {
        bar.Say(question);
        std::string line;
#if !defined(_WIN32)
        if (io.inFd >= 0) {
            if (!ReadLine(io.inFd, line))
                return Answer::Stop;
        } else
#endif
        if (io.in == nullptr || StopSignal() != 0 || !std::getline(*io.in, line)) {
            return Answer::Stop;
        }
        const std::string reply = Upper(Trim(line));
        if (reply.empty())
            return Answer::Go;
        if (reply == "S")
            return Answer::Skip;
        if (reply == "Q")
            return Answer::Stop;
        question = t.port.name + ": " + Quoted(Trim(line)) + " is no answer: Enter, s or q";
    }
}

} // namespace

std::string ShownId(const Transfer& t, bool reading)
{
    return reading && !t.ok ? std::string() : Id1Of(t.image);
}

std::string RunSession(std::vector<Transfer>& pagers, Io& io, const SessionPlan& plan, const OnePager& one)
{
    // Off a terminal, a single pager's run keeps stderr to its failure
    // line, as scripts read it; a fleet's states are the run's record.
    const ProgressBar::Mode mode = io.progress                           ? ProgressBar::Mode::Terminal
                                   : io.stateLines && pagers.size() > 1 ? ProgressBar::Mode::Lines
                                                                         : ProgressBar::Mode::Quiet;
    ProgressBar bar(io.err, mode, plan.exchangesEach);
    // The pagers of each port, in the order they come to its cable.
    std::vector<std::vector<std::size_t>> queues;
    std::map<std::string, std::size_t> queueOf;
    for (std::size_t i = 0; i < pagers.size(); ++i) {
        const std::string key = pagers[i].port.index >= 0 ? pagers[i].port.name : pagers[i].port.device;
        const auto [at, added] = queueOf.emplace(key, queues.size());
        if (added)
            queues.emplace_back();
        queues[at->second].push_back(i);
        const std::string label = plan.reading ? pagers[i].port.name : PagerName(pagers[i]);
        bar.Add(i, label, plan.exchangeStates, "waiting");
    }

    std::mutex askMutex;     // one question on the terminal at a time
    std::mutex problemMutex;
    std::atomic<bool> stopped{false};
    std::string logProblem;
    const auto ended = [&](Transfer& t, std::size_t i) {
        bar.Settle(i, t.result);
        if (plan.log == nullptr)
            return;
        if (auto logged = plan.log->Append(t, ShownId(t, plan.reading)); !logged) {
            std::lock_guard lock(problemMutex);
            if (logProblem.empty())
                logProblem = logged.error();
        }
    };
    const auto runQueue = [&](const std::vector<std::size_t>& queue) {
        for (std::size_t k = 0; k < queue.size(); ++k) {
            const std::size_t i = queue[k];
            Transfer& t = pagers[i];
            // After a stop signal no pager is begun and no question asked.
            if (StopSignal() != 0)
                stopped = true;
            Answer answer = stopped ? Answer::Stop : Answer::Go;
            if (k > 0 && answer == Answer::Go) {
                std::lock_guard lock(askMutex);
                answer = stopped ? Answer::Stop : Ask(io, bar, t);
                if (answer == Answer::Stop)
                    stopped = true;
                bar.Resume();
            }
            if (answer != Answer::Go) {
                t.result = answer == Answer::Skip ? "skipped" : "not started";
                t.failure = PagerName(t) + ": " + t.result;
                ended(t, i);
                continue;
            }
            one(t, bar, i);
            ended(t, i);
        }
    };
    std::vector<std::thread> threads;
    for (const auto& queue : queues)
        threads.emplace_back([&runQueue, &queue] { runQueue(queue); });
    for (std::thread& thread : threads)
        thread.join();
    bar.Finish();
    return logProblem;
}

std::string SummaryTable(const std::vector<Transfer>& pagers, bool reading)
{
    bool rows = false;
    for (const Transfer& t : pagers)
        rows = rows || t.row > 0;
    std::vector<std::vector<std::string>> table;
    if (rows)
        table.push_back({"PORT", "ROW", "ID1", "DEVICE", "RESULT", "SECONDS"});
    else
        table.push_back({"PORT", "DEVICE", "RESULT", "SECONDS"});
    for (const Transfer& t : pagers) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", t.seconds);
        // Port names come from the command line and the CSV, devices from the
        // system and the environment: escaped for the terminal.
        const std::string port = Escaped(t.port.name);
        const std::string device = t.device.empty() ? "-" : Escaped(t.device);
        const std::string result = Escaped(t.result);
        if (rows)
            table.push_back({port, std::to_string(t.row), ShownId(t, reading), device, result, seconds});
        else
            table.push_back({port, device, result, seconds});
    }
    return Columns(table);
}

} // namespace pager::ctl
