#include "link/PortDetect.h"

namespace pager {

PortDetect::Labels PortDetect::Detect(CommPort& port, const PortTable& table,
                                      const std::function<void()>& afterFound)
{
    Labels labels;
    labels.fill(EmptyPortLabel);
    // Probing must not take over a port that an exchange holds.
    if (port.IsOpen()) {
        m_labels = labels;
        return labels;
    }
    const int before = port.Port();
    int count = 0;
    for (int index = 0; index < PortCount; ++index) {
        port.SetPortDevice(index, table[index]);
        if (!port.Open()) {
            port.Close();  // a half-open port is released all the same
            continue;
        }
        port.Close();
        if (count < PortMenuEntries)
            labels[count] = PortName(index);
        m_slots[count++] = index;
        if (afterFound)
            afterFound();
    }
    port.SetPort(before);
    m_labels = labels;
    return labels;
}

PortDetect::Choice PortDetect::Choose(int tag)
{
    if (tag >= 1 && tag <= PortCount)
        m_current = m_slots[tag - 1];
    int checked = (tag >= 1 && tag <= 9) ? tag : PortMenuEntries;
    return {m_current, checked};
}

} // namespace pager
