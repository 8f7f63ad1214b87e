#pragma once
// A port that a stop request ends at once: every wait is cut into slices of
// kWaitSliceMs, and once `stopRequested` says so, no wait goes on, nothing
// more is read and no new open starts. Closing is never refused, so the
// exchange closes the port as always and the line goes back as it was.

#include "link/CommPort.h"

#include <functional>

namespace pager {

class StoppablePort final : public CommPort {
public:
    // `inner` is used, not owned; its wait check is taken for the time this
    // object lives.
    StoppablePort(CommPort& inner, std::function<bool()> stopRequested);
    ~StoppablePort() override;
    StoppablePort(const StoppablePort&) = delete;
    StoppablePort& operator=(const StoppablePort&) = delete;

    bool SetPort(int index) override { return m_inner.SetPort(index); }
    bool SetPortDevice(int index, const std::string& device) override
    {
        return m_inner.SetPortDevice(index, device);
    }
    bool Open() override;
    bool Close() override { return m_inner.Close(); }
    bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                     std::uint8_t stopBits) override
    {
        return m_inner.Reconfigure(baudRate, parity, byteSize, stopBits);
    }
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override;
    int Read(std::uint8_t* buf, int count) override;
    bool WaitForInput(int count, int timeoutMs) override;
    bool IsOpen() const override { return m_inner.IsOpen(); }
    int Port() const override { return m_inner.Port(); }
    std::string DeviceName() const override { return m_inner.DeviceName(); }
    PortError LastError() const override;

private:
    bool Stopped() const { return m_stopRequested(); }

    CommPort& m_inner;
    std::function<bool()> m_stopRequested;
    bool m_refused = false;  // the last operation was cut short by the stop
};

} // namespace pager
