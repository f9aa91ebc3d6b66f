// Synthesis primitives whose faults would be heard: seams in loops, filters that don't filter, a sine
// that isn't one, decays at the wrong rate, and WAV files other tools can't read.
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace engine::synth;

namespace {

constexpr int kRate = 44100;

std::vector<float> Tone(float frequency, float seconds) {
    Oscillator oscillator(kRate, Waveform::Sine);
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (float& s : samples)
        s = oscillator.Next(frequency);
    return samples;
}

TEST(Synth, ASeamlessLoopJoinsItsEndToItsStartLikeAnyOtherTwoSamples) {
    // 437 Hz does not fit a whole number of periods into the buffer: without the crossfade the seam jumps.
    std::vector<float> samples = Tone(437, 1.1f);
    // 1.1 s are 48510 samples; the crossfade uses up kRate / 10 = 4410 of them, which leaves the
    // one second checked next.
    MakeSeamlessLoop(samples, kRate / 10);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate));
    float largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    // Played as a loop, the last and first samples are neighbours, so their difference is held to
    // the largest step found inside the loop, plus 1 %.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.01f);
}

TEST(Synth, FiltersKeepTheirBandAndCutTheRest) {
    // The filter is passed by value, so each measurement starts from its fresh state. The first 50
    // ms are left out of the level because the output still has to settle.
    auto through = [](Biquad filter, float frequency) {
        std::vector<float> tone = Tone(frequency, 0.2f);
        for (float& s : tone)
            s = filter.Process(s);
        return engine::Rms(std::vector<float>(tone.begin() + kRate / 20, tone.end()));
    };
    const float full = engine::Rms(Tone(200, 0.2f));
    EXPECT_NEAR(through(Biquad::LowPass(kRate, 1000), 200), full, full * 0.05f);
    EXPECT_LT(through(Biquad::LowPass(kRate, 1000), 8000), full * 0.05f);
    EXPECT_LT(through(Biquad::HighPass(kRate, 4000), 200), full * 0.01f);
    EXPECT_NEAR(through(Biquad::BandPass(kRate, 2500, 4), 2500), full, full * 0.05f);
}

TEST(Synth, FastSineStaysCloseToTheSine) {
    // FastSin takes cycles, not radians. The range covers negative input and several periods, and
    // a step that does not divide 1 lands on other phases in each.
    for (float cycles = -3.0f; cycles < 3.0f; cycles += 0.0137f)
        EXPECT_NEAR(FastSin(cycles), std::sin(2.0f * 3.14159265f * cycles), 2e-3f) << cycles;
}

TEST(Synth, ARingDecaysByEOverItsTimeConstant) {
    DampedSine ring(kRate, 1000, 0.1f, 1.0f, 0.25f);
    std::vector<float> samples(kRate / 5);
    for (float& s : samples)
        s = ring.Next();
    auto peakAround = [&](float seconds) {
        // 100 samples hold more than two periods of 1000 Hz (44.1 samples each), so a crest lies
        // in the window wherever it begins.
        auto at = static_cast<std::size_t>(seconds * kRate);
        return engine::Peak(std::vector<float>(samples.begin() + at, samples.begin() + at + 100));
    };
    EXPECT_NEAR(peakAround(0.0f), 1.0f, 0.01f);
    EXPECT_NEAR(peakAround(0.1f), std::exp(-1.0f), 0.01f);
}

TEST(Synth, WavFilesHoldEverySampleAfterAStandardHeader) {
    testing_support::TempDir dir;
    engine::AudioClip clip{"tone", 22050, std::vector<float>{0.0f, 0.5f, -1.0f, 2.0f}};
    ASSERT_TRUE(engine::WriteWavFile(dir.File("tone.wav"), clip));
    std::ifstream in(dir.File("tone.wav"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 + 2 × 4 = 52 bytes. This is an ASSERT because the reads below index up to byte 51.
    ASSERT_EQ(bytes.size(), 44u + 2 * clip.samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    auto sample = [&](std::size_t i) {
        // The low byte comes first. Going through unsigned char keeps a negative char from
        // spreading its sign bits over the other byte.
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                         static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
    };
    // The scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767
    // rather than -32768.
    EXPECT_EQ(sample(1), 16384);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767) << "out-of-range samples are clamped";
    EXPECT_FALSE(engine::WriteWavFile(dir.File("missing/folder/tone.wav"), clip));
}

} // namespace
