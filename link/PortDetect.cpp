/*
 * Builds the I/O Port menu from a port listing and keeps the port a choice binds. Detect labels up
 * to ten entries and stores each present port's binding in m_slots by listing position. Choose
 * copies a slot into m_binding, and BoundEntry matches the binding against the slots of the last
 * Detect, so both depend on that order of calls.
 */
#include "link/PortDetect.h"

namespace pager {

namespace {

// Whether the listed port slot is the bound port.
bool SamePort(const PortBinding& slot, const PortBinding& bound)
{
    if (bound.device.empty() && bound.stable.empty())
        return slot.index == bound.index;  // nothing chosen yet: the number
    // When both sides have a stable name, only those are compared and the device paths are
    // ignored.
    if (!slot.stable.empty() && !bound.stable.empty())
        return slot.stable == bound.stable;
    // Otherwise resolved paths decide, with the bound stable name preferred over its device path.
    const std::string want = CanonicalPath(bound.stable.empty() ? bound.device : bound.stable);
    return CanonicalPath(slot.device) == want;
}

} // namespace

std::string PortLabel(const PortInfo& info)
{
    std::string label = PortName(info.index) + "   " + info.device;
    if (!info.description.empty())
        label += " (" + info.description + ")";
    return label;
}

const PortDetect::Entries& PortDetect::Detect(const std::vector<PortInfo>& ports,
                                              const std::function<void()>& afterFound)
{
    Entries entries;
    for (Entry& e : entries)
        e.label = EmptyPortLabel;
    int count = 0;
    for (const PortInfo& info : ports) {
        if (info.state == PortState::NoDevice)
            continue;
        if (count < PortMenuEntries) {
            Entry& e = entries[count];
            e.label = PortLabel(info);
            e.enabled = info.state == PortState::Free;
            e.reason = e.enabled ? std::string() : PortStateText(info);
        }
        // Ports past the tenth still get a slot, so a tag above 10 can bind one that no entry
        // shows.
        m_slots[count++] = {info.index, info.device, info.stable};
        if (afterFound)
            afterFound();
    }
    // Capped at ten, so BoundEntry only reports an entry that is shown.
    m_listed = count < PortMenuEntries ? count : PortMenuEntries;
    m_entries = entries;
    return m_entries;
}

PortDetect::Choice PortDetect::Choose(int tag)
{
    if (tag >= 1 && tag <= PortCount)
        m_binding = m_slots[tag - 1];
    // Tags 1 to 9 check their own entry; any other tag, such as 12, puts the check mark on entry
    // 10.
    const int checked = (tag >= 1 && tag <= 9) ? tag : PortMenuEntries;
    return {m_binding.index, checked};
}

int PortDetect::BoundEntry() const
{
    for (int k = 0; k < m_listed; ++k)
        if (SamePort(m_slots[k], m_binding))
            return k + 1;
    return 0;
}

} // namespace pager
