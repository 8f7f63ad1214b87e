/*
 * Drives a pager's two-wire serial line, its power and reset lines and the PC speaker by calling
 * seven entries of a port I/O library. LoadDLL resolves those entries into the single file-wide
 * Library record, and FreeDLL clears it. Each public operation first checks, through a bitmask of
 * the entries it will call, that all of them are present; if not, it returns -1, 0 or nothing
 * without touching a port. Power-up and reset write the data register, wait, then run the shared
 * handshake. A byte transfer first requests a slot, then clocks eight bits with the most
 * significant first, and all driver times pass through libraryCount.
 */
#include "pagerlink/LPort.h"

#include "PortLibrary.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using InPortFn = int (*)(int);
using OutPortFn = void (*)(int, unsigned char);
using MaskFn = void (*)(int, unsigned char);
using DelayFn = void (*)(int);
using CheckFn = int (*)(int, int, int);

// One bit per library entry, so that each operation can ask for exactly the
// entries it is going to call before it touches the port.
enum Entry : unsigned {
    kIn = 1u << 0,
    kOut = 1u << 1,
    kOr = 1u << 2,
    kAnd = 1u << 3,
    kDelay = 1u << 4,
    kHigh = 1u << 5,
    kLow = 1u << 6,
};

struct Library {
    void* handle = nullptr;
    InPortFn inPort = nullptr;
    OutPortFn outPort = nullptr;
    MaskFn portOr = nullptr;
    MaskFn portAnd = nullptr;
    DelayFn delay = nullptr;
    CheckFn checkHigh = nullptr;
    CheckFn checkLow = nullptr;

    // Builds the set of entries that are actually resolved and requires every bit of needed to be
    // in it. With needed == kTx, a null portAnd alone makes the result false.
    bool has(unsigned needed) const
    {
        unsigned present = 0;
        present |= inPort ? kIn : 0u;
        present |= outPort ? kOut : 0u;
        present |= portOr ? kOr : 0u;
        present |= portAnd ? kAnd : 0u;
        present |= delay ? kDelay : 0u;
        present |= checkHigh ? kHigh : 0u;
        present |= checkLow ? kLow : 0u;
        return (present & needed) == needed;
    }
};

// This is the only state. LoadDLL fills it, FreeDLL resets it to all null, and every operation
// reads it without any guard.
Library lib;

constexpr unsigned char kPower = 0x01;
constexpr unsigned char kSdata = 0x10;
constexpr unsigned char kSclk = 0x20;
// Whole-register values; bits 2, 3, 6 and 7 are always written as 1.
constexpr unsigned char kPowerOffSdataHigh = 0xDC;
constexpr unsigned char kResetAssertedSdataHigh = 0xDF;
constexpr unsigned char kPowerOnLinesHigh = 0xFD;
// Used as an AND mask, this value clears only bit 1, the reset line. After PowerReset's 0xDF
// write, 0xDF & 0xFD leaves 0xDD, so power and SDATA stay high.
constexpr unsigned char kReleaseReset = 0xFD;

// Each mask lists exactly the entries its routine calls, including delay through delayUnits.
// PowerReset adds kAnd to release reset.
constexpr unsigned kHandshake = kOut | kOr | kDelay | kHigh | kLow;
constexpr unsigned kTx = kOr | kAnd | kDelay | kHigh;
constexpr unsigned kRx = kIn | kOr | kAnd | kDelay | kHigh;
constexpr unsigned kBeep = kOut | kOr | kAnd;

// Driver units to library units. The product wraps as a 32-bit signed
// multiplication would, so very long times come out the same as with the
// drivers this one replaces; done in unsigned arithmetic to stay defined.
int libraryCount(int t)
{
    // For t = 1 this gives 2384 / 4 = 596, less 70, so 526 library units. t = 0 gives 0, and a
    // negative t stays negative because 70 is subtracted only above 70.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(t) * 2384u);
    std::int32_t count = product / 4;
    if (count > 70)
        count -= 70;
    return count;
}

void delayUnits(int t, int repeat = 1)
{
    for (int i = 0; i < repeat; ++i)
        lib.delay(libraryCount(t));
}

