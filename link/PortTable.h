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
// type file is missing, TIOCGSERIAL on the node decides the same way; a node
// that cannot be asked is kept, so its Open failure can say why.
//
// Each operation builds the table once (an exchange when its port opens, a
// detection pass before it probes), so a cable plugged in later appears at
// the next one.

#include <array>
#include <string>

namespace pager {

constexpr int PortCount = 31;

using PortTable = std::array<std::string, PortCount>;  // "" = no device

struct PortScanRoots {
    std::string dev = "/dev";
    std::string sysClassTty = "/sys/class/tty";
};

// The roots a plain build uses: /dev, or the folder PAGERPROG_DEV_DIR names
// (tests point the scan at a folder of their own with it).
PortScanRoots DefaultScanRoots();

PortTable BuildPortTable(const PortScanRoots& roots);
inline PortTable BuildPortTable() { return BuildPortTable(DefaultScanRoots()); }

// The device of one index, from a freshly built table; "" when none.
std::string PortDevice(int index);

// "COM" followed by index + 1.
std::string PortName(int index);

// How messages name a port: "COM3 (/dev/ttyUSB0)", or "COM3" when no device
// stands behind the number; a port chosen by its device alone (index -1)
// is named by the device.
std::string PortAndDevice(int index, const std::string& device);

} // namespace pager
