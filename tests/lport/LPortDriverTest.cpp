// The line driver against the simulated port library and pager.
#include "SimControl.h"

#include <pagerlink/LPort.h>

#include "support/Env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

// The data register of the simulated port, which the driver writes to drive SDATA and SCLK.
constexpr int kBase = 0x378;
// The status register, one above the data register. Every line check and every `InPort` sample in
// these tests reads it.
constexpr int kStatus = kBase + 1;
// `kSdata` and `kSclk` are the line masks, used in both registers. In the expected calls, 0xEF
// clears SDATA and 0xDF clears SCLK.
constexpr int kSdata = 0x10;
constexpr int kSclk = 0x20;
// Driver units used throughout, with their library counts.
constexpr int kWait = 5, kWaitCount = 2910;
// `kHalfBitCount` 526 and `kSettleCount` 1122 are the counts the delay table expects for one and
// two driver units.
constexpr int kSettle = 2, kSettleCount = 1122;
constexpr int kResetTime = 3, kResetCount = 1718;
constexpr int kHalfBit = 1, kHalfBitCount = 526;

class LPortDriver : public ::testing::Test {
protected:
    // The library is loaded first. `sim.attach` then confirms the copy in use is the simulation,
    // and `sim.reset` puts the kBase registers in a known state before each test.
    void SetUp() override
    {
        ASSERT_TRUE(LPort::LoadDLL());
        ASSERT_TRUE(sim.attach()) << "the simulated liblport.so was not the one loaded";
        sim.reset(kBase);
    }

    // Runs SetUp in reverse: the control detaches before the driver releases its hold on the
    // library.
    void TearDown() override
    {
        sim.detach();
        LPort::FreeDLL();
    }

    // A pager that has been through the power handshake, with a clean log.
    void linkUp()
    {
        sim.setLinked();
        // Clearing the log makes the expected call lists start at the transfer under test, not at
        // the handshake.
        sim.clearCalls();
    }

    SimControl sim;
};

// These are the handshake checks shared by both power sequences. The driver waits for SDATA low,
// raises SCLK, waits for SDATA high, writes 0xFD and waits for SCLK low. Each check gets
// `kWaitCount`, the count for `kWait`.
std::vector<Call> handshakeCalls()
{
    return {Low(kStatus, kSdata, kWaitCount), Or(kBase, kSclk), High(kStatus, kSdata, kWaitCount),
            Out(kBase, 0xFD), Low(kStatus, kSclk, kWaitCount)};
}

std::vector<Call> powerOnCalls()
{
    // Four calls come before the handshake. A failing check at handshake position k is therefore
    // call 4 + k + 1.
    std::vector<Call> calls{Out(kBase, 0xDC), Wait(526), Or(kBase, 0x01), Wait(kSettleCount)};
    for (const Call& c : handshakeCalls())
        calls.push_back(c);
    return calls;
}

std::vector<Call> powerResetCalls()
{
    // The reset prefix is also four calls long, so the stall cases can cut both expected lists to
    // the same length.
    std::vector<Call> calls{Out(kBase, 0xDF), Wait(kResetCount), And(kBase, 0xFD), Wait(kSettleCount)};
    for (const Call& c : handshakeCalls())
        calls.push_back(c);
    return calls;
}

TEST_F(LPortDriver, DelayConvertsDriverUnitsToLibraryCounts)
{
    struct Case {
        int t;
        int count;
    };
    const Case cases[] = {
        {0, 0}, {1, 526}, {2, 1122}, {10, 5890}, {-1, -596},
        // The product wraps as 32-bit arithmetic does.
        {1000000, -477741824},
    };
    // Each round clears the log, so exactly one `Wait` is expected. Negative units come through as
    // negative counts rather than being refused.
    for (const Case& c : cases) {
        sim.clearCalls();
        LPort::Delay(c.t);
        EXPECT_EQ(sim.calls(), std::vector<Call>{Wait(c.count)}) << "t = " << c.t;
    }
}

TEST_F(LPortDriver, PowerOnRunsTheHandshakeAndLeavesPowerAndBothLinesHigh)
{
    EXPECT_EQ(LPort::PowerOn(kBase, kWait, kSettle), 0);
    EXPECT_EQ(sim.calls(), powerOnCalls());
    // 0xFD is the last value the handshake writes, and nothing after it changes the register.
    EXPECT_EQ(sim.reg(kBase), 0xFD);
}

