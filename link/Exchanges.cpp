#include "link/Exchanges.h"

#include "link/PortTable.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <grp.h>
#include <sys/stat.h>

namespace pager {

namespace {

std::array<std::uint8_t, 5> Header(std::uint8_t command, std::uint8_t code, int length)
{
    return {command, code, 0x20, static_cast<std::uint8_t>((length >> 8) & 0xFF),
            static_cast<std::uint8_t>(length & 0xFF)};
}

std::string PortAndDevice(int portIndex, const std::string& device)
{
    std::string s = PortName(portIndex);
    if (!device.empty())
        s += " (" + device + ")";
    return s;
}

// The group whose members may read and write the device, when there is one:
// naming a group that cannot open it (root's, on a node of mode 0600) would
// send the user to the wrong fix.
std::string GroupGrantingAccess(const std::string& device)
{
    struct stat st{};
    if (device.empty() || ::stat(device.c_str(), &st) != 0)
        return {};
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    std::vector<char> buf(4096);
    group g{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &g, buf.data(), buf.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(st.st_gid);
}

void SignalFailure(LinkObserver& observer, const std::string& text)
{
    observer.ShowStatus(text);
    observer.Tone(ToneHz, 100);
    observer.Pause(100);
    observer.Tone(ToneHz, 800);
}

// Opens the port for an exchange. On failure the port object is closed again
// (a failed open may hold the device half-way) and false comes back.
bool OpenForExchange(SerialPort& port, int portIndex)
{
    if (!port.SetPort(portIndex))
        return false;  // someone else's exchange holds it: leave it alone
    if (port.Open() && port.Reconfigure(9600, 0, 8, 0))
        return true;
    port.Close();
    return false;
}

int OpenErrno(const SerialPort& port, int portIndex)
{
    if (port.IsOpen() || port.Port() != portIndex)
        return EBUSY;
    return port.LastErrno();
}

// Polls for a whole answer of `size` bytes: at most `attempts` tries, about
// 100 ms apart, waking early once the whole answer waits. Returns the last
// Read result: size, -1 (no answer in time) or 0 (line error).
int PollAnswer(SerialPort& port, std::uint8_t* into, int size, int attempts, LinkObserver* observer)
{
    int got = -1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (observer)
            observer->ProgressStep();
        got = port.Read(into, size);
        if (got != -1)
            break;
        port.WaitForInput(size, AttemptMs);
    }
    return got;
}

LinkOutcome Finish(SerialPort& port, int portIndex, int got, LinkObserver& observer)
{
    std::string device = port.DeviceName();
    int err = port.LastErrno();
    port.Close();
    if (got > 0) {
        observer.ShowStatus(AnsweredText);
        observer.Tone(ToneHz, 100);
        return LinkOutcome::Answered;
    }
    if (got == 0) {
        SignalFailure(observer, LineErrorText(portIndex, device, err));
        return LinkOutcome::ReadError;
    }
    SignalFailure(observer, NoAnswerText);
    return LinkOutcome::NoAnswer;
}

LinkOutcome OpenFailed(SerialPort& port, int portIndex, LinkObserver& observer)
{
    SignalFailure(observer,
                  OpenFailureText(portIndex, PortDevice(portIndex), OpenErrno(port, portIndex)));
    return LinkOutcome::OpenFailed;
}

} // namespace

std::array<std::uint8_t, 5> ReadHeader(int length)
{
    return Header(0x30, 0x02, length);
}

std::array<std::uint8_t, 5> WriteHeader(int length)
{
    return Header(0x31, 0x03, length);
}

LinkOutcome ReadPagerImage(SerialPort& port, int portIndex, std::uint8_t* buf, int length,
                           LinkObserver& observer)
{
    observer.ProgressStart(ReadAttempts);
    observer.ShowStatus(ReadStatusText);
    const auto header = ReadHeader(length);
    if (!OpenForExchange(port, portIndex))
        return OpenFailed(port, portIndex, observer);

    port.Write(header.data(), static_cast<int>(header.size()));
    // The caller's image changes only when the whole answer is in.
    std::vector<std::uint8_t> answer(static_cast<std::size_t>(length > 0 ? length : 0));
    int got = PollAnswer(port, answer.data(), length, ReadAttempts, &observer);
    if (got == length && length > 0)
        std::memcpy(buf, answer.data(), answer.size());
    return Finish(port, portIndex, got, observer);
}

LinkOutcome WritePagerImage(SerialPort& port, int portIndex, const std::uint8_t* buf, int length,
                            LinkObserver& observer)
{
    observer.ProgressStart(2 * length + 12);
    observer.ShowStatus(WriteStatusText);
    const auto header = WriteHeader(length);
    if (!OpenForExchange(port, portIndex))
        return OpenFailed(port, portIndex, observer);

    port.Write(header.data(), static_cast<int>(header.size()));
    port.Write(buf, length);
    std::uint8_t ack[AckSize];
    int got = PollAnswer(port, ack, AckSize, WriteAttempts, &observer);
    return Finish(port, portIndex, got, observer);
}

PageOutcome SendPageRecord(SerialPort& port, int portIndex, const std::uint8_t* record, int n)
{
    if (n < 0 || n > static_cast<int>(kPageTextMax))
        return PageOutcome::NoAnswer;  // does not fit the pager's record: send nothing
    if (!OpenForExchange(port, portIndex))
        return PageOutcome::OpenFailed;

    static constexpr std::uint8_t hello[2] = {'R', '1'};
    port.Write(hello, 2);
    port.Write(record, n + static_cast<int>(kPageRecordFixed));
    std::uint8_t ack[AckSize];
    int got = PollAnswer(port, ack, AckSize, PageAttempts, nullptr);
    port.Close();
    if (got == AckSize)
        return PageOutcome::Acknowledged;
    return got == 0 ? PageOutcome::LineError : PageOutcome::NoAnswer;
}

std::string OpenFailureText(int portIndex, const std::string& device, int err)
{
    std::string where = PortAndDevice(portIndex, device);
    if (device.empty())
        return where + ": no such device";
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return where + ": no such device";
    case EACCES:
    case EPERM: {
        const std::string group = GroupGrantingAccess(device);
        if (group.empty())
            return where + ": permission denied; the device grants access to no group, "
                           "ask the administrator";
        return where + ": permission denied; membership of the group " + group
               + " grants access";
    }
    case EBUSY:
    case EWOULDBLOCK:
        return where + ": another program holds this port";
    default:
        return where + ": cannot open (" + std::strerror(err) + ")";
    }
}

std::string LineErrorText(int portIndex, const std::string& device, int err)
{
    return PortAndDevice(portIndex, device) + ": the line failed while waiting for the pager ("
           + std::strerror(err ? err : EIO) + ")";
}

} // namespace pager
