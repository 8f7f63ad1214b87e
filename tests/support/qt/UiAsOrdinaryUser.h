#pragma once
// Root passes every permission check. A QtTest function that shows what an
// ordinary user meets (a file it may not read, a folder it may not write)
// starts, when the test runs as root, with
//
//     if (::geteuid() == 0) {
//         const auto child = testsupport::RerunAsOrdinaryUser();
//         QVERIFY2(child.exited && child.code == 0, (child.out + child.err).c_str());
//         return;
//     }
//
// and the rest runs as an ordinary user: the same function, alone, in a new
// run of this test program as the user nobody (see RunAsOrdinaryUser). A
// new program, not a forked copy of this one: a copy of a window waits
// forever on Qt's painting threads, which a fork does not copy.

#include "support/Child.h"

#include <QCoreApplication>
#include <QtTest>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

// The running test function (with its data row) in a new run of this
// program as an ordinary user; its exit code is its number of failures.
inline ChildResult RerunAsOrdinaryUser(int deadlineMs = 30000)
{
    std::string function = QTest::currentTestFunction();
    if (const char* tag = QTest::currentDataTag())
        function += std::string(":") + tag;
    std::string program = QCoreApplication::applicationFilePath().toStdString();
    // Opened while the test is still root, so that a build folder the user
    // nobody may not enter (one under /root) does not stop it.
    const int programFd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
    // Built before the fork: the child only drops its rights and starts the
    // program.
    std::vector<char*> argv{program.data(), function.data(), nullptr};
    ChildResult result = RunAsOrdinaryUser(
        [&] {
            if (programFd >= 0)
                ::fexecve(programFd, argv.data(), environ);
            static const char why[] = "the test program could not be started as an ordinary user\n";
            (void)!::write(STDERR_FILENO, why, sizeof why - 1);
            return 127;
        },
        {}, deadlineMs);
    if (programFd >= 0)
        ::close(programFd);
    return result;
}

} // namespace testsupport
