// The transfers' tones: a real sine through ALSA's default device, and the
// same time in silence where no device opens. Each plays in a child with an
// ALSA configuration of the test's own.

#include "ui/Tone.h"

#include "support/Child.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private folder with an ALSA configuration of our own; ALSA reads it only
// in a process that has not loaded its configuration yet, hence the child.
class ToneTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    std::string WriteConfig(const std::string& text)
    {
        const std::string path = dir_.File("asound.conf");
        std::ofstream(path) << text;
        return path;
    }

    // Plays one tone in a child; returns its result, and the milliseconds the
    // call blocked as its exit code.
    static testsupport::ChildResult PlayInChild(const std::string& config, int hz, int ms)
    {
        return testsupport::RunInChild([&] {
            setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
            const auto start = std::chrono::steady_clock::now();
            pager::AlsaToneSink sink;
            sink.Tone(hz, ms);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            return static_cast<int>(took.count() > 250 ? 250 : took.count());
        });
    }

    testsupport::ScratchDir dir_{"pagerprog-tone"};
};

std::vector<std::int16_t> ReadSamples(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(raw.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<std::uint8_t>(raw[2 * i]);
        const auto hi = static_cast<std::uint8_t>(raw[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
    }
    return samples;
}

TEST_F(ToneTest, SineOfTheAskedFrequencyAndLengthReachesTheDevice)
{
    const fs::path out = dir_.File("out.raw");
    const std::string config = WriteConfig("pcm.!default {\n"
                                           "  type file\n"
                                           "  slave { pcm { type null } }\n"
                                           "  file \"" + out.string() + "\"\n"
                                           "  format \"raw\"\n"
                                           "}\n");
    const testsupport::ChildResult r = PlayInChild(config, 2000, 100);
    ASSERT_TRUE(r.exited);
    EXPECT_GE(r.code, 100) << "the tone must block for its length";
    EXPECT_EQ(r.err, "");

    const std::vector<std::int16_t> s = ReadSamples(out);
    const double lengthMs = 1000.0 * static_cast<double>(s.size()) / pager::kToneSampleRate;
    EXPECT_NEAR(lengthMs, 100.0, 3.0);

    // Frequency from the rising zero crossings: whole periods between the
    // first and the last one.
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            rising.push_back(i);
    ASSERT_GE(rising.size(), 2u);
    const double periods = static_cast<double>(rising.size() - 1);
    const double hz = periods * pager::kToneSampleRate / static_cast<double>(rising.back() - rising.front());
    EXPECT_NEAR(hz, 2000.0, 10.0);

    // Loud enough to be heard, and no clipping.
    std::int16_t peak = 0;
    for (std::int16_t v : s)
        peak = v > peak ? v : peak;
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);
}

TEST_F(ToneTest, WithoutASoundDeviceTheSameTimePassesSilently)
{
    // A card that does not exist: the open fails as on a machine without one.
    const std::string config = WriteConfig("pcm.!default { type hw card 29 device 0 }\n");
    const testsupport::ChildResult r = PlayInChild(config, 2000, 120);
    ASSERT_TRUE(r.exited);
    EXPECT_GE(r.code, 120);
    EXPECT_EQ(r.err, "") << "ALSA's complaints must not reach the terminal";
    EXPECT_EQ(r.out, "");
}

} // namespace
