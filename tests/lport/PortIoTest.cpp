// Our liblport.so. These tests never touch a real port: the cases that
// would reach one run in a child process that has first given up the right
// to port I/O (CAP_SYS_RAWIO), which holds for root as well.
#include <pagerlink/LPort.h>

#include "support/Child.h"

#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kSkipped = 77;

struct PortIo {
    void* handle = nullptr;
    int (*inPort)(int) = nullptr;
    void (*outPort)(int, unsigned char) = nullptr;
    void (*portOr)(int, unsigned char) = nullptr;
    void (*portAnd)(int, unsigned char) = nullptr;
    void (*delay)(int) = nullptr;
    int (*checkHigh)(int, int, int) = nullptr;
    int (*checkLow)(int, int, int) = nullptr;

    bool open()
    {
        handle = dlopen(LPORT_LIBRARY_FILE, RTLD_NOW);
        if (!handle)
            return false;
        inPort = reinterpret_cast<decltype(inPort)>(dlsym(handle, "InPort"));
        outPort = reinterpret_cast<decltype(outPort)>(dlsym(handle, "OutPort"));
        portOr = reinterpret_cast<decltype(portOr)>(dlsym(handle, "PortOR"));
        portAnd = reinterpret_cast<decltype(portAnd)>(dlsym(handle, "PortAND"));
        delay = reinterpret_cast<decltype(delay)>(dlsym(handle, "Delay"));
        checkHigh = reinterpret_cast<decltype(checkHigh)>(dlsym(handle, "CheckHigh"));
        checkLow = reinterpret_cast<decltype(checkLow)>(dlsym(handle, "CheckLow"));
        return inPort && outPort && portOr && portAnd && delay && checkHigh && checkLow;
    }

    ~PortIo()
    {
        if (handle)
            dlclose(handle);
    }
};

// Drops CAP_SYS_RAWIO from every set of this (child) process.
bool dropPortRights()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned word = CAP_SYS_RAWIO / 32;
    const unsigned bit = 1u << (CAP_SYS_RAWIO % 32);
    data[word].effective &= ~bit;
    data[word].permitted &= ~bit;
    data[word].inheritable &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

bool portsStillReachable()
{
#if defined(__x86_64__) || defined(__i386__)
    if (ioperm(0x378, 1, 1) == 0) {
        ioperm(0x378, 1, 0);
        return true;
    }
#endif
    return false;
}

// Runs body in a child without port rights; the child reports failed
// expectations through its exit status. Skips where the rights cannot be
// given up.
void withoutPortRights(const std::function<void()>& body)
{
    const testsupport::ChildResult r = testsupport::RunInChild([&] {
        if (!dropPortRights() || portsStillReachable())
            return kSkipped;
        body();
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    ASSERT_TRUE(r.exited) << "the child died instead of failing cleanly\n" << r.out << r.err;
    if (r.code == kSkipped)
        GTEST_SKIP() << "could not give up the right to port I/O";
    EXPECT_EQ(r.code, 0) << "expectations failed in the child:\n" << r.out << r.err;
}

// Every entry on a port it may not reach: reads give 0xFF, writes do
// nothing that could crash, the line checks report a time-out.
void expectEveryOperationFails(const PortIo& io, int port, int checkCount)
{
    SCOPED_TRACE(port);
    EXPECT_EQ(io.inPort(port), 0xFF);
    io.outPort(port, 0x55);
    io.portOr(port, 0x01);
    io.portAnd(port, 0xFE);
    EXPECT_NE(io.checkHigh(port, 0x10, checkCount), 0);
    EXPECT_NE(io.checkLow(port, 0x10, checkCount), 0);
}

TEST(PortIo, WithoutPortRightsEveryOperationFailsCleanly)
{
    withoutPortRights([] {
        PortIo io;
        ASSERT_TRUE(io.open()) << dlerror();
        for (int port : {0x378, 0x379, 0x61, 0xD010})
            expectEveryOperationFails(io, port, 1000);
    });
}

TEST(PortIo, TheDriverOnOurLibraryReportsFailureWithoutPortRights)
{
    withoutPortRights([] {
        ASSERT_TRUE(LPort::LoadDLL()) << "liblport.so must be on LD_LIBRARY_PATH for this test";
        EXPECT_EQ(LPort::PowerOn(0x378, 1, 0), -1);
        EXPECT_EQ(LPort::TxData(0x378, 0xA5, 1, 0), -1);
        EXPECT_EQ(LPort::RxData(0x378, 1, 0), -1);
        EXPECT_EQ(LPort::InPort(0x379), 0xFF);
        LPort::MBeep(1000, 0);
        EXPECT_EQ(LPort::FreeDLL(), 1);
    });
}

TEST(PortIo, AddressesOutsideThePortSpaceAreRefused)
{
    PortIo io;
    ASSERT_TRUE(io.open()) << dlerror();
    for (int port : {-1, 0x10000, 0x7FFFFFFF})
        expectEveryOperationFails(io, port, 10);
}

TEST(PortIo, DelayWaitsAtLeastItsCountInMicroseconds)
{
    PortIo io;
    ASSERT_TRUE(io.open()) << dlerror();
    using Clock = std::chrono::steady_clock;
    for (int count : {0, -5, 1, 3000}) {
        const auto start = Clock::now();
        io.delay(count);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        EXPECT_GE(took.count(), count > 0 ? count : 0) << count;
    }
}

} // namespace