int check(CheckFn fn, int port, int mask, int wait)
{
    // Any nonzero library result becomes -1, so callers only ever see 0 or -1.
    return fn(port, mask, libraryCount(wait)) == 0 ? 0 : -1;
}

// The handshake after power-up or reset: the pager pulls SDATA low, lets it
// go once SCLK is high, then pulls SCLK low when both lines are high.
int handshake(int base, int wait)
{
    // Lines are read back from the status register, one address above the data register being
    // written.
    const int status = base + 1;
    if (check(lib.checkLow, status, kSdata, wait) != 0)
        return -1;
    lib.portOr(base, kSclk);
    if (check(lib.checkHigh, status, kSdata, wait) != 0)
        return -1;
    // Writes the whole register rather than OR-ing into it, so SDATA and SCLK both end up high
    // with power kept on before the final wait for SCLK to go low.
    lib.outPort(base, kPowerOnLinesHigh);
    if (check(lib.checkLow, status, kSclk, wait) != 0)
        return -1;
    return 0;
}

// SCLK high with SDATA falling asks the pager for a byte slot; it answers by
// letting SCLK go high.
int requestSlot(int base, int wait)
{
    lib.portOr(base, kSclk);
    lib.portAnd(base, static_cast<unsigned char>(~kSdata));
    // Returns -1 if SCLK has not read high in the status register within wait units.
    return check(lib.checkHigh, base + 1, kSclk, wait);
}

int transmit(int base, unsigned char data, int wait, int halfBit, int repeat)
{
    if (!lib.has(kTx))
        return -1;
    if (requestSlot(base, wait) != 0)
        return -1;
    // Each bit takes 2 × halfBit × repeat units: SCLK drops, SDATA takes the bit, then SCLK rises.
    // For data 0xA5, SDATA goes 1,0,1,0,0,1,0,1.
    for (int bit = 7; bit >= 0; --bit) {
        delayUnits(halfBit, repeat);
        lib.portAnd(base, static_cast<unsigned char>(~kSclk));
        if ((data >> bit) & 1)
            lib.portOr(base, kSdata);
        else
            lib.portAnd(base, static_cast<unsigned char>(~kSdata));
        delayUnits(halfBit, repeat);
        lib.portOr(base, kSclk);
    }
    delayUnits(halfBit, repeat);
    // Leaves SDATA high after the last bit, so the next requestSlot can pull it low again.
    lib.portOr(base, kSdata);
    return 0;
}

int receive(int base, int wait, int halfBit, int repeat)
{
    if (!lib.has(kRx))
        return -1;
    if (requestSlot(base, wait) != 0)
        return -1;
    lib.portOr(base, kSdata);
    int value = 0;
    for (int i = 0; i < 8; ++i) {
        value <<= 1;
        lib.portAnd(base, static_cast<unsigned char>(~kSclk));
        delayUnits(halfBit, repeat);
        lib.portOr(base, kSclk);
        // The bit is sampled just after SCLK rises. The result stays within 0..255, so it cannot
        // be confused with -1.
        if (lib.inPort(base + 1) & kSdata)
            value |= 1;
        delayUnits(halfBit, repeat);
    }
    delayUnits(halfBit, repeat);
    return value;
}

int lineCheck(unsigned entry, int port, int mask, int wait)
{
    if (!lib.has(entry))
        return -1;
    // Selects checkHigh only for kHigh. The four line methods pass kHigh or kLow alone, so has()
    // tests just the entry that is called.
    return check(entry == kHigh ? lib.checkHigh : lib.checkLow, port, mask, wait);
}

template <typename Fn>
Fn entry(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(portlibrary::Entry(handle, name));
}

} // namespace

bool LPort::LoadDLL()
{
    // A second call keeps the loaded library and its entries as they are.
    if (lib.handle)
        return true;
    void* handle = portlibrary::Open();
    if (!handle)
        return false;
    lib.handle = handle;
    // A missing entry stays null. Loading still succeeds, and only the operations that need that
    // entry refuse to run.
    lib.inPort = entry<InPortFn>(handle, "InPort");
    lib.outPort = entry<OutPortFn>(handle, "OutPort");
    lib.portOr = entry<MaskFn>(handle, "PortOR");
    lib.portAnd = entry<MaskFn>(handle, "PortAND");
    lib.delay = entry<DelayFn>(handle, "Delay");
    lib.checkHigh = entry<CheckFn>(handle, "CheckHigh");
    lib.checkLow = entry<CheckFn>(handle, "CheckLow");
    return true;
}

