// Control side of the simulated port library that the driver tests load in
// place of the real liblport.so. The test reaches these through dlsym on the
// library the driver loaded (SimControl in SimControl.h).
#pragma once

extern "C" {

struct SimCall {
    const char* name; // "InPort", "OutPort", ... as the driver called it
    int argCount;
    int args[3];
    int result; // InPort, CheckHigh, CheckLow; 0 for the others
};

// Pager behaviour. A pager that answers everything goes through the power
// handshake, frees SCLK when asked for a byte slot, takes the bytes sent to
// it and sends the bytes queued for it.
enum SimStall {
    SimAnswersAll = 0,
    SimNeverPullsSdata = 1,   // no answer to power-up / reset release
    SimNeverFreesSdata = 2,   // keeps SDATA low after SCLK went high
    SimNeverPullsSclk = 3,    // does not confirm the handshake
    SimNeverFreesSclk = 4,    // always busy: no byte slot
};

typedef void (*SimResetFn)(int base);
typedef void (*SimSetStallFn)(int stall);
typedef void (*SimQueueByteFn)(int byte);
typedef void (*SimSetLinkedFn)(void);
typedef int (*SimCallCountFn)(void);
typedef const SimCall* (*SimCallAtFn)(int index);
typedef void (*SimClearCallsFn)(void);
typedef int (*SimRegisterFn)(int port);
typedef int (*SimCountFn)(void);
typedef int (*SimAtFn)(int index);

// sim_reset(base): forget everything; the parallel port lies at base.
// sim_set_stall(SimStall), sim_queue_byte(byte), sim_set_linked() (skip
// the power handshake), sim_calls / sim_call_at / sim_clear_calls,
// sim_register(port): the value the port holds as the PC wrote it,
// sim_edge_count / sim_edge_sdata(i): SDATA as it read at each rising SCLK,
// sim_received_count / sim_received_at(i): bytes the pager took.
}
