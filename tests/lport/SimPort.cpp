// A parallel port with a pager on it, good enough to run the line driver
// against: the data register holds what the PC drives, the status register
// reads SDATA and SCLK as the wired-AND of the PC's level and the pager's
// pull-down. The pager reacts at once to every register write, so a check
// that does not hold when it is called never will; checks return at once.
#include "SimPort.h"

#include <array>
#include <deque>
#include <vector>

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kPower = 0x01;
constexpr int kReset = 0x02;
constexpr int kSdata = 0x10;
constexpr int kSclk = 0x20;
// Status bits other than the two lines read as 1 so that a driver that
// looks at more than its bit is caught.
constexpr int kStatusOtherBits = 0xCF;

enum class Pager { Off, Hello, Acked, Linked, Listening, Talking };

struct Sim {
    int base = 0x378;
    std::array<unsigned char, 0x10000> regs{};
    int stall = SimAnswersAll;
    Pager pager = Pager::Off;
    bool pullSdata = false;
    bool pullSclk = false;
    int bits = 0;
    int shift = 0;
    int talkByte = 0;
    std::deque<int> toSend;
    std::vector<int> received;
    std::vector<int> edges;
    std::vector<SimCall> calls;
};

Sim sim;

bool stalls(int at)
{
    return sim.stall == at;
}

int dataRegister()
{
    return sim.regs[static_cast<unsigned>(sim.base) & 0xFFFF];
}

int statusRegister()
{
    const int data = dataRegister();
    int status = kStatusOtherBits;
    if ((data & kSdata) && !sim.pullSdata)
        status |= kSdata;
    if ((data & kSclk) && !sim.pullSclk)
        status |= kSclk;
    return status;
}

void enterLinked()
{
    sim.pager = Pager::Linked;
    sim.pullSdata = false;
    sim.pullSclk = true; // busy until the PC asks for the next byte slot
}

void startSlot()
{
    if (stalls(SimNeverFreesSclk))
        return;
    sim.pullSclk = false;
    sim.pullSdata = false;
    sim.bits = 0;
    sim.shift = 0;
    if (!sim.toSend.empty()) {
        sim.talkByte = sim.toSend.front();
        sim.toSend.pop_front();
        sim.pager = Pager::Talking;
    } else {
        sim.pager = Pager::Listening;
    }
}

// Called after every write to the data register with the value before it.
void pagerSees(int before, int after)
{
    const auto rose = [&](int bit) { return !(before & bit) && (after & bit); };
    const auto fell = [&](int bit) { return (before & bit) && !(after & bit); };
    const bool poweredUp = (after & kPower) && !(after & kReset);
    const bool wasUp = (before & kPower) && !(before & kReset);

    if (rose(kSclk))
        sim.edges.push_back((statusRegister() & kSdata) ? 1 : 0);

    if (!poweredUp) {
        sim.pager = Pager::Off;
        sim.pullSdata = sim.pullSclk = false;
        return;
    }
    if (!wasUp) {
        sim.pager = Pager::Hello;
        sim.pullSdata = !stalls(SimNeverPullsSdata);
        sim.pullSclk = false;
        return;
    }

    switch (sim.pager) {
    case Pager::Off:
        break;
    case Pager::Hello:
        if (rose(kSclk) && sim.pullSdata && !stalls(SimNeverFreesSdata)) {
            sim.pullSdata = false;
            sim.pager = Pager::Acked;
        }
        break;
    case Pager::Acked:
        if ((after & kSdata) && (after & kSclk) && !stalls(SimNeverPullsSclk))
            enterLinked();
        break;
    case Pager::Linked:
        // SDATA falling while SCLK is high asks for a byte slot.
        if (fell(kSdata) && (after & kSclk))
            startSlot();
        break;
    case Pager::Listening:
        // Each rising SCLK carries one bit; the eighth ends the byte.
        if (rose(kSclk)) {
            sim.shift = (sim.shift << 1) | ((statusRegister() & kSdata) ? 1 : 0);
            if (++sim.bits == 8) {
                sim.received.push_back(sim.shift);
                enterLinked();
            }
        }
        break;
    case Pager::Talking:
        // The pager puts each bit on SDATA while SCLK is low and holds the
        // last one after the eighth rising edge, while the PC samples it.
        if (sim.bits < 8 && fell(kSclk)) {
            sim.pullSdata = ((sim.talkByte >> (7 - sim.bits)) & 1) == 0;
            ++sim.bits;
        } else if (sim.bits == 8 && fell(kSdata) && (after & kSclk)) {
            startSlot();
        } else if (sim.bits == 8 && fell(kSclk)) {
            enterLinked();
        }
        break;
    }
}

