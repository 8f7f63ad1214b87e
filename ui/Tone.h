#pragma once
// Audible signals of the transfers. A tone blocks for its whole length so
// that the pauses between tones keep their rhythm; where no sound device
// opens, the same time passes in silence.

namespace pager {

inline constexpr int kToneSampleRate = 48000;

class ToneSink {
public:
    virtual ~ToneSink() = default;
    virtual void Tone(int hz, int ms) = 0;
};

#ifdef _WIN32
// Plays through Windows' Beep, which sends the pitch to the default sound
// device.
class BeepToneSink final : public ToneSink {
public:
    void Tone(int hz, int ms) override;
};
using SystemToneSink = BeepToneSink;
#else
// Plays through ALSA's "default" PCM, which reaches PulseAudio and PipeWire
// desktops through their ALSA plugins.
class AlsaToneSink final : public ToneSink {
public:
    void Tone(int hz, int ms) override;
};
using SystemToneSink = AlsaToneSink;
#endif

// A sine of hz hertz for ms milliseconds, mono S16_LE at kToneSampleRate.
void PlayTone(int hz, int ms);

} // namespace pager
