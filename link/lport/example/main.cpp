// Loads the port I/O library through the installed driver and, when asked,
// wakes a pager on a parallel port.
//
//   lport_example            only load and release the port library
//   lport_example 0x378      also power the pager up on the port at 0x378
//                            (needs root or CAP_SYS_RAWIO)
#include <pagerlink/LPort.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!LPort::LoadDLL()) {
        std::fprintf(stderr, "liblport.so could not be loaded\n");
        return 1;
    }
    std::printf("liblport.so loaded\n");

    int status = 0;
    if (argc > 1) {
        const int base = static_cast<int>(std::strtol(argv[1], nullptr, 0));
        const int wait = 200;   // driver units, about 0.12 s
        const int settle = 100;
        if (LPort::PowerOn(base, wait, settle) == 0) {
            std::printf("pager answered at 0x%X\n", static_cast<unsigned>(base));
        } else {
            std::printf("no answer at 0x%X\n", static_cast<unsigned>(base));
            status = 2;
        }
    }
    LPort::FreeDLL();
    return status;
}
