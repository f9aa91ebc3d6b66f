// Every synthesised clip: audible, never clipping, of a sensible length, without clicks at its ends, and
// (for the ambiences) looping without a seam. A couple of clips are checked for the pitch that makes them
// what they are.
#include "game/services/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

enum class Kind { OneShot, Loop };

// The clip is held by reference into the bank that AllClips takes from SoundBank::Shared(), so a
// case must not outlive that bank. The seconds are the shortest and longest length allowed, both
// included.
struct ClipCase {
    const char* name;
    const std::shared_ptr<const engine::AudioClip>& clip;
    Kind kind;
    float minSeconds, maxSeconds;
};

std::vector<ClipCase> AllClips() {
    const SoundBank::Clips& bank = SoundBank::Shared();
    return {
        {"moneyPlaced", bank.moneyPlaced, Kind::OneShot, 0.1f, 0.5f},
        {"coinPlaced", bank.coinPlaced, Kind::OneShot, 0.1f, 0.6f},
        {"error", bank.error, Kind::OneShot, 0.2f, 0.8f},
        {"storeUpgrade", bank.storeUpgrade, Kind::OneShot, 0.8f, 2.5f},
        {"barcodeScannerSuccess", bank.barcodeScannerSuccess, Kind::OneShot, 0.05f, 0.3f},
        {"posMachineButtonPress", bank.posMachineButtonPress, Kind::OneShot, 0.02f, 0.2f},
        // Played six times a quarter second apart: one whoop must not run into the next.
        {"thiefAlarm", bank.thiefAlarm, Kind::OneShot, 0.15f, 0.25f},
        {"standardAmbient", bank.standardAmbient, Kind::Loop, 2.0f, 8.0f},
        {"thiefAmbient", bank.thiefAmbient, Kind::Loop, 2.0f, 8.0f},
    };
}

// The largest jump between neighbouring samples, which is how fast the sound moves by itself. With
// fewer than two samples it is 0.
float LargestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
    return step;
}

// Mean frequency from the rate of upward zero crossings.
float CrossingFrequency(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
    // The range takes in `from` and leaves out `to`, and `to` must be the larger. A sample of
    // exactly 0 counts as already up, so one rise through zero is counted once.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0)
            ++crossings;
    // Crossings per sample times samples per second: 248 crossings in 4410 samples at 44100 a
    // second give 2480.
    return static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) /
           static_cast<float>(to - from);
}

TEST(SoundBank, EveryClipIsAudibleUnclippedAndCleanAtItsEdges) {
    for (const ClipCase& c : AllClips()) {
        SCOPED_TRACE(c.name);
        // Ends the test on a missing clip, since the next line reads through the pointer.
        ASSERT_TRUE(c.clip);
        const engine::AudioClip& clip = *c.clip;
        EXPECT_EQ(clip.name, c.name);
        EXPECT_GE(clip.Duration(), c.minSeconds);
        EXPECT_LE(clip.Duration(), c.maxSeconds);
        EXPECT_GT(engine::Rms(clip.samples), 0.03f) << "silent";
        EXPECT_LE(engine::Peak(clip.samples), 0.9f) << "clips";
        EXPECT_GE(engine::Peak(clip.samples), 0.5f) << "too quiet against the others";
        if (c.kind == Kind::OneShot) {
            EXPECT_LT(std::fabs(clip.samples.front()), 0.05f) << "clicks as it starts";
            EXPECT_LT(std::fabs(clip.samples.back()), 0.02f) << "clicks as it ends";
        } else {
            // When the clip repeats, its last sample is followed by its first. That jump may be no
            // larger than the largest one inside the clip, so it does not stand out.
            EXPECT_LE(std::fabs(clip.samples.back() - clip.samples.front()), LargestStep(clip.samples))
                << "the loop's seam is heard";
        }
    }
}

TEST(SoundBank, TheScannerBeepsHighAndTheAlarmRises) {
    const engine::AudioClip& beep = *SoundBank::Shared().barcodeScannerSuccess;
    EXPECT_NEAR(CrossingFrequency(beep, 0, beep.samples.size()), 2480.0f, 150.0f);

    const engine::AudioClip& alarm = *SoundBank::Shared().thiefAlarm;
    std::size_t half = alarm.samples.size() / 2;
    // Each half is measured by itself, and the second must be more than 1.3 times as high as the
    // first, which a steady tone would fail.
    EXPECT_GT(CrossingFrequency(alarm, half, alarm.samples.size()), 1.3f * CrossingFrequency(alarm, 0, half));
}

TEST(SoundBank, RecipesAreDeterministicAndRenderToWav) {
    // A newly made clip must match the shared one sample for sample, without any tolerance.
    EXPECT_EQ(SoundBank::CoinPlaced().samples, SoundBank::Shared().coinPlaced->samples);
    testing_support::TempDir dir;
    for (const ClipCase& c : AllClips()) {
        std::string path = dir.File(std::string(c.name) + ".wav");
        ASSERT_TRUE(engine::WriteWavFile(path, *c.clip));
        // A 44-byte header and two bytes for each sample, so 1000 samples make a file of 2044
        // bytes.
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * c.clip->samples.size());
    }
}

} // namespace
