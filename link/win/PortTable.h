#pragma once
// COM numbers on Windows are the system's own: COM3 is whatever Windows
// calls COM3. The ports present are the values under
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM ("COM3" for \Device\Serial2, a USB
// adapter's "COM7", ...); PAGERPROG_COM<n>, when set and not empty, names
// the port to use for COM<n> instead (for instance "COM12", beyond the
// menu's reach). Only COM1..COM31 take part.

#include "link/PortTable.h"

#include <string>
#include <vector>

namespace pager::win {

// The table from the names the variables give (index i for COM(i+1), ""
// when unset) and the port names the system lists. A listed port fills its
// own number unless a variable took that number, or already names it.
PortTable MergePortTable(const PortTable& named, const std::vector<std::string>& systemPorts);

// The port names under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM; empty when the
// key is missing (a machine without any serial port).
std::vector<std::string> SystemComPorts();

} // namespace pager::win
