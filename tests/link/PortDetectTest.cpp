// The I/O Port menu's entries and choice, made from port listings: labels,
// disabled ports with their reasons, the first ten, the slot map, and the
// entry that shows the bound port.

#include "link/PortDetect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pager::PortDetect;
using pager::PortInfo;
using pager::PortState;

// Builds one listing entry. Held ports get a fixed holder and AccessDenied ports a fixed remedy,
// so the expected reason strings below can repeat them word for word.
PortInfo Port(int index, const std::string& device, PortState state = PortState::Free,
              const std::string& description = {}, const std::string& stable = {})
{
    PortInfo p;
    p.index = index;
    p.device = device;
    p.state = state;
    p.description = description;
    p.stable = stable;
    if (state == PortState::Held)
        p.holder = "minicom, pid 4242";
    if (state == PortState::AccessDenied)
        p.remedy = "join the group dialout";
    return p;
}

TEST(PortDetect, EntriesShowNumberDeviceAndAdapterAndWhyAPortCannotBeChosen)
{
    struct Case {
        PortInfo port;
        std::string label;
        bool enabled;
        std::string reason;
    };
    // Index 1 is labelled COM2 and index 0 COM1, so the label is index plus one. A description,
    // when present, follows the device in parentheses.
    const std::vector<Case> cases = {
        {Port(1, "/dev/ttyUSB0", PortState::Free, "FTDI FT232R USB UART"),
         "COM2   /dev/ttyUSB0 (FTDI FT232R USB UART)", true, ""},
        {Port(0, "/dev/ttyS1"), "COM1   /dev/ttyS1", true, ""},
        {Port(2, "/dev/ttyACM0", PortState::AccessDenied), "COM3   /dev/ttyACM0", false,
         "permission denied: join the group dialout"},
        {Port(4, "/dev/ttyUSB1", PortState::Held, "Prolific PL2303"),
         "COM5   /dev/ttyUSB1 (Prolific PL2303)", false, "held by minicom, pid 4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.device);
        PortDetect detect;
        // Each case lists a single port, so entry 0 is that port and entry 1 is already a blank,
        // disabled filler.
        const PortDetect::Entries& entries = detect.Detect({c.port});
        EXPECT_EQ(entries[0].label, c.label);
        EXPECT_EQ(entries[0].enabled, c.enabled);
        EXPECT_EQ(entries[0].reason, c.reason);
        EXPECT_EQ(entries[1].label, "  ");
        EXPECT_FALSE(entries[1].enabled);
    }
}

TEST(PortDetect, AGoneDeviceIsNotListedAndFoundCallbackRunsPerListedPort)
{
    PortDetect detect;
    int found = 0;
    // The NoDevice port gets no entry and no callback, so ttyUSB0 moves up to entry 0 but keeps
    // its COM3 label.
    const auto& entries = detect.Detect(
        {Port(0, "/dev/gone", PortState::NoDevice), Port(2, "/dev/ttyUSB0"), Port(4, "/dev/ttyUSB1")},
        [&] { ++found; });
    EXPECT_EQ(found, 2);
    EXPECT_EQ(entries[0].label, "COM3   /dev/ttyUSB0");
    EXPECT_EQ(entries[1].label, "COM5   /dev/ttyUSB1");
    EXPECT_EQ(entries[2].label, "  ");
}

TEST(PortDetect, ChoosingBindsTheEntrysDeviceAndEmptyEntriesKeepTheirOldSlot)
{
    PortDetect detect;
    // Before any Detect or Choose, the current port is 0 and the binding's device is empty.
    EXPECT_EQ(detect.CurrentPort(), 0) << "COM1 until something is chosen";
    EXPECT_EQ(detect.Binding().device, "");
    detect.Detect({Port(2, "/dev/ttyUSB0"), Port(4, "/dev/ttyUSB1", PortState::Free, "", "/dev/serial/by-id/b")});

    // Choices count entries from 1: choice 2 is the second listed port, index 4, and checkedEntry
    // echoes the number chosen.
    auto choice = detect.Choose(2);
    EXPECT_EQ(choice.portIndex, 4);
    EXPECT_EQ(choice.checkedEntry, 2);
    EXPECT_EQ(detect.Binding().device, "/dev/ttyUSB1");
    EXPECT_EQ(detect.Binding().stable, "/dev/serial/by-id/b");

    // A later listing with one port: the second slot keeps its port.
    detect.Detect({Port(0, "/dev/ttyS4")});
    // SlotMap counts from 0, so [1] is the slot chosen as 2 above, kept even though the new
    // listing has only one port.
    EXPECT_EQ(detect.SlotMap()[1].device, "/dev/ttyUSB1");
    // Slot 7 was never filled by either listing, so it falls back to port index 0 while entry 7 is
    // still marked as checked.
    choice = detect.Choose(7);
    EXPECT_EQ(choice.portIndex, 0) << "a slot never filled holds COM1";
    EXPECT_EQ(choice.checkedEntry, 7);
    // 10 is the highest entry number and is accepted as a choice.
    EXPECT_EQ(detect.Choose(10).checkedEntry, 10);
}

TEST(PortDetect, TwelvePortsListTheFirstTenAndKeepAllInTheSlotMap)
{
    std::vector<PortInfo> ports;
    for (int i = 0; i < 12; ++i)
        ports.push_back(Port(i, "/dev/ttyACM" + std::to_string(i)));
    PortDetect detect;
    const auto& entries = detect.Detect(ports);
    // Only ten entries are listed. Entry 9 is the tenth, COM10, and a two-digit number keeps the
    // same three spaces.
    EXPECT_EQ(entries[9].label, "COM10   /dev/ttyACM9");
    // Ports past the tenth get no entry but stay in the slot map.
    EXPECT_EQ(detect.SlotMap()[11].device, "/dev/ttyACM11") << "found but not offered";
}

TEST(PortDetect, TheMarkedEntryIsTheBoundPortWhereverItIsListed)
{
    PortDetect detect;
    const std::vector<PortInfo> three = {Port(0, "/dev/ttyUSB0"),
                                         Port(1, "/dev/ttyUSB1", PortState::Free, "", "/dev/serial/by-id/one"),
                                         Port(2, "/dev/ttyUSB2")};
    detect.Detect(three);
    // With nothing chosen the bound port is COM1, which is entry 1.
    EXPECT_EQ(detect.BoundEntry(), 1) << "nothing chosen: COM1";
    detect.Choose(2);
    EXPECT_EQ(detect.BoundEntry(), 2);

    // ttyUSB0 unplugged: the adapter of the stable name is now COM1 on
    // another node, and the mark follows it.
    detect.Detect({Port(0, "/dev/ttyUSB4", PortState::Free, "", "/dev/serial/by-id/one"), Port(1, "/dev/ttyUSB2")});
    // The new first port, ttyUSB4, carries the stable name bound by Choose(2), so the mark moves
    // to entry 1 even though the device path changed.
    EXPECT_EQ(detect.BoundEntry(), 1);
    EXPECT_EQ(detect.CurrentPort(), 1) << "the binding itself is not renumbered by a listing";

    // A device without a stable name is matched by its path; once it is not
    // listed, no entry is marked.
    detect.Bind({-1, "/dev/ttyUSB2", ""});
    // With index -1 and no stable name, the binding is matched only by its path, ttyUSB2, the
    // second entry of the current listing.
    EXPECT_EQ(detect.BoundEntry(), 2);
    detect.Detect({Port(0, "/dev/ttyUSB0")});
    // ttyUSB2 is no longer listed, and 0 means no entry is marked.
    EXPECT_EQ(detect.BoundEntry(), 0);
}

} // namespace
