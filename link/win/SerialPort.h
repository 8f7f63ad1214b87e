#pragma once
// One COM port of Windows (\\.\COMn), opened exclusively by COM index, used
// for one exchange and closed again. The same operations and messages as the
// port of the other systems; every failure is a result plus one line on
// stderr, nothing throws, and every wait ends by its deadline.

#include "link/CommPort.h"
#include "link/Protocol.h"

#include <cstdint>
#include <string>

namespace pager {

class SerialPort final : public CommPort {
public:
    // parity: 0 none, 1 odd, 2 even, 3 mark, 4 space.
    // stopBits: 0 one, 1 one and a half, 2 two.
    SerialPort(int port, std::uint32_t baudRate, std::uint8_t parity,
               std::uint8_t byteSize, std::uint8_t stopBits,
               std::uint32_t inQueue, std::uint32_t outQueue);
    // COM(port + 1) with the given line, by default the pager's.
    explicit SerialPort(int port = 0, const LineSettings& line = kPagerLine);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool SetPort(int port) override;
    bool SetPortDevice(int port, const std::string& device) override;
    bool Open() override;
    bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity,
                     std::uint8_t byteSize, std::uint8_t stopBits) override;
    using CommPort::Write;
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override;
    int Read(std::uint8_t* buf, int count) override;
    bool WaitForInput(int count, int timeoutMs) override;
    // Also releases a port whose Open failed half-way.
    bool Close() override;

    int Port() const override { return m_nPort; }
    bool IsOpen() const override { return m_handle != nullptr; }
    // "\\.\COM3", or the name PAGERPROG_COM<n> gives; empty when Windows
    // knows no port of that number.
    std::string DeviceName() const override;
    PortError LastError() const override { return m_error; }

    std::uint32_t BaudRate() const { return m_dwBaudRate; }
    std::uint8_t Parity() const { return m_byParity; }
    std::uint8_t ByteSize() const { return m_byByteSize; }
    std::uint8_t StopBits() const { return m_byStopBits; }
    std::uint32_t InQueue() const { return m_dwInQueue; }
    std::uint32_t OutQueue() const { return m_dwOutQueue; }

    void SetDiagnostics(bool on) { m_diagnostics = on; }
    bool Diagnostics() const { return m_diagnostics; }

    // The Windows error code and step of the last failure.
    int LastErrno() const { return m_error.code; }
    const std::string& LastStep() const { return m_lastStep; }

    // The path CreateFile takes for a device name: "COM12" and "\\.\COM12"
    // both give "\\.\COM12"; any other "\\"-path stays as it is.
    static std::string OpenPath(const std::string& device);

private:
    bool ApplyLine(const char* step);
    void Fail(const char* step, const char* text, unsigned long err, const char* ending);
    void Record(const char* step, unsigned long err);
    // Waits for the overlapped operation on m_handle to end, at most ms;
    // cancels it when it does not. Bytes moved, or -1 with the error.
    long Finish(void* overlapped, void* event, int ms, unsigned long& err);

    void* m_handle = nullptr;  // the open port; nullptr when closed
    void* m_readEvent = nullptr;
    void* m_writeEvent = nullptr;
    std::uint32_t m_dwBaudRate;
    std::uint32_t m_dwInQueue;
    std::uint32_t m_dwOutQueue;
    std::uint8_t m_byParity;
    std::uint8_t m_byByteSize;
    std::uint8_t m_byStopBits;
    int m_nPort;
    mutable std::string m_device;
    mutable bool m_deviceKnown = false;
    PortError m_error;
    std::string m_lastStep;
    bool m_diagnostics = true;
};

} // namespace pager
