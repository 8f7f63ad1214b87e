// COM numbering: PAGERPROG_COM<n> first, then the devices present in the
// order ttyS (with a UART), ttyUSB, ttyACM, each by number.

#include "link/PortTable.h"
#include "support/Env.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace testsupport;

namespace {

class PortTableTest : public ::testing::Test {
protected:
    // Creates an empty file under the scratch directory to stand in for a device node. The test
    // expectations show that only the file name decides whether and where the device is numbered.
    void Device(const std::string& name) { ASSERT_TRUE(WriteFile(clean.Dir() + "/" + name, {})); }
    // Writes `sys/<name>/type` with the given text. In the first test, a ttyS device whose type
    // reads "0" is left unnumbered, while one reading "4" gets a slot.
    void UartType(const std::string& name, const char* type)
    {
        std::filesystem::create_directories(sys + "/" + name);
        ASSERT_TRUE(WriteFile(sys + "/" + name + "/type",
                              std::vector<std::uint8_t>(type, type + std::strlen(type))));
    }
    std::string Dev(const std::string& name) const { return clean.Dir() + "/" + name; }

    CleanPorts clean;
    EnvGuard env;
    // `sys` is built from `clean.Dir()`, so it must stay declared after `clean`, because members
    // are initialised in declaration order.
    std::string sys = clean.Dir() + "/sys";
};

TEST_F(PortTableTest, OverridesFirstThenUartsUsbAndAcmInNumericOrder)
{
    // `ttySX`, `tty5` and the bare `ttyUSB` have no number after a known prefix, so none of them
    // gets a slot.
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS12", "ttySX", "tty5", "ttyUSB"})
        Device(name);
    UartType("ttyS0", "0\n");   // legacy node, nothing behind it
    UartType("ttyS1", "4\n");   // a 16550A
    UartType("ttyS12", "4\n");
    clean.Attach(2, "/somewhere/else");
    clean.Attach(4, Dev("ttyUSB2"));  // not numbered twice
    env.Set("PAGERPROG_COM6", "");    // empty means unset

    // Trace: ttyS0 is dropped (type 0), ttyS1 takes the free COM1, COM2 is the override, ttyS12
    // takes COM3, COM4 is ttyUSB2 by override, then ttyUSB10 takes COM5 and ttyACM0 takes COM6.
    const pager::PortTable t = pager::BuildPortTable({clean.Dir(), sys});
    pager::PortTable expected;
    expected[0] = Dev("ttyS1");
    expected[1] = "/somewhere/else";
    expected[2] = Dev("ttyS12");
    expected[3] = Dev("ttyUSB2");
    expected[4] = Dev("ttyUSB10");
    expected[5] = Dev("ttyACM0");
    EXPECT_EQ(t, expected);
}

TEST_F(PortTableTest, OverrideReachesTheLastNumberAndNamesEveryPort)
{
    // `Attach` takes a COM number, so 31 fills index 30, which is COM31 and the last slot.
    clean.Attach(31, "/dev/pts/77");
    EXPECT_EQ(pager::PortDevice(30), "/dev/pts/77");
    EXPECT_EQ(pager::PortDevice(0), "");
    EXPECT_EQ(pager::PortDevice(31), "") << "no COM32";
    EXPECT_EQ(pager::PortDevice(-1), "");
    EXPECT_EQ(pager::PortName(0), "COM1");
    EXPECT_EQ(pager::PortName(30), "COM31");
    EXPECT_EQ(pager::PortAndDevice(30, "/dev/pts/77"), "COM31 (/dev/pts/77)");
    EXPECT_EQ(pager::PortAndDevice(6, ""), "COM7") << "no device, no brackets";
    EXPECT_EQ(pager::PortAndDevice(-1, "/dev/ttyUSB3"), "/dev/ttyUSB3") << "chosen by its device";
}

// Forty devices compete for 31 slots: ttyACM0 to ttyACM30 fill indexes 0 to 30, and ttyACM31 to
// ttyACM39 get no number.
TEST_F(PortTableTest, MoreDevicesThanNumbersFillAllThirtyOne)
{
    for (int i = 0; i < 40; ++i)
        Device("ttyACM" + std::to_string(i));
    const pager::PortTable t = pager::BuildPortTable({clean.Dir(), sys});
    EXPECT_EQ(t[0], Dev("ttyACM0"));
    EXPECT_EQ(t[30], Dev("ttyACM30"));
}

// One rule for COM names on every system and in every program: pagerctl,
// the paging mode and the Windows port table all read names through it.
TEST(ComNumber, OnlyPlainComNamesWithinTheMenusRange)
{
    // A name maps to its number only when it is "COM" in any letter case, followed by digits with
    // no leading zero, giving a value from 1 to 31. Leading or trailing spaces, signs, device-path
    // prefixes, overflowing digits and the empty string all give 0.
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"COM1", 1},   {"com7", 7},   {"Com12", 12}, {"COM31", 31}, {"COM32", 0},
        {"COM0", 0},   {"COM01", 0},  {"COM001", 0}, {"COM", 0},    {"COM1a", 0},
        {"LPT1", 0},   {" COM1", 0},  {"COM1 ", 0},  {"COM+1", 0},  {"COM-1", 0},
        {"\\\\.\\COM3", 0}, {"COM100", 0}, {"COM99999999999", 0}, {"", 0},
    };
    // Streaming `c.name` labels any failure with the name that caused it.
    for (const auto& c : cases)
        EXPECT_EQ(pager::ComNumber(c.name), c.number) << c.name;
}

} // namespace
