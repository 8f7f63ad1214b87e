#include "link/SerialPort.h"

#include "link/PortTable.h"
#include "win/SystemText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pager {

namespace {

HANDLE H(void* p)
{
    return static_cast<HANDLE>(p);
}

PortFault FaultOf(const std::string& step, DWORD err)
{
    // Once the port is open, every failure of the line is one to the user;
    // only a write that the line would not take in time is told apart.
    if (step.starts_with("read"))
        return PortFault::LineFailed;
    if (step.starts_with("write"))
        return err == ERROR_TIMEOUT || err == WAIT_TIMEOUT ? PortFault::TimedOut
                                                           : PortFault::LineFailed;
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
        return PortFault::NoDevice;
    // Windows answers an open of a COM port that another program holds with
    // "access denied"; nobody is refused a COM port by its rights.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return PortFault::Held;
    default:
        return PortFault::Other;
    }
}

// Reads return at once with what waits, and the driver puts no limit on
// writes: every wait here has its own deadline instead.
bool ApplyTimeouts(HANDLE h)
{
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = 0;
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = 0;
    return ::SetCommTimeouts(h, &t) != 0;
}

} // namespace

SerialPort::~SerialPort()
{
    Close();
}

std::string SerialPort::OpenPath(const std::string& device)
{
    if (device.starts_with("\\\\"))
        return device;
    return "\\\\.\\" + device;
}

void SerialPort::Record(const char* step, unsigned long err)
{
    lastStep_ = step;
    error_.fault = FaultOf(lastStep_, err);
    error_.code = static_cast<int>(err);
    error_.reason = win::ErrorText(err);
    error_.remedy.clear();
    error_.strayMark = false;
}

SerialPortBase::SystemTerms SerialPort::Terms() const
{
    return {.busy = ERROR_BUSY,
            .notFound = ERROR_FILE_NOT_FOUND,
            .notOpen = ERROR_INVALID_HANDLE,
            .openFailed = "CreateFile failed with error ",
            .settingsFailed = "GetCommState failed with error "};
}