int LPort::FreeDLL()
{
    if (!lib.handle)
        return 0;
    void* handle = lib.handle;
    // The record is cleared before Close, so the entries are forgotten even when the release
    // fails.
    lib = Library{};
    return portlibrary::Close(handle) ? 1 : 0;
}

int LPort::PowerOn(int base, int wait, int settle)
{
    if (!lib.has(kHandshake))
        return -1;
    lib.outPort(base, kPowerOffSdataHigh);
    // Pauses one unit (526 library units) between writing the register and switching power on.
    delayUnits(1);
    lib.portOr(base, kPower);
    delayUnits(settle);
    return handshake(base, wait);
}

int LPort::PowerReset(int base, int wait, int resetTime, int settle)
{
    if (!lib.has(kHandshake | kAnd))
        return -1;
    lib.outPort(base, kResetAssertedSdataHigh);
    delayUnits(resetTime);
    lib.portAnd(base, kReleaseReset);
    delayUnits(settle);
    return handshake(base, wait);
}

int LPort::TxData(int base, unsigned char data, int wait, int halfBit)
{
    return transmit(base, data, wait, halfBit, 1);
}

int LPort::TxData2(int base, unsigned char data, int wait, int halfBit)
{
    return transmit(base, data, wait, halfBit, 2);
}

int LPort::TxData3(int base, unsigned char data, int wait, int halfBit)
{
    return transmit(base, data, wait, halfBit, 3);
}

int LPort::RxData(int base, int wait, int halfBit)
{
    return receive(base, wait, halfBit, 1);
}

int LPort::RxData2(int base, int wait, int halfBit)
{
    return receive(base, wait, halfBit, 2);
}

int LPort::RxData3(int base, int wait, int halfBit)
{
    return receive(base, wait, halfBit, 3);
}

int LPort::SdataHigh(int port, int wait)
{
    return lineCheck(kHigh, port, kSdata, wait);
}

int LPort::SdataLow(int port, int wait)
{
    return lineCheck(kLow, port, kSdata, wait);
}

int LPort::SclkHigh(int port, int wait)
{
    return lineCheck(kHigh, port, kSclk, wait);
}

int LPort::SclkLow(int port, int wait)
{
    return lineCheck(kLow, port, kSclk, wait);
}

void LPort::MBeep(int frequency, int count)
{
    if (!lib.has(kBeep))
        return;
    // Timer channel 2 cannot divide its 1.19318 MHz clock by more than
    // 65535, which is a little above 18 Hz.
    if (frequency < 19)
        frequency = 19;
    // For 1000 Hz the divisor is 1193, sent as low byte 0xA9 and then high byte 0x04. At the 19 Hz
    // floor it is 62798, which still fits in 16 bits.
    const int divisor = 1193180 / frequency;
    lib.outPort(0x43, 0xB6);
    lib.outPort(0x42, static_cast<unsigned char>(divisor & 0xFF));
    lib.outPort(0x42, static_cast<unsigned char>((divisor >> 8) & 0xFF));
    lib.portOr(0x61, 0x03);
    for (; count > 0; --count)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Clears only the two low bits set above and leaves the rest of the register unchanged.
    lib.portAnd(0x61, 0xFC);
}

int LPort::InPort(int port)
{
    // Returns 0, not -1, when the entry is missing.
    return lib.has(kIn) ? lib.inPort(port) : 0;
}

void LPort::OutPort(int port, unsigned char value)
{
    if (lib.has(kOut))
        lib.outPort(port, value);
}

void LPort::PortOR(int port, unsigned char mask)
{
    if (lib.has(kOr))
        lib.portOr(port, mask);
}

void LPort::PortAND(int port, unsigned char mask)
{
    if (lib.has(kAnd))
        lib.portAnd(port, mask);
}

void LPort::Delay(int t)
{
    if (lib.has(kDelay))
        delayUnits(t);
}
