#pragma once
// The abstract port that the pager exchanges talk through. Only the serial
// port implements it; the slots keep the order Open, Close, Write, Read.

#include <cstdint>

namespace pager {

class CommPort {
public:
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // Bytes written, or 0 on failure.
    virtual int Write(const std::uint8_t* buf, int count) = 0;
    // The whole count, -1 while fewer bytes wait, or 0 on failure.
    virtual int Read(std::uint8_t* buf, int count) = 0;

protected:
    CommPort() = default;
    CommPort(const CommPort&) = default;
    CommPort& operator=(const CommPort&) = default;
    // Never deleted through this type: the one port object lives as itself.
    ~CommPort() = default;
};

} // namespace pager
