#pragma once
// What `pagerctl ports` shows: each COM number with a device behind it, the
// device's stable name and whether it can be used now. The listing is made
// here from the port table; the table of text is made apart from it, so
// another source of the same facts can take its place.

#include <string>
#include <vector>

namespace pager::ctl {

struct PortListing {
    std::string name;        // "COM3"
    std::string device;      // "/dev/ttyUSB0"
    std::string stableName;  // "/dev/serial/by-id/usb-...", "" when none
    std::string state;       // "free", "held by NAME pid N", "permission denied", "missing"
};

// The COM numbers of this moment that have a device. Nothing is opened: the
// state comes from the file system and the processes' open files.
std::vector<PortListing> ListPorts();

// One line per port under a heading, columns aligned; a line saying so when
// there is none.
std::string FormatPortList(const std::vector<PortListing>& ports);

} // namespace pager::ctl
