// The driver when liblport.so is missing, refused or incomplete. Each suite
// runs under its own LD_LIBRARY_PATH (see CMakeLists.txt).
#include "SimControl.h"

#include <pagerlink/LPort.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kBase = 0x378;
constexpr int kStatus = kBase + 1;

struct LineOp {
    const char* name;
    std::function<int()> run;
};

std::vector<LineOp> lineOps()
{
    return {
        {"PowerOn", [] { return LPort::PowerOn(kBase, 1, 1); }},
        {"PowerReset", [] { return LPort::PowerReset(kBase, 1, 1, 1); }},
        {"TxData", [] { return LPort::TxData(kBase, 0x55, 1, 1); }},
        {"TxData2", [] { return LPort::TxData2(kBase, 0x55, 1, 1); }},
        {"TxData3", [] { return LPort::TxData3(kBase, 0x55, 1, 1); }},
        {"RxData", [] { return LPort::RxData(kBase, 1, 1); }},
        {"RxData2", [] { return LPort::RxData2(kBase, 1, 1); }},
        {"RxData3", [] { return LPort::RxData3(kBase, 1, 1); }},
        {"SdataHigh", [] { return LPort::SdataHigh(kStatus, 1); }},
        {"SdataLow", [] { return LPort::SdataLow(kStatus, 1); }},
        {"SclkHigh", [] { return LPort::SclkHigh(kStatus, 1); }},
        {"SclkLow", [] { return LPort::SclkLow(kStatus, 1); }},
    };
}

// Run with no liblport.so anywhere on the search path, from a folder that
// holds one.
TEST(NotLoaded, EveryOperationIsSafeAndTheLineOperationsFail)
{
    EXPECT_EQ(LPort::FreeDLL(), 0);
    for (int attempt = 0; attempt < 2; ++attempt) { // before, then after a failed load
        SCOPED_TRACE(attempt == 0 ? "before LoadDLL" : "after a failed LoadDLL");
        for (const LineOp& op : lineOps())
            EXPECT_EQ(op.run(), -1) << op.name;
        EXPECT_EQ(LPort::InPort(kStatus), 0);
        LPort::OutPort(kBase, 0xFF);
        LPort::PortOR(kBase, 0x01);
        LPort::PortAND(kBase, 0xFE);
        LPort::Delay(1);
        LPort::MBeep(1000, 1);
        EXPECT_FALSE(LPort::LoadDLL());
        EXPECT_EQ(LPort::FreeDLL(), 0);
    }
}

// Run with an empty or relative entry in LD_LIBRARY_PATH, beside the folder
// of a library that would load.
TEST(UnsafeSearchPath, LoadDllRefusesEvenThoughTheLibraryIsThere)
{
    EXPECT_FALSE(LPort::LoadDLL());
    EXPECT_EQ(LPort::FreeDLL(), 0);
    EXPECT_EQ(LPort::SdataHigh(kStatus, 1), -1);
}

// Run with a simulated library that lacks "PortAND" and "CheckLow".
class MissingEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LPort::LoadDLL()) << "a library with entries missing still loads";
        ASSERT_TRUE(sim.attach());
        sim.reset(kBase);
        sim.setLinked();
        sim.clearCalls();
    }

    void TearDown() override
    {
        sim.detach();
        EXPECT_EQ(LPort::FreeDLL(), 1);
    }

    SimControl sim;
};

TEST_F(MissingEntry, OperationsThatNeedAMissingEntryDoNothingAtAll)
{
    for (const LineOp& op : lineOps()) {
        const std::string name = op.name;
        if (name == "SdataHigh" || name == "SclkHigh")
            continue;
        EXPECT_EQ(op.run(), -1) << name;
    }
    LPort::PortAND(kBase, 0x00);
    LPort::MBeep(1000, 0); // would leave the speaker on without PortAND
    EXPECT_EQ(sim.calls(), std::vector<Call>{});
    EXPECT_EQ(sim.reg(kBase), 0xFD);
}

TEST_F(MissingEntry, OperationsWithTheirEntriesPresentStillWork)
{
    EXPECT_EQ(LPort::SclkHigh(kStatus, 1), -1); // the pager holds SCLK low
    EXPECT_EQ(LPort::SdataHigh(kStatus, 1), 0);
    LPort::OutPort(kBase, 0x30);
    LPort::PortOR(kBase, 0x01);
    LPort::Delay(2);
    EXPECT_EQ(LPort::InPort(kBase), 0x31);
    EXPECT_EQ(sim.calls(), (std::vector<Call>{High(kStatus, 0x20, 526), High(kStatus, 0x10, 526), Out(kBase, 0x30),
                                              Or(kBase, 0x01), Wait(1122), In(kBase)}));
}

} // namespace
