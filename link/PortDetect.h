#pragma once
// The I/O Port menu without the window: the ten entries made from a port
// listing (ListPorts), and the port that choosing one binds. Nothing here
// opens a port: detection is the listing, which only looks.

#include "link/PortList.h"
#include "link/PortTable.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pager {

inline constexpr int PortMenuEntries = 10;
inline constexpr const char* EmptyPortLabel = "  ";

// "COM2   /dev/ttyUSB0 (FTDI FT232R USB UART)"; a port without a
// description ends at its device.
std::string PortLabel(const PortInfo& info);

class PortDetect {
public:
    struct Entry {
        std::string label;   // PortLabel, or "  " for an entry with no port
        bool enabled = false;
        std::string reason;  // why a listed port cannot be chosen, "" when it can
    };
    using Entries = std::array<Entry, PortMenuEntries>;

    struct Choice {
        int portIndex;     // the COM number now chosen (0 = COM1)
        int checkedEntry;  // 1..10: the entry that carries the check mark
    };

    // The first ten ports of the listing, in its (COM) order; a port that
    // exists but cannot be opened is listed, disabled, with its reason.
    // afterFound runs after each listed port (the window pumps messages
    // there). Slots of entries past the count keep their old ports.
    const Entries& Detect(const std::vector<PortInfo>& ports,
                          const std::function<void()>& afterFound = {});

    // tag is the entry's number, 1..10: binds the port of that entry.
    Choice Choose(int tag);

    // Binds a port chosen otherwise (typed path, remembered from an earlier
    // run).
    void Bind(const PortBinding& binding) { m_binding = binding; }
    const PortBinding& Binding() const { return m_binding; }

    // The entry (1..10) that shows the bound port after the last detection,
    // 0 when no entry does.
    int BoundEntry() const;

    int CurrentPort() const { return m_binding.index; }
    const std::array<PortBinding, PortCount>& SlotMap() const { return m_slots; }
    const Entries& LastEntries() const { return m_entries; }

private:
    std::array<PortBinding, PortCount> m_slots{};
    Entries m_entries{};
    int m_listed = 0;
    PortBinding m_binding;
};

} // namespace pager