void write(int port, int value)
{
    const unsigned p = static_cast<unsigned>(port) & 0xFFFF;
    if (port == sim.base + 1)
        return; // the status register is read-only
    const int before = sim.regs[p];
    sim.regs[p] = static_cast<unsigned char>(value);
    if (port == sim.base)
        pagerSees(before, value & 0xFF);
}

int read(int port)
{
    if (port == sim.base + 1)
        return statusRegister();
    return sim.regs[static_cast<unsigned>(port) & 0xFFFF];
}

void record(const char* name, std::initializer_list<int> args, int result = 0)
{
    SimCall call{name, static_cast<int>(args.size()), {0, 0, 0}, result};
    int i = 0;
    for (int a : args)
        call.args[i++] = a;
    sim.calls.push_back(call);
}

} // namespace

SIM_EXPORT int InPort(int port)
{
    const int value = read(port);
    record("InPort", {port}, value);
    return value;
}

SIM_EXPORT void OutPort(int port, unsigned char value)
{
    record("OutPort", {port, value});
    write(port, value);
}

SIM_EXPORT void PortOR(int port, unsigned char mask)
{
    record("PortOR", {port, mask});
    write(port, read(port) | mask);
}

#ifndef SIM_WITHOUT_PORTAND
SIM_EXPORT void PortAND(int port, unsigned char mask)
{
    record("PortAND", {port, mask});
    write(port, read(port) & mask);
}
#endif

SIM_EXPORT void Delay(int count)
{
    record("Delay", {count});
}

SIM_EXPORT int CheckHigh(int port, int mask, int count)
{
    const int result = (read(port) & mask) ? 0 : 1;
    record("CheckHigh", {port, mask, count}, result);
    return result;
}

#ifndef SIM_WITHOUT_CHECKLOW
SIM_EXPORT int CheckLow(int port, int mask, int count)
{
    const int result = (read(port) & mask) ? 1 : 0;
    record("CheckLow", {port, mask, count}, result);
    return result;
}
#endif

SIM_EXPORT void sim_reset(int base)
{
    sim = Sim{};
    sim.base = base;
}

SIM_EXPORT void sim_set_stall(int stall)
{
    sim.stall = stall;
}

SIM_EXPORT void sim_queue_byte(int byte)
{
    sim.toSend.push_back(byte & 0xFF);
}

SIM_EXPORT void sim_set_linked(void)
{
    sim.regs[static_cast<unsigned>(sim.base) & 0xFFFF] = 0xFD;
    enterLinked();
}

SIM_EXPORT int sim_calls(void)
{
    return static_cast<int>(sim.calls.size());
}

SIM_EXPORT const SimCall* sim_call_at(int index)
{
    return &sim.calls.at(static_cast<std::size_t>(index));
}

SIM_EXPORT void sim_clear_calls(void)
{
    sim.calls.clear();
    sim.edges.clear();
}

SIM_EXPORT int sim_register(int port)
{
    return sim.regs[static_cast<unsigned>(port) & 0xFFFF];
}

SIM_EXPORT int sim_edge_count(void)
{
    return static_cast<int>(sim.edges.size());
}

SIM_EXPORT int sim_edge_sdata(int index)
{
    return sim.edges.at(static_cast<std::size_t>(index));
}

SIM_EXPORT int sim_received_count(void)
{
    return static_cast<int>(sim.received.size());
}

SIM_EXPORT int sim_received_at(int index)
{
    return sim.received.at(static_cast<std::size_t>(index));
}
