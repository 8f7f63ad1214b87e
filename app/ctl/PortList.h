#pragma once
// What `pagerctl ports` shows: the serial ports as the cable library lists
// them (nothing is opened), as a table of text.

#include "link/PortList.h"

#include <string>
#include <vector>

namespace pager::ctl {

// One line per port under a heading, columns aligned: COM number, device,
// stable name, adapter and state; a line saying so when there is none.
std::string FormatPortList(const std::vector<PortInfo>& ports);

} // namespace pager::ctl
