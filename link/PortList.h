#pragma once
// What the system says about serial ports, without touching one: who holds
// a device open, which terminals are the kernel's console or some session's
// controlling terminal, a device's stable name and its adapter's name, and
// the listing that the I/O Port menu and `pagerctl ports` show.
//
// Nothing here opens, flushes or reconfigures a port: existence and access
// come from stat() and access(), holders from /proc/<pid>/fd (as fuser finds
// them; processes of other users are visible only to root), names from
// /dev/serial and sysfs. The roots are those of PortScanRoots, so tests
// point every lookup at folders of their own.
//
// Listing API, for the menu and the command line alike:
//
//   std::vector<pager::PortInfo> ports = pager::ListPorts();
//   for (const pager::PortInfo& p : ports)
//       std::cout << pager::PortName(p.index) << "  " << p.device << "  "
//                 << p.stable << "  " << p.description << "  "
//                 << pager::PortStateText(p) << "\n";
//
// gives one row per COM number that has a device, in COM order, e.g.
//   COM1  /dev/ttyUSB0  /dev/serial/by-id/usb-FTDI_...-port0
//         FTDI FT232R USB UART  free
//   COM2  /dev/ttyUSB1  ...  held by minicom, pid 4242
//   COM3  /dev/ttyACM0  ...  permission denied: join the group dialout
//   COM4  /dev/ttyUSB9  ...  no such device      (a PAGERPROG_COM4 that is gone)

#include "link/PortTable.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace pager {

// A process that has the device open.
struct PortHolder {
    int pid = 0;
    std::string name;  // its command name (/proc/<pid>/comm)
};

// "minicom, pid 4242"
std::string HolderText(const PortHolder& holder);

// The first process other than this one that has device open, looked up
// through procRoot/<pid>/fd. A process that holds the master side of the
// same pseudo-terminal is the line's other end, not a rival user, and does
// not count.
std::optional<PortHolder> FindHolder(const std::string& device, const std::string& procRoot);

// Kernel names ("ttyS0") of the consoles the kernel writes to: the active
// list under sysClassTty/console and procRoot/consoles.
std::vector<std::string> ConsoleNames(const PortScanRoots& roots);

// The device numbers of every terminal that is some process's controlling
// terminal (field tty_nr of procRoot/<pid>/stat) and that this process still
// has as its standard input, output or error: a hung-up terminal's number
// stays in its session's stat while a new terminal may carry it.
std::vector<dev_t> ControllingTerminals(const std::string& procRoot);

// True when the scan must leave device out: it is a console, or the
// controlling terminal of a session.
bool IsSystemTerminal(const std::string& device, const PortScanRoots& roots);
// The same with the consoles and controlling terminals looked up already.
bool IsSystemTerminal(const std::string& device, const std::vector<std::string>& consoles,
                      const std::vector<dev_t>& sessionTerminals);

// The name under dev/serial/by-id (else by-path) that leads to device, or
// "" when there is none (built-in UARTs, pseudo-terminals).
std::string StableName(const std::string& device, const PortScanRoots& roots);

// "FTDI FT232R USB UART": the adapter's manufacturer and product from sysfs,
// "" when the device has none.
std::string PortDescription(const std::string& device, const PortScanRoots& roots);

enum class PortState {
    Free,          // exists, this user may open it, nobody holds it
    Held,          // another process has it open
    AccessDenied,  // this user may not open it
    NoDevice,      // nothing at that path
    StrayMark,     // marked exclusive, but nobody holds it or its lock
};

struct PortInfo {
    int index = -1;            // 0 = COM1; -1: a device without a COM number
    std::string device;        // as the port table names it
    std::string stable;        // see StableName
    std::string description;   // see PortDescription
    PortState state = PortState::NoDevice;
    std::string holder;        // Held: "minicom, pid 4242", "" when unknown
    std::string remedy;        // AccessDenied: "join the group dialout", ...; StrayMark: how to clear it
};

// The words for a port whose exclusive mark outlived the program that set
// it, the same wherever they are shown.
inline constexpr const char* StrayMarkText =
    "the port is marked exclusive but no program holds it (left by a program that ended without "
    "clearing it)";

// Whether a holder scan of procRoot sees every process that could hold a
// port: root's scan of the real /proc.
bool ShowsEveryHolder(const std::string& procRoot);

// How this user may clear a stray exclusive mark on device.
std::string StrayMarkRemedy(const std::string& device);

// "free", "held by minicom, pid 4242", "permission denied: join the group
// dialout", "no such device".
std::string PortStateText(const PortInfo& info);

// Looks at one device. Opens nothing but a pseudo-terminal that nobody
// holds, to ask it for a stray exclusive mark: a terminal has no line to
// disturb, while a serial port's first open would raise its control lines.
PortInfo ExaminePort(int index, const std::string& device, const PortScanRoots& roots);

// Every COM number of table that has a device, in COM order.
std::vector<PortInfo> ListPorts(const PortTable& table, const PortScanRoots& roots);
inline std::vector<PortInfo> ListPorts()
{
    const PortScanRoots roots = DefaultScanRoots();
    return ListPorts(BuildPortTable(roots), roots);
}

// The group whose members may read and write device, "" when no group may.
std::string GrantingGroup(const std::string& device);

// What would let this user open device: "join the group dialout" when a
// group may read and write it, else "ask the administrator".
std::string JoinGroupHint(const std::string& device);

} // namespace pager
