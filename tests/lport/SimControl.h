// Test-side view of the simulated port library: finds the copy that the
// driver loaded and turns its call log into comparable values.
#pragma once

#include "SimPort.h"

#include <dlfcn.h>

#include <ostream>
#include <string>
#include <vector>

// One driver call as the simulated library logged it; the defaulted comparison checks the name and
// every argument, so whole call vectors can be compared in one expectation, while the call's
// result is not kept here and never takes part.
struct Call {
    std::string name;
    std::vector<int> args;
    bool operator==(const Call&) const = default;
};

// Lets gtest print calls in failure messages, arguments in hex: Out(0x378, 0x30) prints as
// "OutPort(0x378, 0x30)"; std::dec restores the stream after each argument.
inline void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.name << '(';
    for (std::size_t i = 0; i < c.args.size(); ++i)
        *os << (i ? ", " : "") << "0x" << std::hex << c.args[i] << std::dec;
    *os << ')';
}

// These builders use the same names the simulated library records, so an expected list such as
// {Out(kBase, 0x30), Wait(1122)} compares equal to the log.
inline Call In(int port) { return {"InPort", {port}}; }
inline Call Out(int port, int value) { return {"OutPort", {port, value}}; }
inline Call Or(int port, int mask) { return {"PortOR", {port, mask}}; }
inline Call And(int port, int mask) { return {"PortAND", {port, mask}}; }
inline Call Wait(int count) { return {"Delay", {count}}; }
inline Call High(int port, int mask, int count) { return {"CheckHigh", {port, mask, count}}; }
inline Call Low(int port, int mask, int count) { return {"CheckLow", {port, mask, count}}; }

// Not copyable because it owns a dlopen handle; the destructor detaches.
class SimControl {
public:
    SimControl() = default;
    SimControl(const SimControl&) = delete;
    SimControl& operator=(const SimControl&) = delete;
    ~SimControl() { detach(); }

    // Only succeeds while the driver holds the library: RTLD_NOLOAD never
    // loads a second copy.
    bool attach()
    {
        // The handle raises the library's reference count, so detach before the driver frees the
        // library, or the library stays mapped after FreeDLL.
        handle_ = dlopen("liblport.so", RTLD_NOW | RTLD_NOLOAD);
        if (!handle_)
            return false;
        reset = fn<SimResetFn>("sim_reset");
        setStall = fn<SimSetStallFn>("sim_set_stall");
        queueByte = fn<SimQueueByteFn>("sim_queue_byte");
        setLinked = fn<SimSetLinkedFn>("sim_set_linked");
        callCount_ = fn<SimCallCountFn>("sim_calls");
        callAt_ = fn<SimCallAtFn>("sim_call_at");
        clearCalls = fn<SimClearCallsFn>("sim_clear_calls");
        reg = fn<SimRegisterFn>("sim_register");
        edgeCount_ = fn<SimCountFn>("sim_edge_count");
        edgeAt_ = fn<SimAtFn>("sim_edge_sdata");
        receivedCount_ = fn<SimCountFn>("sim_received_count");
        receivedAt_ = fn<SimAtFn>("sim_received_at");
        // A false result still leaves handle_ set; detach (or the destructor) closes it.
        return reset && setStall && queueByte && setLinked && callCount_ && callAt_ && clearCalls && reg
            && edgeCount_ && edgeAt_ && receivedCount_ && receivedAt_;
    }

    void detach()
    {
        if (handle_)
            dlclose(handle_);
        handle_ = nullptr;
    }

    // Copies the log in call order, keeping only the first argCount arguments of each call.
    std::vector<Call> calls() const
    {
        std::vector<Call> out;
        for (int i = 0; i < callCount_(); ++i) {
            const SimCall* c = callAt_(i);
            out.push_back({c->name, std::vector<int>(c->args, c->args + c->argCount)});
        }
        return out;
    }

    // Results of the calls with this name only, in call order: two CheckHigh calls that returned 1
    // then 0 give {1, 0}.
    std::vector<int> results(const std::string& name) const
    {
        std::vector<int> out;
        for (int i = 0; i < callCount_(); ++i)
            if (name == callAt_(i)->name)
                out.push_back(callAt_(i)->result);
        return out;
    }

    std::vector<int> sdataAtRisingSclk() const { return collect(edgeCount_, edgeAt_); }
    std::vector<int> received() const { return collect(receivedCount_, receivedAt_); }

    SimResetFn reset = nullptr;
    SimSetStallFn setStall = nullptr;
    SimQueueByteFn queueByte = nullptr;
    SimSetLinkedFn setLinked = nullptr;
    SimClearCallsFn clearCalls = nullptr;
    SimRegisterFn reg = nullptr;

private:
    template <typename Fn>
    Fn fn(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(handle_, name));
    }

    // count() is called again on every pass, so the length is read from the library each time.
    static std::vector<int> collect(SimCountFn count, SimAtFn at)
    {
        std::vector<int> out;
        for (int i = 0; i < count(); ++i)
            out.push_back(at(i));
        return out;
    }

    void* handle_ = nullptr;
    SimCallCountFn callCount_ = nullptr;
    SimCallAtFn callAt_ = nullptr;
    SimCountFn edgeCount_ = nullptr;
    SimAtFn edgeAt_ = nullptr;
    SimCountFn receivedCount_ = nullptr;
    SimAtFn receivedAt_ = nullptr;
};
