#pragma once
// A pseudo-terminal whose other end the test plays: the pager, or a line
// that misbehaves.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Pty {
    // A raw terminal. path is empty when none could be made.
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Writes bytes to the program's side; false when they did not all go.
    bool Send(const std::vector<std::uint8_t>& bytes) const;
    // What the program sent: up to n bytes, returning early once the line
    // has been quiet for quietMs.
    std::vector<std::uint8_t> Receive(std::size_t n, int quietMs = 5000) const;
    // True when nothing arrives from the program within ms.
    bool Quiet(int ms) const;
    // Closes the test's ends: for the program the line hangs up.
    void HangUp();

    int master = -1;
    int slave = -1;  // held open so the line stays up between the port's opens
    std::string path;
};

} // namespace testsupport
