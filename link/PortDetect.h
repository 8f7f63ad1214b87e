#pragma once
// The I/O Port menu without the window: which COM ports open right now, the
// ten entry labels, and what choosing an entry selects.

#include "link/CommPort.h"
#include "link/PortTable.h"

#include <array>
#include <functional>
#include <string>

namespace pager {

inline constexpr int PortMenuEntries = 10;
inline constexpr const char* EmptyPortLabel = "  ";

class PortDetect {
public:
    using Labels = std::array<std::string, PortMenuEntries>;

    struct Choice {
        int portIndex;     // the new current port index
        int checkedEntry;  // 1..10: the entry that carries the check mark
    };

    // Opens and closes every COM number of table in turn. Labels: "COMn" for
    // the first ten found, "  " for the rest (the window disables those). The
    // slot map gets every port found; entries past the count keep their old
    // values. afterFound runs after each port found (the window pumps
    // messages there). The port is aimed back where it was.
    Labels Detect(CommPort& port, const PortTable& table,
                  const std::function<void()>& afterFound = {});

    // tag is the entry's number, 1..10.
    Choice Choose(int tag);

    int CurrentPort() const { return m_current; }
    const std::array<int, PortCount>& SlotMap() const { return m_slots; }
    const Labels& LastLabels() const { return m_labels; }

private:
    std::array<int, PortCount> m_slots{};
    Labels m_labels{"COM1", "COM2", "COM3", "COM4", "COM5",
                    "COM6", "COM7", "COM8", "COM9", "COM10"};
    int m_current = 0;
};

} // namespace pager
