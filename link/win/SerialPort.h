#pragma once
// One COM port of Windows (\\.\COMn), opened exclusively by COM index, used
// for one exchange and closed again. The same operations and messages as the
// port of the other systems; every failure is a result plus one line on
// stderr, nothing throws, and every wait ends by its deadline.

#include "link/SerialPortBase.h"
#include "link/Protocol.h"

#include <cstdint>
#include <string>

namespace pager {

class SerialPort final : public SerialPortBase {
public:
    using SerialPortBase::SerialPortBase;
    ~SerialPort() override;
    using CommPort::Write;
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override;
    int Read(std::uint8_t* buf, int count) override;
    // Also releases a port whose Open failed half-way.
    bool Close() override;

    bool IsOpen() const override { return handle_ != nullptr; }

    // The path CreateFile takes for a device name: "COM12" and "\\.\COM12"
    // both give "\\.\COM12"; any other "\\"-path stays as it is.
    static std::string OpenPath(const std::string& device);

private:
    bool ApplyLine(const char* step) override;
    void Record(const char* step, unsigned long err) override;
    bool OpenDevice() override;
    bool WaitUntil(int count, Clock::time_point deadline) override;
    SystemTerms Terms() const override;
    // Waits for the overlapped operation on handle_ to end, at most ms;
    // cancels it when it does not. A watched wait asks KeepWaiting every
    // kWaitSliceMs and cancels at once on a no (err ERROR_CANCELLED). Bytes
    // moved, or -1 with the error (ERROR_TIMEOUT past the deadline).
    long Finish(void* overlapped, void* event, int ms, bool watched, unsigned long& err);

    void* handle_ = nullptr;  // the open port; nullptr when closed
    void* readEvent_ = nullptr;
    void* writeEvent_ = nullptr;
};

} // namespace pager
