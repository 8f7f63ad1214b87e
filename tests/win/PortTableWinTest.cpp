// COM numbers on Windows: the names the registry lists, and the variables
// that name a port for a number.

#include "link/PortTable.h"
#include "link/SerialPort.h"
#include "link/win/PortTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pager::PortTable;

TEST(OpenPath, ComNamesGetTheDevicePrefixOtherPathsStay)
{
    const struct {
        const char* device;
        const char* path;
    } cases[] = {
        {"COM3", "\\\\.\\COM3"},
        {"COM12", "\\\\.\\COM12"},
        {"\\\\.\\COM12", "\\\\.\\COM12"},
        {"\\\\?\\USB#VID_0403", "\\\\?\\USB#VID_0403"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pager::SerialPort::OpenPath(c.device), c.path) << c.device;
}

// Fills a table from 1-based COM numbers, so COM1 lands in slot 0 and COM3 in slot 2.
PortTable Named(std::initializer_list<std::pair<int, const char*>> entries)
{
    PortTable t;
    for (const auto& [com, device] : entries)
        t[com - 1] = device;
    return t;
}

// Each case merges the table the variables name with the registry's port names; the expected
// tables show that a variable keeps its number, that names compare without regard to case, and
// that only COM1 to COM31 are placed.
TEST(MergePortTable, SystemPortsKeepTheirNumbersVariablesWin)
{
    const struct {
        const char* what;
        PortTable named;
        std::vector<std::string> system;
        PortTable expected;
    } cases[] = {
        {"a port keeps its own number, gaps stay empty",
         {}, {"COM3", "COM1"},
         Named({{1, "\\\\.\\COM1"}, {3, "\\\\.\\COM3"}})},
        {"names that are no COM port, or beyond COM31, are left out",
         {}, {"LPT1", "COM32", "COM0", "COM4"},
         Named({{4, "\\\\.\\COM4"}})},
        {"a variable takes its number from the system's port",
         Named({{3, "COM12"}}), {"COM3"},
         Named({{3, "COM12"}})},
        {"a port a variable names is not listed a second time",
         Named({{1, "\\\\.\\com5"}}), {"COM5", "COM2"},
         Named({{1, "\\\\.\\com5"}, {2, "\\\\.\\COM2"}})},
        {"the same port listed twice fills one number",
         {}, {"COM2", "com2"},
         Named({{2, "\\\\.\\COM2"}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pager::win::MergePortTable(c.named, c.system), c.expected) << c.what;
}

// The port index is zero-based, so 2 names COM3, and an empty device drops the part in
// parentheses.
TEST(PortNames, MessagesNameThePortAndWhatOpens)
{
    EXPECT_EQ(pager::PortAndDevice(2, "\\\\.\\COM3"), "COM3 (\\\\.\\COM3)");
    EXPECT_EQ(pager::PortAndDevice(2, ""), "COM3");
}

} // namespace
