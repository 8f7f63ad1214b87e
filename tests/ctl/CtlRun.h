#pragma once
// pagerctl run in-process for the tests: its exit code, stdout and stderr,
// with the answers to its questions from a text.

#include "app/ctl/Ctl.h"
#include "link/SerialPort.h"
#include "support/Files.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ctltest {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string input;          // what stdin gives the questions
    bool terminal = false;      // stderr is a terminal
    bool stateLines = false;    // each change of state a line on stderr
    int* portsMade = nullptr;   // counts the ports opened for the run
    int readAttempts = 30;      // a read's limit, in 100 ms steps
    int pageAttempts = 5;       // a page's limit, the same
};

// Short waits: a mistake must not hold the run up for the pager's 20 s.
inline RunResult RunCtl(const std::vector<std::string>& args, const RunOptions& options = {})
{
    std::ostringstream out, err;
    std::istringstream in(options.input);
    pager::ctl::Io io{out, err, options.terminal, {}, [&options] {
        if (options.portsMade)
            ++*options.portsMade;
        auto port = std::make_unique<pager::SerialPort>();
        port->SetDiagnostics(false);
        return port;
    }};
    io.in = &in;
    io.stateLines = options.stateLines;
    io.timing.readAttempts = options.readAttempts;
    io.timing.writeAttempts = 30;
    io.timing.pageAttempts = options.pageAttempts;
    const int code = pager::ctl::Run(args, io);
    return {code, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void Put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace ctltest
