#include "link/win/PortTable.h"

#include "link/SerialPort.h"
#include "win/SystemText.h"

#include <algorithm>
#include <cstdlib>

namespace pager {

namespace win {

namespace {

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "COM7", "\\.\COM7" and "\\.\com7" all name COM7.
std::string Canonical(const std::string& device)
{
    std::string path = SerialPort::OpenPath(device);
    std::transform(path.begin(), path.end(), path.begin(), Upper);
    return path;
}

} // namespace

PortTable MergePortTable(const PortTable& named, const std::vector<std::string>& systemPorts)
{
    PortTable table = named;
    std::vector<std::string> taken;
    for (const std::string& device : named)
        if (!device.empty())
            taken.push_back(Canonical(device));
    for (const std::string& port : systemPorts) {
        const int n = ComNumber(port);
        if (n == 0 || !table[n - 1].empty())
            continue;
        const std::string device = SerialPort::OpenPath("COM" + std::to_string(n));
        if (std::find(taken.begin(), taken.end(), Canonical(device)) != taken.end())
            continue;
        table[n - 1] = device;
    }
    return table;
}

std::vector<std::string> SystemComPorts()
{
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[64];
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const LONG r = ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                       reinterpret_cast<BYTE*>(data), &dataBytes);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        // A value too long for a COM name is none of ours; go on with the rest.
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        std::wstring value(data, dataBytes / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0')
            value.pop_back();
        ports.push_back(Utf8(value));
    }
    ::RegCloseKey(key);
    return ports;
}

} // namespace win

PortScanRoots DefaultScanRoots()
{
    return {};
}

// The roots of a device scan mean nothing here: Windows lists its ports.
PortTable BuildPortTable(const PortScanRoots&)
{
    PortTable named;
    for (int i = 0; i < PortCount; ++i)
        named[i] = NamedPortDevice(i);
    return win::MergePortTable(named, win::SystemComPorts());
}

// Windows names a port by its COM name, with nothing to resolve.
std::string CanonicalPath(const std::string& path)
{
    return path;
}

} // namespace pager
