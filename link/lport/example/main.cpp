// Loads the port I/O library through the installed driver and, when asked,
// wakes a pager on a parallel port.
//
//   lport_example                    only load and release the port library
//   lport_example 0x378              also power the pager up on the port at
//                                    0x378 (needs root or CAP_SYS_RAWIO)
//   lport_example --any-port 0xd010  the same at a base outside the usual
//                                    parallel-port addresses (a PCI card's)
//
// Without --any-port only the usual bases are taken: 0x378 (LPT1), 0x278
// (LPT2) and 0x3BC. Any other I/O address may belong to another device,
// which writes meant for a pager could upset.
//
// Exit status: 0 done, 1 no port library, 2 no answer, 3 base refused.
#include <pagerlink/LPort.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const long UsualBases[] = {0x378, 0x278, 0x3BC};

bool IsUsualBase(long base)
{
    for (long usual : UsualBases)
        if (base == usual)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    bool anyPort = false;
    const char* baseText = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--any-port") == 0)
            anyPort = true;
        else
            baseText = argv[i];
    }
    long base = -1;
    if (baseText) {
        char* end = nullptr;
        base = std::strtol(baseText, &end, 0);
        if (end == baseText || *end != '\0' || base < 0 || base > 0xFFFF) {
            std::fprintf(stderr, "%s is no I/O port address\n", baseText);
            return 3;
        }
        if (!anyPort && !IsUsualBase(base)) {
            std::fprintf(stderr,
                         "0x%lX is not a usual parallel-port base (0x378, 0x278, 0x3BC); "
                         "give --any-port if it is yours (see /proc/ioports)\n",
                         base);
            return 3;
        }
    }

    if (!LPort::LoadDLL()) {
        std::fprintf(stderr, "liblport.so could not be loaded\n");
        return 1;
    }
    std::printf("liblport.so loaded\n");

    int status = 0;
    if (base >= 0) {
        const int wait = 200;   // driver units, about 0.12 s
        const int settle = 100;
        if (LPort::PowerOn(static_cast<int>(base), wait, settle) == 0) {
            std::printf("pager answered at 0x%lX\n", base);
        } else {
            std::printf("no answer at 0x%lX\n", base);
            status = 2;
        }
    }
    LPort::FreeDLL();
    return status;
}
