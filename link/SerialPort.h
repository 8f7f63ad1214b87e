#pragma once
// One serial port, opened by COM index, used for one exchange and closed
// again. Every failure is a result plus one line on stderr; nothing throws.

#include "link/CommPort.h"

#include <cstdint>
#include <string>

namespace pager {

class SerialPort final : public CommPort {
public:
    // parity: 0 none, 1 odd, 2 even, 3 mark, 4 space.
    // stopBits: 0 one, 1 one and a half (sent as two), 2 two.
    SerialPort(int port, std::uint32_t baudRate, std::uint8_t parity,
               std::uint8_t byteSize, std::uint8_t stopBits,
               std::uint32_t inQueue, std::uint32_t outQueue);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Only while closed; an open port keeps its index.
    bool SetPort(int port);
    bool Open() override;
    // The values are kept even when the line refuses them.
    bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity,
                     std::uint8_t byteSize, std::uint8_t stopBits);
    int Write(const std::uint8_t* buf, int count) override;
    int Read(std::uint8_t* buf, int count) override;
    // Safe on a closed port; also releases a port whose Open failed half-way.
    bool Close() override;

    // Sleeps until at least count bytes wait or timeoutMs has passed; true
    // when they wait. Lets a poller wake as soon as a whole answer is in.
    bool WaitForInput(int count, int timeoutMs);

    int Port() const { return m_nPort; }
    bool IsOpen() const { return m_fd >= 0; }
    std::uint32_t BaudRate() const { return m_dwBaudRate; }
    std::uint8_t Parity() const { return m_byParity; }
    std::uint8_t ByteSize() const { return m_byByteSize; }
    std::uint8_t StopBits() const { return m_byStopBits; }
    std::uint32_t InQueue() const { return m_dwInQueue; }
    std::uint32_t OutQueue() const { return m_dwOutQueue; }

    // The one-line diagnostics on stderr; on by default. A caller that
    // reports failures in its own words (the paging command line) turns
    // them off rather than silencing the whole stream.
    void SetDiagnostics(bool on) { m_diagnostics = on; }
    bool Diagnostics() const { return m_diagnostics; }

    // What the last failure was, for texts a user can act on.
    int LastErrno() const { return m_lastErrno; }
    const std::string& LastStep() const { return m_lastStep; }
    // The device that Open uses (or used) for the current index; empty when
    // no device stands behind that COM number.
    std::string DeviceName() const;

private:
    bool ApplyLine(const char* step);
    void Fail(const char* step, const char* text, int err, const char* ending);

    int m_fd = -1;
    std::uint32_t m_dwBaudRate;
    std::uint32_t m_dwInQueue;
    std::uint32_t m_dwOutQueue;
    std::uint8_t m_byParity;
    std::uint8_t m_byByteSize;
    std::uint8_t m_byStopBits;
    int m_nPort;
    std::string m_device;  // resolved at Open, kept while open
    int m_lastErrno = 0;
    std::string m_lastStep;
    bool m_diagnostics = true;
};

} // namespace pager
