#include "ui/Tone.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

namespace pager {

namespace {

// A machine without a sound card is normal (servers, CI); ALSA would print
// its open failures on the terminal, which the user did not ask for.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void InstallQuietHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(QuietAlsaErrors); });
}

std::vector<std::int16_t> SineSamples(int hz, int ms)
{
    const std::size_t frames = static_cast<std::size_t>(kToneSampleRate) * ms / 1000;
    std::vector<std::int16_t> samples(frames);
    // Short ramps at both ends keep the speaker from clicking.
    const std::size_t ramp = kToneSampleRate / 1000 < frames / 2 ? kToneSampleRate / 1000 : frames / 2;
    const double step = 2.0 * std::numbers::pi * hz / kToneSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        double gain = 0.5;
        if (i < ramp)
            gain *= static_cast<double>(i) / ramp;
        else if (frames - i <= ramp)
            gain *= static_cast<double>(frames - i - 1) / ramp;
        samples[i] = static_cast<std::int16_t>(std::lround(gain * 32767.0 * std::sin(step * i)));
    }
    return samples;
}

// True when the whole tone went to the device.
bool PlayOnDevice(const std::vector<std::int16_t>& samples)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    bool ok = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                 kToneSampleRate, 1, 30000) >= 0;
    std::size_t done = 0;
    while (ok && done < samples.size()) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
        if (n < 0)
            n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok)
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}

} // namespace

void PlayTone(int hz, int ms)
{
    if (ms <= 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (hz > 0 && hz < kToneSampleRate / 2) {
        InstallQuietHandler();
        PlayOnDevice(SineSamples(hz, ms));
        // ALSA caches its parsed configuration for the life of the process;
        // a tone is rare, so give the memory back each time.
        snd_config_update_free_global();
    }
    // Null and file devices take the samples at once; the caller still
    // counts on the tone lasting its time.
    std::this_thread::sleep_until(end);
}

void AlsaToneSink::Tone(int hz, int ms)
{
    PlayTone(hz, ms);
}

} // namespace pager
