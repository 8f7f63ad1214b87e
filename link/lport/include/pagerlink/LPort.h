// Line driver for a pager hanging on a PC parallel port: its clocked
// two-wire serial line (SDATA, SCLK), its power and reset lines, and the PC
// speaker. Every port access goes through the port I/O library liblport.so,
// which LoadDLL loads at run time from the system's library search path.
//
// Register use, for a port at I/O address base:
//   data register   (base):     bit 0 power, bit 1 reset, bit 4 SDATA, bit 5 SCLK
//   status register (base + 1): bit 4 SDATA, bit 5 SCLK as the pager sees them
//
// Times are given in driver units; one unit is 596 library units (less 70
// per call, see Delay). With our liblport.so a library unit is 1 microsecond.
//
// Until LoadDLL has succeeded, and again after FreeDLL, nothing touches a
// port: the line operations return -1, InPort returns 0 and the rest do
// nothing. The same holds for an operation whose library entry is missing.
//
// There is no lock: callers serialise their use of a port and of
// LoadDLL/FreeDLL.
#pragma once

#if defined(_WIN32) && defined(PAGERLINK_BUILDING)
#define PAGERLINK_EXPORT __declspec(dllexport)
#elif defined(_WIN32)
#define PAGERLINK_EXPORT __declspec(dllimport)
#elif defined(__GNUC__) || defined(__clang__)
#define PAGERLINK_EXPORT __attribute__((visibility("default")))
#else
#define PAGERLINK_EXPORT
#endif

class PAGERLINK_EXPORT LPort {
public:
    LPort() = delete;

    // Loads liblport.so and looks up its seven entries. Returns false when
    // it cannot be loaded, or when LD_LIBRARY_PATH holds an empty or relative
    // entry (that would let the loader pick the library up from the current
    // folder). A library that is already loaded is kept and true returned.
    // On Windows the library is LPORT.DLL in the folder of the program's
    // .exe, and nowhere else.
    static bool LoadDLL();
    // 0 when no library was loaded (also for a second call); 1 when it was
    // released; 0 too when the release itself failed. The entries are
    // forgotten in every case.
    static int FreeDLL();

    // Power-up and reset handshakes: 0 when the pager answered, -1 when a
    // wait ran out (the lines stay as the last step left them).
    static int PowerOn(int base, int wait, int settle);
    static int PowerReset(int base, int wait, int resetTime, int settle);

    // One byte, most significant bit first: 0 sent / the byte 0..255
    // received, -1 when the pager was not ready. The 2 and 3 variants
    // repeat every half-bit delay two or three times, for slower pagers.
    static int TxData(int base, unsigned char data, int wait, int halfBit);
    static int TxData2(int base, unsigned char data, int wait, int halfBit);
    static int TxData3(int base, unsigned char data, int wait, int halfBit);
    static int RxData(int base, int wait, int halfBit);
    static int RxData2(int base, int wait, int halfBit);
    static int RxData3(int base, int wait, int halfBit);

    // Wait up to wait units for a line to read as named at port (the status
    // register): 0 when it did, -1 when not.
    static int SdataHigh(int port, int wait);
    static int SdataLow(int port, int wait);
    static int SclkHigh(int port, int wait);
    static int SclkLow(int port, int wait);

    // Sounds the PC speaker at frequency Hz (at least 19) for count x 50 ms.
    static void MBeep(int frequency, int count);

    static int InPort(int port);
    static void OutPort(int port, unsigned char value);
    static void PortOR(int port, unsigned char mask);
    static void PortAND(int port, unsigned char mask);
    // Waits t driver units.
    static void Delay(int t);
};
