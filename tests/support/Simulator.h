#pragma once
// pagerprog-sim, the simulated pager, on a pseudo-terminal of its own; it
// is stopped when the object ends.

#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class Simulator {
public:
    // Starts the build's pagerprog-sim with args and waits (at most 5 s)
    // for the terminal it answers on.
    explicit Simulator(const std::vector<std::string>& args = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Empty when it did not start; Error() then says why.
    const std::string& Device() const { return m_device; }
    // Its second line, "PAGERPROG_COM1=<device>".
    const std::string& ExportLine() const { return m_export; }
    const std::string& Error() const { return m_error; }

    // The program the tests run.
    static const char* Program();

private:
    pid_t m_pid = -1;
    std::string m_device;
    std::string m_export;
    std::string m_error;
};

} // namespace testsupport
