// What the system says about ports, and how the port object keeps out of other
// programs, on real pseudo-terminals: holders found through /proc, our open
// refused by a holder with or without a lock or exclusive mark, the line
// settings given back at Close, a listing that changes nothing, the console
// and controlling terminals left out of the numbering, stable names and
// adapter names, and a chosen port that stays on its device.

#include "link/Exchanges.h"
#include "link/PortList.h"
#include "link/PortTable.h"
#include "link/SerialPort.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

enum class Guard { None, Lock, Exclusive };

// A terminal program's line: 115200 baud, cooked, echoing.
void TerminalProgramLine(int fd)
{
    termios tio{};
    ::tcgetattr(fd, &tio);
    tio.c_lflag |= ICANON | ECHO | ISIG;
    tio.c_iflag |= ICRNL | IXON;
    tio.c_oflag |= OPOST | ONLCR;
    ::cfsetspeed(&tio, B115200);
    ::tcsetattr(fd, TCSANOW, &tio);
}

struct LineState {
    speed_t speed;
    tcflag_t iflag, oflag, cflag, lflag;
    int exclusive;
    bool operator==(const LineState&) const = default;
};

LineState StateOf(int fd)
{
    termios tio{};
    EXPECT_EQ(::tcgetattr(fd, &tio), 0);
    int exclusive = -1;
    EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    return {::cfgetospeed(&tio), tio.c_iflag, tio.c_oflag, tio.c_cflag, tio.c_lflag, exclusive};
}

// A terminal program in another process, named "termprog", that opens the
// line for itself (not as the line's other end), sets it up its way and
// guards it as told.
std::unique_ptr<HeldInChild> TerminalProgram(const Pty& pty, Guard guard)
{
    return std::make_unique<HeldInChild>([&pty, guard] {
        ::close(pty.master);
        ::close(pty.slave);
        ::prctl(PR_SET_NAME, "termprog");
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return false;
        TerminalProgramLine(fd);
        if (guard == Guard::Lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return false;
        if (guard == Guard::Exclusive && ::ioctl(fd, TIOCEXCL) != 0)
            return false;
        return true;
    });
}

class PortListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pty.path.empty());
        ASSERT_TRUE(fs::create_directories(hidden));
    }

    CleanPorts clean;
    Pty pty;
    std::string hidden = clean.Dir() + "/no-proc";  // a /proc that shows nobody
};

TEST_F(PortListTest, AHeldPortIsRefusedNamedAndLeftAsItsHolderSetIt)
{
    struct Case {
        const char* what;
        Guard guard;
        bool visible;  // the holder shows in /proc
    };
    const Case cases[] = {
        {"open without a lock", Guard::None, true},
        {"locked", Guard::Lock, true},
        {"marked exclusive", Guard::Exclusive, true},
        {"locked, holder not visible", Guard::Lock, false},
        {"marked exclusive only, holder not visible", Guard::Exclusive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = TerminalProgram(pty, c.guard);
        ASSERT_TRUE(holder->Holding());
        const LineState before = StateOf(pty.slave);
        EXPECT_EQ(before.speed, speed_t(B115200));

        pager::SerialPort port;
        port.SetDiagnostics(false);
        pager::PortScanRoots roots;
        if (!c.visible)
            roots.proc = hidden;
        port.SetScanRoots(roots);
        ASSERT_TRUE(port.SetPortDevice(0, pty.path));
        EXPECT_FALSE(port.Open());
        EXPECT_FALSE(port.IsOpen());
        const pager::PortError error = port.LastError();
        EXPECT_EQ(error.fault, pager::PortFault::Held);
        const std::string named = "termprog, pid " + std::to_string(holder->Pid());
        EXPECT_EQ(error.holder, c.visible ? named : "");
        EXPECT_EQ(pager::OpenFailureText(port.Where(), error),
                  "COM1 (" + pty.path + "): another program holds this port"
                      + (c.visible ? " (" + named + ")" : ""));
        EXPECT_TRUE(port.Close());

        EXPECT_EQ(StateOf(pty.slave), before) << "speed, mode and exclusive mark as the holder set them";
        EXPECT_TRUE(pty.Quiet(0));

        const auto found = pager::FindHolder(pty.path, "/proc");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->pid, holder->Pid());
        EXPECT_EQ(found->name, "termprog");

        holder->Release();
        ::ioctl(pty.slave, TIOCNXCL);
        EXPECT_FALSE(pager::FindHolder(pty.path, "/proc").has_value());
        EXPECT_TRUE(port.Open()) << "free again once the holder let go";
        port.Close();
    }
}

