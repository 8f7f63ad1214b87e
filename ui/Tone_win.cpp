#include "ui/Tone.h"

#include "win/SystemText.h"

#include <chrono>
#include <thread>

namespace pager {

// Windows plays the tone itself: Beep sends a sine of the given pitch to the
// default sound device (the PC speaker on old machines) and returns when it
// has played. Where there is no device it returns at once.
void PlayTone(int hz, int ms)
{
    if (ms <= 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Beep takes 37 to 32767 Hz; anything else is a pause of the same length.
    if (hz >= 37 && hz <= 32767)
        ::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms));
    // The caller counts on the tone lasting its time, played or not.
    std::this_thread::sleep_until(end);
}

void BeepToneSink::Tone(int hz, int ms)
{
    PlayTone(hz, ms);
}

} // namespace pager