TEST_F(LPortDriver, PowerResetRunsTheHandshakeAndLeavesPowerAndBothLinesHigh)
{
    sim.setLinked(); // a pager that is already running gets reset
    sim.clearCalls();
    EXPECT_EQ(LPort::PowerReset(kBase, kWait, kResetTime, kSettle), 0);
    EXPECT_EQ(sim.calls(), powerResetCalls());
    EXPECT_EQ(sim.reg(kBase), 0xFD);
}

TEST_F(LPortDriver, PowerUpStopsAtTheFirstCheckThatFails)
{
    struct Case {
        SimStall stall;
        std::size_t callsMade; // up to and including the failing check
        int dataRegister;
    };
    // Traced counts: 5 is the prefix plus the SDATA-low check. 7 adds the SCLK raise and the
    // SDATA-high check. 9 adds the 0xFD write and the SCLK-low check.
    const Case cases[] = {
        {SimNeverPullsSdata, 5, 0xDD}, // power on, SDATA high, SCLK low
        {SimNeverFreesSdata, 7, 0xFD},
        {SimNeverPullsSclk, 9, 0xFD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stall " << c.stall);
        sim.reset(kBase);
        sim.setStall(c.stall);
        EXPECT_EQ(LPort::PowerOn(kBase, kWait, kSettle), -1);
        std::vector<Call> expected = powerOnCalls();
        expected.resize(c.callsMade);
        EXPECT_EQ(sim.calls(), expected);
        // The last call's recorded result must be nonzero, showing the check that failed is the
        // one the driver gave up on.
        EXPECT_NE(sim.results(sim.calls().back().name).back(), 0);
        // Power on leaves 0xDD before the handshake (0xDC | 0x01), and reset does too (0xDF &
        // 0xFD). Raising SCLK makes it 0xFD, so one value serves each stall.
        EXPECT_EQ(sim.reg(kBase), c.dataRegister);

        sim.reset(kBase);
        sim.setStall(c.stall);
        EXPECT_EQ(LPort::PowerReset(kBase, kWait, kResetTime, kSettle), -1);
        expected = powerResetCalls();
        expected.resize(c.callsMade);
        EXPECT_EQ(sim.calls(), expected);
        EXPECT_EQ(sim.reg(kBase), c.dataRegister);
    }
}

TEST_F(LPortDriver, TxDataSendsMostSignificantBitFirstOnRisingClockEdges)
{
    LPort::PowerOn(kBase, kWait, kSettle);
    sim.clearCalls();

    // 0xA5 is 10100101. The sample list shows these bits in order from the most significant down.
    EXPECT_EQ(LPort::TxData(kBase, 0xA5, kWait, kHalfBit), 0);

    EXPECT_EQ(sim.sdataAtRisingSclk(), (std::vector<int>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(sim.received(), std::vector<int>{0xA5});
    // The send starts with SCLK high, SDATA cleared and a wait for the pager to free SCLK. Each
    // bit then takes a half-bit wait, SCLK low, SDATA set or cleared, another half-bit wait and
    // SCLK high. The rising edge is where the bit is taken.
    std::vector<Call> expected{Or(kBase, kSclk), And(kBase, 0xEF), High(kStatus, kSclk, kWaitCount)};
    for (int bit = 7; bit >= 0; --bit) {
        expected.push_back(Wait(kHalfBitCount));
        expected.push_back(And(kBase, 0xDF));
        expected.push_back(((0xA5 >> bit) & 1) ? Or(kBase, kSdata) : And(kBase, 0xEF));
        expected.push_back(Wait(kHalfBitCount));
        expected.push_back(Or(kBase, kSclk));
    }
    expected.push_back(Wait(kHalfBitCount));
    expected.push_back(Or(kBase, kSdata));
    EXPECT_EQ(sim.calls(), expected);
    // The closing wait and SDATA raise leave both lines high.
    EXPECT_EQ(sim.reg(kBase) & (kSdata | kSclk), kSdata | kSclk);
}

TEST_F(LPortDriver, RxDataClocksEightBitsAndSamplesRightAfterEachRisingEdge)
{
    linkUp();
    sim.queueByte(0x5A);

    EXPECT_EQ(LPort::RxData(kBase, kWait, kHalfBit), 0x5A);

    // Unlike the send, SDATA is raised once before the loop. The status register is read right
    // after each rising edge, before the second half-bit wait.
    std::vector<Call> expected{Or(kBase, kSclk), And(kBase, 0xEF), High(kStatus, kSclk, kWaitCount),
                               Or(kBase, kSdata)};
    for (int i = 0; i < 8; ++i) {
        expected.push_back(And(kBase, 0xDF));
        expected.push_back(Wait(kHalfBitCount));
        expected.push_back(Or(kBase, kSclk));
        expected.push_back(In(kStatus));
        expected.push_back(Wait(kHalfBitCount));
    }
    expected.push_back(Wait(kHalfBitCount));
    EXPECT_EQ(sim.calls(), expected);
}

TEST_F(LPortDriver, RxDataReturns255WhenSdataReadsHighAtEverySample)
{
    linkUp(); // nothing queued: the pager leaves SDATA alone
    EXPECT_EQ(LPort::RxData(kBase, kWait, kHalfBit), 255);
    // Exactly one `InPort` runs per bit, so eight samples with SDATA set add up to 255.
    const std::vector<int> samples = sim.results("InPort");
    ASSERT_EQ(samples.size(), 8u);
    for (int s : samples)
        EXPECT_NE(s & kSdata, 0);
}

TEST_F(LPortDriver, BytesGoBothWaysOverOneLink)
{
    ASSERT_EQ(LPort::PowerOn(kBase, kWait, kSettle), 0);
    const int bytes[] = {0x00, 0xFF, 0x01, 0x80, 0x5A};
    for (int b : bytes) {
        EXPECT_EQ(LPort::TxData(kBase, static_cast<unsigned char>(b), kWait, kHalfBit), 0) << b;
        // The reply differs from the sent byte by XOR 0x3C, so a receive that merely echoed the
        // last send would fail.
        sim.queueByte(b ^ 0x3C);
        EXPECT_EQ(LPort::RxData(kBase, kWait, kHalfBit), b ^ 0x3C) << b;
    }
    EXPECT_EQ(sim.received(), (std::vector<int>{0x00, 0xFF, 0x01, 0x80, 0x5A}));
}

using TxFn = int (*)(int, unsigned char, int, int);
using RxFn = int (*)(int, int, int);

// `repeat` is how many `Delay` calls a variant makes at each delay point. `expected` is its return
// value: 0 for a send, or the queued 0xC3 for a receive.
struct Variant {
    const char* name;
    std::function<int()> run;
    int repeat;
    int expected;
};

std::vector<Variant> variants()
{
    // Each function pointer is bound to fixed arguments, so all six variants run through the same
    // `std::function<int()>`.
    const auto tx = [](TxFn f) { return [f] { return f(kBase, 0xA5, kWait, kHalfBit); }; };
    const auto rx = [](RxFn f) { return [f] { return f(kBase, kWait, kHalfBit); }; };
    return {
        {"TxData", tx(&LPort::TxData), 1, 0},   {"TxData2", tx(&LPort::TxData2), 2, 0},
        {"TxData3", tx(&LPort::TxData3), 3, 0}, {"RxData", rx(&LPort::RxData), 1, 0xC3},
        {"RxData2", rx(&LPort::RxData2), 2, 0xC3}, {"RxData3", rx(&LPort::RxData3), 3, 0xC3},
    };
}

TEST_F(LPortDriver, SlowVariantsRepeatEveryHalfBitDelay)
{
    for (const Variant& v : variants()) {
        SCOPED_TRACE(v.name);
        sim.reset(kBase);
        linkUp();
        if (v.expected != 0)
            sim.queueByte(0xC3);
        EXPECT_EQ(v.run(), v.expected);

        // Runs of consecutive Delay calls, one per delay point: each call
        // pays its own reduction, so none may be merged into a longer one.
        std::vector<int> runs;
        bool inRun = false;
        // Any non-Delay call ends a run. Counting run lengths recovers how many `Delay` calls each
        // delay point made.
        for (const Call& c : sim.calls()) {
            if (c.name != "Delay") {
                inRun = false;
                continue;
            }
            EXPECT_EQ(c, Wait(kHalfBitCount));
            if (!inRun)
                runs.push_back(0);
            inRun = true;
            ++runs.back();
        }
        if (v.expected == 0) {
            // A send has two delay points per bit plus one closing point, giving 17 runs, each
            // `repeat` long.
            EXPECT_EQ(runs, std::vector<int>(17, v.repeat));
            EXPECT_EQ(sim.received(), std::vector<int>{0xA5});
        } else {
            // The last bit's closing delay and the final one are adjacent.
            std::vector<int> rxRuns(15, v.repeat);
            // A receive's 16 in-loop points lose their last boundary to the final delay. That
            // gives 15 runs of `repeat` and one of twice that.
            rxRuns.push_back(2 * v.repeat);
            EXPECT_EQ(runs, rxRuns);
        }
    }
}

TEST_F(LPortDriver, ByteTransfersGiveUpWithoutClockingWhenThePagerHoldsSclkLow)
{
    for (const Variant& v : variants()) {
        SCOPED_TRACE(v.name);
        sim.reset(kBase);
        sim.setStall(SimNeverFreesSclk);
        linkUp();
        // Every variant stops after the SCLK-high check fails, before any bit is clocked, and
        // returns -1.
        EXPECT_EQ(v.run(), -1);
        EXPECT_EQ(sim.calls(), (std::vector<Call>{Or(kBase, kSclk), And(kBase, 0xEF),
                                                  High(kStatus, kSclk, kWaitCount)}));
        EXPECT_TRUE(sim.sdataAtRisingSclk().empty());
    }
}

TEST_F(LPortDriver, LineChecksAskTheLibraryForTheirBitAndMapItsAnswer)
{
    struct Case {
        const char* name;
        int (*op)(int, int);
        const char* entry;
        int mask;
        bool wantsHigh;
    };
    const Case cases[] = {
        {"SdataHigh", &LPort::SdataHigh, "CheckHigh", kSdata, true},
        {"SdataLow", &LPort::SdataLow, "CheckLow", kSdata, false},
        {"SclkHigh", &LPort::SclkHigh, "CheckHigh", kSclk, true},
        {"SclkLow", &LPort::SclkLow, "CheckLow", kSclk, false},
    };
    for (const Case& c : cases) {
        // The level written to the data register is expected to show in the status bits the checks
        // read: 0x00 drives both lines low, and `kSdata | kSclk` drives both high.
        for (int level : {0x00, kSdata | kSclk}) {
            SCOPED_TRACE(testing::Message() << c.name << " with lines at " << level);
            LPort::OutPort(kBase, static_cast<unsigned char>(level));
            sim.clearCalls();
            // Example: `SdataHigh` with both lines high succeeds and returns 0; with both low it
            // times out and returns -1. The library entry and mask are the same in both cases.
            const bool reached = (level != 0) == c.wantsHigh;
            EXPECT_EQ(c.op(kStatus, kWait), reached ? 0 : -1);
            EXPECT_EQ(sim.calls(), (std::vector<Call>{{c.entry, {kStatus, c.mask, kWaitCount}}}));
        }
    }
}

TEST_F(LPortDriver, MBeepProgramsTimerTwoAndSwitchesTheSpeakerOnAndOff)
{
    struct Case {
        int frequency;
        int count;
        int low;
        int high;
    };
    // After 0xB6 goes to 0x43, the divisor is written low byte then high byte to 0x42. Since 18, 0
    // and -5 give the same bytes as 19, any frequency below 19 is raised to it.
    const Case cases[] = {
        {1000, 2, 0xA9, 0x04}, // divisor 1193
        {0, 0, 0x4E, 0xF5},    // raised to 19 Hz: divisor 62798
        {-5, 0, 0x4E, 0xF5},
        {18, 1, 0x4E, 0xF5},
        {19, 0, 0x4E, 0xF5},
        {440, 0, 0x97, 0x0A}, // divisor 2711
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MBeep(" << c.frequency << ", " << c.count << ")");
        // Starting from 0x30, switching on (| 0x03) and then off (& 0xFC) should return the
        // register to 0x30.
        LPort::OutPort(0x61, 0x30); // bits the speaker switch must keep
        sim.clearCalls();
        const auto start = std::chrono::steady_clock::now();
        LPort::MBeep(c.frequency, c.count);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(sim.calls(), (std::vector<Call>{Out(0x43, 0xB6), Out(0x42, c.low), Out(0x42, c.high),
                                                  Or(0x61, 0x03), And(0x61, 0xFC)}));
        EXPECT_EQ(sim.reg(0x61), 0x30);
        // The tone lasts at least count x 50 ms.
        EXPECT_GE(took, std::chrono::milliseconds(50 * c.count));
    }
}

TEST_F(LPortDriver, PortOperationsPassTheirArgumentsThrough)
{
    // 0x81 | 0x42 is 0xC3, and 0xC3 & 0x0F is 0x03. Reading back 0x03 shows the simulation keeps
    // register state between calls.
    LPort::OutPort(0x3BC, 0x81);
    LPort::PortOR(0x3BC, 0x42);
    LPort::PortAND(0x3BC, 0x0F);
    EXPECT_EQ(LPort::InPort(0x3BC), 0x03);
    EXPECT_EQ(sim.calls(), (std::vector<Call>{Out(0x3BC, 0x81), Or(0x3BC, 0x42), And(0x3BC, 0x0F), In(0x3BC)}));
}

TEST_F(LPortDriver, AfterFreeDllNothingReachesTheLibraryUntilItIsLoadedAgain)
{
    // The simulation stays in memory: the test holds its own reference.
    EXPECT_EQ(LPort::FreeDLL(), 1);
    // The first call releases the library and returns 1. With nothing loaded, the second returns
    // 0.
    EXPECT_EQ(LPort::FreeDLL(), 0);

    // While unloaded, int-returning entries give -1, `InPort` gives 0, and void entries do
    // nothing. None of them reaches the simulation.
    EXPECT_EQ(LPort::PowerOn(kBase, kWait, kSettle), -1);
    EXPECT_EQ(LPort::TxData(kBase, 0x55, kWait, kHalfBit), -1);
    EXPECT_EQ(LPort::RxData(kBase, kWait, kHalfBit), -1);
    EXPECT_EQ(LPort::SclkLow(kStatus, kWait), -1);
    EXPECT_EQ(LPort::InPort(kStatus), 0);
    LPort::OutPort(kBase, 0x55);
    LPort::MBeep(1000, 0);
    LPort::Delay(1);
    EXPECT_TRUE(sim.calls().empty());

    // After reloading, the full power-on sequence runs again, so the unloaded period left no
    // lasting effect.
    ASSERT_TRUE(LPort::LoadDLL());
    EXPECT_EQ(LPort::PowerOn(kBase, kWait, kSettle), 0);
    EXPECT_EQ(sim.calls(), powerOnCalls());
}

TEST_F(LPortDriver, LoadDllRefusesASearchPathThatReachesTheCurrentFolder)
{
    // The test run must set LD_LIBRARY_PATH. Its value is the safe baseline that every unsafe form
    // below is built around.
    const char* path = std::getenv("LD_LIBRARY_PATH");
    ASSERT_NE(path, nullptr);
    const std::string safe = path;
    ASSERT_EQ(LPort::FreeDLL(), 1);
    {
        testsupport::EnvGuard env;
        // Each unsafe value has an empty entry (leading, trailing or doubled colon) or the
        // relative entry "lib". Either one resolves against the current folder.
        for (const std::string& unsafe : {":" + safe, safe + ":", safe + "::/usr/lib", "lib:" + safe}) {
            SCOPED_TRACE(unsafe);
            env.Set("LD_LIBRARY_PATH", unsafe);
            EXPECT_FALSE(LPort::LoadDLL());
            // A refused load leaves nothing loaded, so `FreeDLL` has nothing to release and
            // returns 0.
            EXPECT_EQ(LPort::FreeDLL(), 0);
        }
    }
    // Once `EnvGuard` leaves scope, the original value is back. The final load then succeeds, and
    // TearDown's `FreeDLL` has a library to release.
    const char* restored = std::getenv("LD_LIBRARY_PATH");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored, safe);
    EXPECT_TRUE(LPort::LoadDLL());
}

} // namespace
