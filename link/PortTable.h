#pragma once
// COM numbers on Linux. Index i is COM(i+1). PAGERPROG_COM<n>, when set and
// not empty, names the device of COM<n>; the remaining numbers go, in order,
// to the serial devices present: /dev/ttyS* that have a UART behind them,
// then /dev/ttyUSB*, then /dev/ttyACM*, each in numeric order. A scanned
// device that a PAGERPROG_COM<n> already names is not numbered twice.
//
// A /dev/ttyS<k> node counts when /sys/class/tty/ttyS<k>/type reads a UART
// type other than 0 (PORT_UNKNOWN); the kernel creates the legacy nodes
// ttyS0..ttyS31 whether or not a UART answers, and those read 0. Where the
// type file is missing the node is kept, so its Open failure can say why:
// asking the node itself would mean opening it, and the scan opens nothing.
//
// The kernel's active console and every terminal that is some session's
// controlling terminal get no number from the scan (a line noise from them
// would reach a user's login, and a page would be typed into it);
// PAGERPROG_COM<n> can still name one on purpose.
//
// Each operation builds the table once (an exchange when its port opens, a
// detection pass before it probes), so a cable plugged in later appears at
// the next one.

#include <array>
#include <string>
#include <string_view>

namespace pager {

constexpr int PortCount = 31;

using PortTable = std::array<std::string, PortCount>;  // "" = no device

struct PortScanRoots {
    std::string dev = "/dev";
    std::string sysClassTty = "/sys/class/tty";
    std::string proc = "/proc";
};

// The roots a plain build uses: /dev, or the folder PAGERPROG_DEV_DIR names
// (tests point the scan at a folder of their own with it).
PortScanRoots DefaultScanRoots();

PortTable BuildPortTable(const PortScanRoots& roots);
inline PortTable BuildPortTable() { return BuildPortTable(DefaultScanRoots()); }

// The device PAGERPROG_COM<index + 1> names; "" when it names none. Such a
// device is the table's entry at index whatever the system holds.
std::string NamedPortDevice(int index);

// The device of one index, from a freshly built table; "" when none. A
// device named by the environment needs no scan of the system's ports.
std::string PortDevice(int index);

// The port a user chose, bound to its device: a later renumbering (an
// adapter unplugged before it) must not move it to another device.
struct PortBinding {
    int index = 0;       // the COM number it had when chosen (0 = COM1), -1: none
    std::string device;  // "" while nothing was chosen: COM(index + 1) of each new table
    std::string stable;  // its /dev/serial name, when it has one
};

// The device an operation opens for binding, from the table it built: the
// adapter the stable name leads to now, else the chosen device itself (gone
// or not), else the table's device of the number.
std::string BoundDevice(const PortBinding& binding, const PortTable& table);

// path with every symbolic link resolved, or path itself when it cannot be
// (it does not exist).
std::string CanonicalPath(const std::string& path);

// "COM" followed by index + 1.
std::string PortName(int index);

// The number n of a port name "COMn": the letters in any case, n from 1 to
// PortCount in decimal without a leading zero, nothing around it. 0 for
// any other name, so "COM01" or "COM1 " never reaches a port by accident.
// Every place that takes a COM name from a user or the system asks this.
int ComNumber(std::string_view name);

// How messages name a port: "COM3 (/dev/ttyUSB0)", or "COM3" when no device
// stands behind the number; a port chosen by its device alone (index -1)
// is named by the device.
std::string PortAndDevice(int index, const std::string& device);

} // namespace pager