TEST_F(PortListTest, TheLinesOtherEndAndThisProcessAreNoHolders)
{
    // A process that keeps the master side of this very terminal (as the
    // simulated pager does) plays the pager, whatever it holds of the slave.
    HeldInChild peer([this] {
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        return fd >= 0;  // the inherited master stays open
    });
    ASSERT_TRUE(peer.Holding());
    EXPECT_FALSE(pager::FindHolder(pty.path, "/proc").has_value());
    const int mine = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(mine, 0);
    EXPECT_FALSE(pager::FindHolder(pty.path, "/proc").has_value());
    pager::SerialPort port;
    ASSERT_TRUE(port.SetPortDevice(0, pty.path));
    EXPECT_TRUE(port.Open());
    port.Close();
    ::close(mine);
}

TEST_F(PortListTest, CloseGivesTheLineBackAsOpenFoundIt)
{
    TerminalProgramLine(pty.slave);
    const LineState found = StateOf(pty.slave);
    ASSERT_EQ(found.exclusive, 0);

    struct Case {
        const char* what;
        std::uint32_t baud;  // a rate termios refuses fails Open half-way
        bool opens;
    };
    for (const Case c : {Case{"a whole exchange", 9600, true}, Case{"a half-open port", 12345, false}}) {
        SCOPED_TRACE(c.what);
        pager::SerialPort port(0, pager::LineSettings{c.baud, 0, 8, 0, 4096, 4096});
        port.SetDiagnostics(false);
        ASSERT_TRUE(port.SetPortDevice(0, pty.path));
        EXPECT_EQ(port.Open(), c.opens);
        const LineState during = StateOf(pty.slave);
        EXPECT_EQ(during.exclusive, 1) << "ours while we have it";
        if (c.opens) {
            EXPECT_EQ(during.speed, speed_t(B9600));
            EXPECT_EQ(during.lflag & (ICANON | ECHO), 0u);
        }
        EXPECT_TRUE(port.Close());
        EXPECT_EQ(StateOf(pty.slave), found);
    }
}

TEST_F(PortListTest, ListingLooksWithoutTouchingAnyPort)
{
    Pty held;
    ASSERT_TRUE(clean.Attach(1, pty.path));
    ASSERT_TRUE(clean.Attach(2, held.path));
    ASSERT_TRUE(clean.Attach(3, clean.Dir() + "/ttyUSB7"));  // gone
    auto holder = TerminalProgram(held, Guard::None);
    ASSERT_TRUE(holder->Holding());
    // The free line raw (so bytes count as waiting at once) but at a speed
    // of its own.
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
    ::cfsetspeed(&tio, B57600);
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &tio), 0);
    // Bytes waiting in both directions: a flush would drop them.
    ASSERT_TRUE(pty.Send({1, 2, 3}));
    ASSERT_EQ(::write(pty.slave, "xyz", 3), 3);
    // The kernel hands bytes to the terminal's side a moment later; the
    // count is only the listing's business once they are all there.
    int waiting = 0;
    for (int ms = 0; ms < 2000 && waiting < 3; ++ms) {
        ASSERT_EQ(::ioctl(pty.slave, FIONREAD, &waiting), 0);
        if (waiting < 3)
            ::usleep(1000);
    }
    ASSERT_EQ(waiting, 3);
    const LineState freeBefore = StateOf(pty.slave);
    const LineState heldBefore = StateOf(held.slave);

    const std::vector<pager::PortInfo> ports = pager::ListPorts();
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].index, 0);
    EXPECT_EQ(ports[0].device, pty.path);
    EXPECT_EQ(pager::PortStateText(ports[0]), "free");
    EXPECT_EQ(ports[1].index, 1);
    EXPECT_EQ(pager::PortStateText(ports[1]), "held by termprog, pid " + std::to_string(holder->Pid()));
    EXPECT_EQ(ports[2].index, 2);
    EXPECT_EQ(pager::PortStateText(ports[2]), "no such device");

    EXPECT_EQ(StateOf(pty.slave), freeBefore);
    EXPECT_EQ(StateOf(held.slave), heldBefore);
    ASSERT_EQ(::ioctl(pty.slave, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 3) << "input queue kept";
    EXPECT_EQ(pty.Receive(3, 100), (std::vector<std::uint8_t>{'x', 'y', 'z'})) << "output kept";
}

