// A stand-in LPORT.DLL: every port reads 0x5A, so a test sees which library
// the driver loaded. The other entries do nothing.
#define FAKE_EXPORT extern "C" __declspec(dllexport)

FAKE_EXPORT int InPort(int)
{
    return 0x5A;
}
FAKE_EXPORT void OutPort(int, unsigned char) {}
FAKE_EXPORT void PortOR(int, unsigned char) {}
FAKE_EXPORT void PortAND(int, unsigned char) {}
FAKE_EXPORT void Delay(int) {}
FAKE_EXPORT int CheckHigh(int, int, int)
{
    return 0;
}
FAKE_EXPORT int CheckLow(int, int, int)
{
    return 0;
}