bool SerialPort::OpenDevice()
{
    // No sharing: Windows refuses the port to every other program while it
    // is open here.
    HANDLE h = ::CreateFileW(win::Wide(OpenPath(device_)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                             nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Fail("open", "CreateFile failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    handle_ = h;
    readEvent_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    writeEvent_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!readEvent_ || !writeEvent_) {
        Fail("open", "CreateEvent failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    if (!::SetupComm(h, inQueue_, outQueue_)) {
        Fail("open", "SetupComm failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    if (!::PurgeComm(h, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) {
        Fail("purge", "PurgeComm failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    if (!ApplyTimeouts(h)) {
        Fail("configure", "SetCommTimeouts failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    return ApplyLine("configure");
}

bool SerialPort::ApplyLine(const char* step)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(H(handle_), &dcb)) {
        Fail(step, "GetCommState failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    // The parity and stop-bit codes are Windows' own (NOPARITY..SPACEPARITY,
    // ONESTOPBIT..TWOSTOPBITS); anything past them is refused here rather
    // than by a driver that might take it.
    if (baudRate_ == 0 || byteSize_ < 5 || byteSize_ > 8 || parity_ > SPACEPARITY
        || stopBits_ > TWOSTOPBITS) {
        Fail(step, "SetCommState Failed with error ", ERROR_INVALID_PARAMETER, ".\n");
        return false;
    }
    dcb.BaudRate = baudRate_;
    dcb.ByteSize = byteSize_;
    dcb.Parity = parity_;
    dcb.StopBits = stopBits_;
    // Binary and without any flow control: the image holds every byte value,
    // and XON, XOFF, CR or NUL must pass untouched. DTR and RTS stay on, as
    // a cable powered from them needs.
    dcb.fBinary = TRUE;
    dcb.fParity = parity_ != NOPARITY;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(H(handle_), &dcb)) {
        Fail(step, "SetCommState Failed with error ", ::GetLastError(), ".\n");
        return false;
    }
    return true;
}

long SerialPort::Finish(void* overlapped, void* event, int ms, bool watched, unsigned long& err)
{
    auto* ov = static_cast<OVERLAPPED*>(overlapped);
    DWORD moved = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    for (;;) {
        const long long left = std::max<long long>(
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0);
        const long long slice = watched ? std::min<long long>(left, kWaitSliceMs) : left;
        if (::WaitForSingleObject(H(event), static_cast<DWORD>(slice)) == WAIT_OBJECT_0) {
            if (::GetOverlappedResult(H(handle_), ov, &moved, FALSE))
                return static_cast<long>(moved);
            err = ::GetLastError();
            return -1;
        }
        if (Clock::now() >= deadline) {
            err = ERROR_TIMEOUT;
            break;
        }
        if (watched && !KeepWaiting()) {
            err = ERROR_CANCELLED;
            break;
        }
    }
    // The operation must be over before its buffer and OVERLAPPED go away:
    // cancel it and wait for the cancel, which drivers finish at once.
    ::CancelIoEx(H(handle_), ov);
    if (::WaitForSingleObject(H(event), 2000) != WAIT_OBJECT_0) {
        // A driver that does not even finish a cancel: closing the handle
        // ends every operation on it.
        ::CloseHandle(H(handle_));
        handle_ = nullptr;
        return -1;
    }
    // It may have ended on its own just before the cancel reached it.
    if (::GetOverlappedResult(H(handle_), ov, &moved, FALSE))
        return static_cast<long>(moved);
    return -1;
}

int SerialPort::Write(const std::uint8_t* buf, int count, int deadlineMs)
{
    if (count <= 0)
        return 1;
    if (!IsOpen()) {
        Record("write", ERROR_INVALID_HANDLE);
        return 0;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(deadlineMs, 0));
    int done = 0;
    while (done < count) {
        OVERLAPPED ov{};
        ov.hEvent = H(writeEvent_);
        ::ResetEvent(ov.hEvent);
        DWORD n = 0;
        if (!::WriteFile(H(handle_), buf + done, static_cast<DWORD>(count - done), &n, &ov)) {
            const DWORD err = ::GetLastError();
            if (err != ERROR_IO_PENDING) {
                // Fails to start: a result, no diagnostic.
                Record("write", err);
                return 0;
            }
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            unsigned long why = 0;
            // Watched: the caller gets control back while the line takes
            // nothing, and may end the wait at once.
            const long moved =
                Finish(&ov, writeEvent_, static_cast<int>(std::max<long long>(left, 0)), true, why);
            if (moved < 0 && why == ERROR_TIMEOUT) {
                Fail("write wait", "WaitForSingleObject Failed!\n", ERROR_TIMEOUT, nullptr);
                error_.reason = "output stalled for " + std::to_string(deadlineMs) + " ms";
                return 0;
            }
            if (moved < 0 && why == ERROR_CANCELLED) {
                Fail("write wait", "WaitForSingleObject Failed!\n", ERROR_CANCELLED, nullptr);
                error_.fault = PortFault::TimedOut;
                error_.reason = "stopped while the line took nothing";
                return 0;
            }
            if (moved < 0) {
                Fail("write", "GetOverlappedResult Failed with error ", why, "\n");
                return 0;
            }
            n = static_cast<DWORD>(moved);
        }
        done += static_cast<int>(n);
        if (done < count && Clock::now() >= deadline) {
            Fail("write wait", "WaitForSingleObject Failed!\n", ERROR_TIMEOUT, nullptr);
            error_.reason = "output stalled for " + std::to_string(deadlineMs) + " ms";
            return 0;
        }
    }
    return done;
}

int SerialPort::Read(std::uint8_t* buf, int count)
{
    DWORD errors = 0;
    COMSTAT stat{};
    if (!IsOpen() || !::ClearCommError(H(handle_), &errors, &stat)) {
        // The device went away (a USB cable pulled) or was never open.
        Fail("read", "ReadFile Failed with error ", IsOpen() ? ::GetLastError() : ERROR_INVALID_HANDLE,
             ".\n");
        return 0;
    }
    if (count <= 0 || stat.cbInQue < static_cast<DWORD>(count))
        return -1;

    // The whole block waits already, so this never waits for the line; the
    // loop only covers a driver that hands it over in pieces, within 50 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(50);
    int done = 0;
    while (done < count) {
        OVERLAPPED ov{};
        ov.hEvent = H(readEvent_);
        ::ResetEvent(ov.hEvent);
        DWORD n = 0;
        if (!::ReadFile(H(handle_), buf + done, static_cast<DWORD>(count - done), &n, &ov)) {
            DWORD err = ::GetLastError();
            if (err != ERROR_IO_PENDING) {
                Fail("read", "ReadFile Failed with error ", err, ".\n");
                return 0;
            }
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            unsigned long why = 0;
            const long moved =
                Finish(&ov, readEvent_, static_cast<int>(std::max<long long>(left, 0)), false, why);
            if (moved < 0) {
                if (why == ERROR_TIMEOUT)
                    Fail("read wait", "WaitForSingleObject Failed.\n", why, nullptr);
                else
                    Fail("read", "GetOverlappedResult Failed with error ", why, ".\n");
                return 0;
            }
            n = static_cast<DWORD>(moved);
        }
        done += static_cast<int>(n);
        if (done < count && Clock::now() >= deadline) {
            Fail("read wait", "WaitForSingleObject Failed.\n", ERROR_TIMEOUT, nullptr);
            return 0;
        }
    }
    return done;
}

bool SerialPort::WaitUntil(int count, Clock::time_point deadline)
{
    // WaitCommEvent would be the natural wait, but some drivers (Wine's on a
    // pseudo-terminal among them) report an event at once with no cause; the
    // input queue's length is the one thing every driver tells truly.
    const std::chrono::nanoseconds charTime = CharTime();
    for (;;) {
        DWORD errors = 0;
        COMSTAT stat{};
        if (!::ClearCommError(H(handle_), &errors, &stat))
            return false;
        const int waiting = static_cast<int>(stat.cbInQue);
        if (waiting >= count)
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        // Sleep about as long as the rest of the answer needs on the line,
        // but look again at least every 10 ms so that a faster line is not
        // kept waiting.
        auto need = std::chrono::duration_cast<std::chrono::milliseconds>((count - waiting) * charTime);
        need = std::clamp(need, std::chrono::milliseconds(1), std::chrono::milliseconds(10));
        ::Sleep(static_cast<DWORD>(std::min(need, left).count()));
    }
}

bool SerialPort::Close()
{
    bool ok = true;
    if (handle_) {
        // Bytes a stalled line never took are dropped: the closing would
        // otherwise wait for them.
        ::PurgeComm(H(handle_), PURGE_TXABORT | PURGE_TXCLEAR);
        if (!::CloseHandle(H(handle_))) {
            Fail("close", "CloseHandle Failed with error ", ::GetLastError(), ".\n");
            ok = false;
        }
        handle_ = nullptr;
    }
    for (void** event : {&readEvent_, &writeEvent_}) {
        if (*event)
            ::CloseHandle(H(*event));
        *event = nullptr;
    }
    return ok;
}

} // namespace pager