TEST(PortStates, TextsForTheMenuAndTheCommandLine)
{
    struct Case {
        pager::PortState state;
        std::string holder, remedy, text;
    };
    const Case cases[] = {
        {pager::PortState::Free, "", "", "free"},
        {pager::PortState::Held, "minicom, pid 12", "", "held by minicom, pid 12"},
        {pager::PortState::Held, "", "", "held by another program"},
        {pager::PortState::AccessDenied, "", "join the group dialout",
         "permission denied: join the group dialout"},
        {pager::PortState::NoDevice, "", "", "no such device"},
    };
    for (const Case& c : cases) {
        pager::PortInfo info;
        info.state = c.state;
        info.holder = c.holder;
        info.remedy = c.remedy;
        EXPECT_EQ(pager::PortStateText(info), c.text);
    }
}

TEST(PortAccess, AUserWithoutAccessIsToldWhatWouldGrantIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to look as another user";
    const group* dialout = ::getgrnam("dialout");
    if (!dialout)
        GTEST_SKIP() << "no group dialout here";
    ScratchDir dir("pagerprog-access");
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    struct Case {
        mode_t mode;
        std::string state;  // as the user "nobody" sees the port
    };
    const Case cases[] = {
        {0660, "permission denied: join the group dialout"},
        {0600, "permission denied: ask the administrator"},
        {0666, "free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string node = dir.File("ttyUSB0");
        ASSERT_TRUE(WriteFile(node, {}));
        ASSERT_EQ(::chown(node.c_str(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(node.c_str(), c.mode), 0);
        const ChildResult r = RunInChild([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 3;
            const pager::PortInfo info = pager::ExaminePort(0, node, {dir.Path(), dir.Path(), dir.Path()});
            std::fputs(pager::PortStateText(info).c_str(), stdout);
            return 0;
        });
        ASSERT_TRUE(r.exited);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.out, c.state);
    }
}

// The kernel encodes a terminal in /proc/<pid>/stat as major in bits 8-15,
// minor in bits 0-7 and 20-31.
long long TtyNr(dev_t dev)
{
    const unsigned maj = major(dev), min = minor(dev);
    return static_cast<long long>((min & 0xffu) | (maj << 8) | ((min & ~0xffu) << 12));
}

class SystemTerminalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(a.path.empty());
        ASSERT_FALSE(b.path.empty());
        fs::create_directories(proc);
        fs::create_directories(sys + "/console");
        // The scan sees both terminals as USB adapters, and one UART.
        fs::create_symlink(a.path, dev + "/ttyUSB0");
        fs::create_symlink(b.path, dev + "/ttyUSB1");
        ASSERT_TRUE(WriteFile(dev + "/ttyS0", {}));
        fs::create_directories(sys + "/ttyS0");
        ASSERT_TRUE(WriteFile(sys + "/ttyS0/type", {'4', '\n'}));
    }
    void Put(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    pager::PortScanRoots Roots() const { return {dev, sys, proc}; }
    dev_t Rdev(const Pty& p) const
    {
        struct stat st{};
        EXPECT_EQ(::stat(p.path.c_str(), &st), 0);
        return st.st_rdev;
    }

    CleanPorts clean;
    Pty a, b;
    std::string dev = clean.Dir();
    std::string sys = clean.Dir() + "/sys";
    std::string proc = clean.Dir() + "/proc";
};

TEST_F(SystemTerminalsTest, ConsolesAndSessionTerminalsGetNoNumber)
{
    struct Case {
        const char* what;
        std::string file, text;  // relative to the test's roots
        std::vector<std::string> numbered;
    };
    const std::string bNr = std::to_string(TtyNr(Rdev(b)));
    const std::vector<Case> cases = {
        {"no console, no session", "", "", {"ttyS0", "ttyUSB0", "ttyUSB1"}},
        {"console by the active list", "sys/console/active", "tty0 ttyS0\n", {"ttyUSB0", "ttyUSB1"}},
        {"console by /proc/consoles", "proc/consoles", "ttyS0                -W- (EC p a)    4:64\n",
         {"ttyUSB0", "ttyUSB1"}},
        {"a session's controlling terminal", "proc/4711/stat",
         "4711 (sh (login) x) S 1 4711 4711 " + bNr + " 4711 4194560 0 0\n", {"ttyS0", "ttyUSB0"}},
        {"a session whose terminal hung up", "proc/4713/stat",
         "4713 (sh) S 1 4713 4713 " + bNr + " 4713 4194560 0 0\n", {"ttyS0", "ttyUSB0", "ttyUSB1"}},
        {"a process without one", "proc/4712/stat", "4712 (daemon) S 1 4712 4712 0 -1 0\n",
         {"ttyS0", "ttyUSB0", "ttyUSB1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(proc);
        fs::remove_all(sys + "/console");
        fs::create_directories(proc);
        if (!c.file.empty())
            Put(clean.Dir() + "/" + c.file, c.text);
        // The login shell has its terminal as standard input; the session
        // whose terminal hung up has nothing open on it.
        fs::create_directories(proc + "/4711/fd");
        fs::create_symlink(b.path, proc + "/4711/fd/0");
        const pager::PortTable table = pager::BuildPortTable(Roots());
        pager::PortTable expected;
        for (std::size_t i = 0; i < c.numbered.size(); ++i)
            expected[i] = dev + "/" + c.numbered[i];
        EXPECT_EQ(table, expected);
    }

    // Named on purpose, a console is still a port.
    Put(sys + "/console/active", "ttyS0\n");
    clean.Attach(4, dev + "/ttyS0");
    EXPECT_EQ(pager::BuildPortTable(Roots())[3], dev + "/ttyS0");
}

TEST_F(SystemTerminalsTest, ARealSessionsTerminalIsLeftOut)
{
    // A child starts a session on terminal b, as a login does.
    HeldInChild session([this] {
        if (::setsid() < 0)
            return false;
        const int fd = ::open(b.path.c_str(), O_RDWR);
        return fd >= 0 && ::ioctl(fd, TIOCSCTTY, 0) == 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    });
    ASSERT_TRUE(session.Holding());
    // This machine's own /proc; its console may be a ttyS, so the test's
    // UART node is left out of the question.
    fs::remove(dev + "/ttyS0");
    pager::PortScanRoots roots = Roots();
    roots.proc = "/proc";
    const pager::PortTable table = pager::BuildPortTable(roots);
    EXPECT_EQ(table[0], dev + "/ttyUSB0");
    EXPECT_EQ(table[1], "") << "the session's terminal is not offered";
    EXPECT_TRUE(pager::IsSystemTerminal(b.path, roots));
    EXPECT_FALSE(pager::IsSystemTerminal(a.path, roots));
}

TEST(PortNames, StableNameAndAdapterFromDevAndSysfs)
{
    ScratchDir dir("pagerprog-names");
    const std::string dev = dir.Path() + "/dev", sys = dir.Path() + "/sys";
    const pager::PortScanRoots roots{dev, sys + "/class/tty", dir.Path() + "/proc"};
    fs::create_directories(dev + "/serial/by-id");
    fs::create_directories(dev + "/serial/by-path");
    fs::create_directories(sys + "/class/tty");
    auto put = [](const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    };
    // A USB adapter as the kernel shows it: the tty's device is the USB
    // interface, whose parent device carries the names.
    struct Adapter {
        std::string node, maker, product, byId, byPath, description;
    };
    const Adapter adapters[] = {
        {"ttyUSB0", "FTDI\n", "FT232R USB UART\n", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
         "pci-0000:00:14.0-usb-0:1:1.0-port0", "FTDI FT232R USB UART"},
        {"ttyUSB1", "Prolific Technology Inc.\n", "Prolific Technology Inc. USB-Serial Controller\n", "",
         "pci-0000:00:14.0-usb-0:2:1.0-port0", "Prolific Technology Inc. USB-Serial Controller"},
        {"ttyACM0", "", "", "", "", ""},
    };
    int n = 0;
    for (const Adapter& a : adapters) {
        put(dev + "/" + a.node, "");
        const std::string usb = sys + "/devices/usb1/1-" + std::to_string(++n);
        const std::string intf = usb + "/1-" + std::to_string(n) + ":1.0";
        fs::create_directories(intf + "/" + a.node);
        fs::create_directories(sys + "/class/tty/" + a.node);
        fs::create_directory_symlink(intf, sys + "/class/tty/" + a.node + "/device");
        if (!a.product.empty())
            put(usb + "/product", a.product);
        if (!a.maker.empty())
            put(usb + "/manufacturer", a.maker);
        if (!a.byId.empty())
            fs::create_symlink("../../" + a.node, dev + "/serial/by-id/" + a.byId);
        if (!a.byPath.empty())
            fs::create_symlink("../../" + a.node, dev + "/serial/by-path/" + a.byPath);
    }
    for (const Adapter& a : adapters) {
        SCOPED_TRACE(a.node);
        const std::string node = dev + "/" + a.node;
        const std::string stable = !a.byId.empty()     ? dev + "/serial/by-id/" + a.byId
                                   : !a.byPath.empty() ? dev + "/serial/by-path/" + a.byPath
                                                       : "";
        EXPECT_EQ(pager::StableName(node, roots), stable);
        EXPECT_EQ(pager::PortDescription(node, roots), a.description);
        const pager::PortInfo info = pager::ExaminePort(0, node, roots);
        EXPECT_EQ(info.stable, stable);
        EXPECT_EQ(info.description, a.description);
    }
}

// Three adapters, ttyUSB0..2, each a terminal the test watches.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_FALSE(ptys[i].path.empty());
            fs::create_symlink(ptys[i].path, Node(i));
        }
    }
    std::string Node(int usb) const { return clean.Dir() + "/ttyUSB" + std::to_string(usb); }
    // Sends one byte through a port aimed as an exchange aims it: one
    // table, the bound device. The terminal that received it comes back,
    // -1 for none; failure says why nothing was sent.
    int Send(const pager::PortBinding& bound, std::string& failure)
    {
        pager::SerialPort port;
        port.SetDiagnostics(false);
        port.SetPortDevice(bound.index, pager::BoundDevice(bound, pager::BuildPortTable()));
        const std::uint8_t byte = 0x5A;
        const bool sent = port.Open() && port.Write(&byte, 1) == 1;
        failure = sent ? "" : pager::OpenFailureText(port.Where(), port.LastError());
        // Looked for before Close, which drops what the line has not taken.
        pollfd fds[3];
        for (int i = 0; i < 3; ++i)
            fds[i] = {ptys[i].master, POLLIN, 0};
        int receiver = -1;
        if (::poll(fds, 3, sent ? 2000 : 50) > 0)
            for (int i = 0; i < 3; ++i)
                if ((fds[i].revents & POLLIN) && ptys[i].Receive(1, 0) == std::vector<std::uint8_t>{byte})
                    receiver = i;
        port.Close();
        return receiver;
    }

    CleanPorts clean;
    Pty ptys[3];
};

