// The paging mode on a real line that takes nothing: output suspended, as
// by a flow stop that is never lifted. The run ends with exit 1 and the
// line-failure text once the write's deadline has passed (shortened here),
// and nothing reaches the line.

#include "app/cli/PagingMode.h"
#include "link/SerialPort.h"
#include "support/Env.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <termios.h>

using namespace testsupport;

namespace {

TEST(PagingStall, StoppedLineEndsTheRunWithExitOneAtTheDeadline)
{
    CleanPorts ports;
    Pty pty;
    ASSERT_TRUE(ports.Attach(2, pty.path));
    ASSERT_EQ(::tcflow(pty.slave, TCOOFF), 0);

    struct Case {
        int deadlineMs;
    };
    for (const Case c : {Case{50}, Case{150}}) {
        SCOPED_TRACE(c.deadlineMs);
        pager::SerialPort port;
        port.SetDiagnostics(false);
        const pager::ExchangeTiming timing{.pageAttempts = 3, .intervalMs = 10,
                                           .writeDeadlineMs = c.deadlineMs};
        std::string report;
        const int code = pager::RunPagingMode({"-ICOM2", "-F153.275", "-BA", "-C1234567", "-AHello"},
                                              port, report, timing);

        EXPECT_EQ(code, pager::kPagingFailed);
        EXPECT_EQ(report, "pagerprog: COM2 (" + pty.path
                              + "): the line failed while waiting for the pager (output stalled for "
                              + std::to_string(c.deadlineMs) + " ms)\n");
        EXPECT_FALSE(port.IsOpen());
    }
    ::tcflow(pty.slave, TCOON);
    EXPECT_TRUE(pty.Quiet(50)) << "what the line never took is dropped, not sent later";
}

} // namespace
