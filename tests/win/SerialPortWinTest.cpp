// The Win32 port on a real COM1: scripts/test-windows.sh maps COM1 to the
// simulated pager started with --no-pace and an image holding every byte
// value ((i * 37 + 11) mod 256), and runs this program; it is not one of
// the build's ctest tests, which run with no pager behind COM1.

#include "link/Protocol.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

// Without the printer API, whose SetPort macro would rename the port's.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

using pager::PortFault;
using pager::SerialPort;

constexpr int kImageSize = 502;

std::vector<std::uint8_t> CraftedImage()
{
    std::vector<std::uint8_t> v(kImageSize);
    for (int i = 0; i < kImageSize; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 11);
    // The bytes every pager's settings hold, as scripts/test-windows.sh
    // gives the simulator, so that the window takes the same image too.
    v[36] = 0;
    v[50] = 0;
    v[52] = 9;
    v[55] = 1;
    v[56] = 1;
    return v;
}

TEST(SerialPortWin, ReadsTheWholeImageThroughCom1ByteForByte)
{
    SerialPort port(0);
    ASSERT_TRUE(port.Open()) << port.LastError().reason;
    EXPECT_EQ(port.DeviceName(), "\\\\.\\COM1");
    std::vector<std::uint8_t> answer(kImageSize);
    // Nothing waits yet: a block read takes nothing and says so.
    EXPECT_EQ(port.Read(answer.data(), kImageSize), -1);

    const pager::Header request = pager::ReadHeader(kImageSize);
    ASSERT_EQ(port.Write(request.data(), static_cast<int>(request.size())),
              static_cast<int>(request.size()));
    ASSERT_TRUE(port.WaitForInput(kImageSize, 5000));
    ASSERT_EQ(port.Read(answer.data(), kImageSize), kImageSize);
    EXPECT_EQ(answer, CraftedImage());
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortWin, WaitingOnASilentLineEndsByItsDeadline)
{
    SerialPort port(0);
    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(port.WaitForInput(1, 200));
    std::uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), -1);
}

TEST(SerialPortWin, LineSettingsOutsideWhatWindowsTakesAreRefused)
{
    const struct {
        const char* what;
        std::uint32_t baud;
        std::uint8_t parity, byteSize, stopBits;
        bool taken;
    } cases[] = {
        {"the pager's line", 9600, 0, 8, 0, true},
        {"even parity, seven bits, two stop bits", 4800, 2, 7, 2, true},
        {"no rate", 0, 0, 8, 0, false},
        {"nine data bits", 9600, 0, 9, 0, false},
        {"four data bits", 9600, 0, 4, 0, false},
        {"parity code past space", 9600, 5, 8, 0, false},
        {"stop-bit code past two", 9600, 0, 8, 3, false},
    };
    SerialPort port(0);
    port.SetDiagnostics(false);
    ASSERT_TRUE(port.Open());
    for (const auto& c : cases) {
        EXPECT_EQ(port.Reconfigure(c.baud, c.parity, c.byteSize, c.stopBits), c.taken) << c.what;
        if (!c.taken) {
            EXPECT_EQ(port.LastErrno(), ERROR_INVALID_PARAMETER) << c.what;
        }
        // The values are kept either way.
        EXPECT_EQ(port.ByteSize(), c.byteSize) << c.what;
    }
}

TEST(SerialPortWin, PortsThatCannotBeUsedFailWithTheirReason)
{
    SerialPort missing(8);  // COM9: nothing behind it
    missing.SetDiagnostics(false);
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(missing.LastError().fault, PortFault::NoDevice);
    EXPECT_EQ(missing.Where(), "COM9");

    SerialPort open(0);
    open.SetDiagnostics(false);
    ASSERT_TRUE(open.Open());
    // A second Open of the same object would leak its handle.
    EXPECT_FALSE(open.Open());
    EXPECT_EQ(open.LastError().fault, PortFault::Held);
    // An open port keeps its aim.
    EXPECT_FALSE(open.SetPort(3));
    EXPECT_EQ(open.Port(), 0);
    open.Close();

    const std::uint8_t byte = 0x55;
    EXPECT_EQ(open.Write(&byte, 1), 0);
    EXPECT_EQ(open.Write(&byte, 0), 1);
    EXPECT_FALSE(open.WaitForInput(1, 10));
}

} // namespace