TEST_F(BindingTest, AChosenPortNeverMovesToAnotherDevice)
{
    const std::vector<pager::PortInfo> listed = pager::ListPorts();
    ASSERT_EQ(listed.size(), 3u);
    const pager::PortBinding com2{listed[1].index, listed[1].device, listed[1].stable};
    EXPECT_EQ(com2.device, Node(1));
    const pager::PortBinding unchosen;  // COM1 of each new table

    std::string failure;
    EXPECT_EQ(Send(com2, failure), 1);

    // The first adapter is unplugged: the numbers shift, the choice not.
    fs::remove(Node(0));
    EXPECT_EQ(pager::BuildPortTable()[1], Node(2));
    EXPECT_EQ(Send(com2, failure), 1);
    EXPECT_EQ(Send(unchosen, failure), 1) << "nothing chosen: whatever COM1 is now";

    // The chosen adapter goes too: nothing is sent anywhere.
    fs::remove(Node(1));
    EXPECT_EQ(Send(com2, failure), -1);
    EXPECT_EQ(failure, "COM2 (" + Node(1) + "): no such device");
}

TEST_F(BindingTest, AStableNameFollowsItsAdapterToANewNode)
{
    fs::create_directories(clean.Dir() + "/serial/by-id");
    const std::string byId = clean.Dir() + "/serial/by-id/usb-Maker_Cable_0001-if00-port0";
    fs::create_symlink(Node(1), byId);
    const pager::PortInfo info = pager::ExaminePort(1, Node(1), pager::DefaultScanRoots());
    ASSERT_EQ(info.stable, byId);
    const pager::PortBinding bound{1, info.device, info.stable};

    // Plugged in again, the same cable comes back as ttyUSB5.
    fs::remove(byId);
    fs::remove(Node(1));
    fs::create_symlink(ptys[1].path, Node(5));
    fs::create_symlink(Node(5), byId);
    std::string failure;
    EXPECT_EQ(Send(bound, failure), 1);

    // Unplugged: its stable name is gone, and so is the port.
    fs::remove(byId);
    EXPECT_EQ(Send(bound, failure), -1);
    EXPECT_EQ(failure, "COM2 (" + byId + "): no such device");
}

} // namespace
