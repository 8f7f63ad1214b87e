#pragma once

#include "link/Exchanges.h"
#include "link/PortTable.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace linktest {

// Every COM number free of outside influence: no PAGERPROG_COM<n> set and
// the device scan pointed at an empty folder of the test's own.
class CleanPorts {
public:
    CleanPorts();
    ~CleanPorts();
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

// A pseudo-terminal that the test plays the pager on.
struct Pty {
    Pty();
    ~Pty();
    void Send(const std::vector<std::uint8_t>& bytes) const;
    // Reads exactly n bytes from the line, failing the test after 5 s.
    std::vector<std::uint8_t> Receive(std::size_t n) const;
    int master = -1;
    int slave = -1;  // held open so the line stays up between the port's opens
    std::string path;
};

// pagerprog-sim running on its own pseudo-terminal.
class Simulator {
public:
    explicit Simulator(const std::vector<std::string>& args);
    ~Simulator();
    const std::string& Device() const { return m_device; }
    const std::string& ExportLine() const { return m_export; }

private:
    pid_t m_pid = -1;
    std::string m_device;
    std::string m_export;
};

struct RecordingObserver : pager::LinkObserver {
    void ProgressStart(int max) override { events.push_back("start " + std::to_string(max)); }
    void ProgressStep() override { ++steps; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void Tone(int hz, int ms) override
    {
        events.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms));
    }
    void Pause(int ms) override { events.push_back("pause " + std::to_string(ms)); }

    std::vector<std::string> events;  // progress start, tones and pauses in order
    std::vector<std::string> statuses;
    int steps = 0;
};

inline pager::SerialPort MakePort(int index = 0)
{
    return pager::SerialPort(index, 9600, 0, 8, 0, 4096, 4096);
}

std::string TempDir();
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::string& path);

} // namespace linktest
