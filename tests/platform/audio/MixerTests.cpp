// The mixer: one-shots end, loops wrap, volume changes and stops glide instead of clicking, other sample
// rates are resampled, the sum never leaves [-1, 1], and advancing without mixing keeps the voices alike.
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::AudioClip;
using engine::Looping;
using engine::Mixer;

namespace {

constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> Constant(float value, std::size_t count, int rate = kRate) {
    return std::make_shared<const AudioClip>(AudioClip{"constant", rate, std::vector<float>(count, value)});
}

// Renders `frames` frames and returns the left channel (both channels carry the same mono mix).
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * Mixer::kChannels);
    mixer.Render(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left.push_back(stereo[2 * i]);
    }
    return left;
}

float LargestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
    return step;
}

TEST(Mixer, AOneShotPlaysAtItsVolumeUntilItsEnd) {
    Mixer mixer(kRate);
    engine::VoiceId voice = mixer.Play(Constant(0.5f, 100), 0.8f, Looping::Once);
    std::vector<float> out = Render(mixer, 150);
    // 0.5 × 0.8 = 0.4 from the first frame on, so a start is not faded in. Index 99 holds the last
    // of the clip's 100 samples, index 100 the first frame after it.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[99], 0.4f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

TEST(Mixer, ALoopWrapsAroundWithoutAGap) {
    Mixer mixer(kRate);
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i)
        ramp.push_back(0.05f * static_cast<float>(i));
    engine::VoiceId voice =
        mixer.Play(std::make_shared<const AudioClip>(AudioClip{"ramp", kRate, ramp}), 1.0f, Looping::Loop);
    std::vector<float> out = Render(mixer, 35);
    for (int i = 0; i < 35; ++i)
        EXPECT_FLOAT_EQ(out[i], ramp[i % 10]) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(Mixer, StopsAndVolumeChangesGlideInsteadOfClicking) {
    Mixer mixer(kRate);
    engine::VoiceId voice = mixer.Play(Constant(1.0f, 1000), 1.0f, Looping::Loop);
    Render(mixer, 100);
    mixer.SetVolume(voice, 0.2f);
    std::vector<float> gliding = Render(mixer, 2000);
    // An immediate change would be one step of 0.8. Keeping steps under 0.01 spreads it over more
    // than 80 frames, while the next line requires 2000 frames to be enough to arrive.
    EXPECT_LT(LargestStep(gliding), 0.01f);
    EXPECT_NEAR(gliding.back(), 0.2f, 1e-3f);

    mixer.Stop(voice);
    // The voice still sounds while it fades, so IsPlaying tells whether a voice was stopped or has
    // ended, not whether the output is silent.
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopping counts at once";
    std::vector<float> stopping = Render(mixer, 2000);
    EXPECT_LT(LargestStep(stopping), 0.01f);
    EXPECT_FLOAT_EQ(stopping.back(), 0.0f);
}

TEST(Mixer, ClipsOfAnotherRateKeepTheirDuration) {
    Mixer mixer(kRate);
    mixer.Play(Constant(0.5f, 2205, kRate / 2), 1.0f, Looping::Once); // 0.1 s
    std::vector<float> out = Render(mixer, 6000);
    // 2205 samples at 22050 Hz last as long as 4410 frames at 44100. Rendering 6000 leaves silence
    // behind the clip, so one played too long would be counted too.
    auto heard = std::count_if(out.begin(), out.end(), [](float s) { return s > 0.1f; });
    EXPECT_NEAR(static_cast<double>(heard), 4410.0, 2.0);
}

TEST(Mixer, ManyLoudSoundsStayInRangeAndTheOldestOneShotsMakeRoom) {
    Mixer mixer(kRate);
    engine::VoiceId loop = mixer.Play(Constant(0.9f, 100), 1.0f, Looping::Loop);
    // With the loop this asks for nine voices more than there is room for. The one-shots are long
    // and nothing is rendered in between, so none frees its place by ending.
    for (std::size_t i = 0; i < Mixer::kMaxVoices + 8; ++i)
        mixer.Play(Constant(0.9f, 100000), 1.0f, Looping::Once);
    EXPECT_EQ(mixer.ActiveVoiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(loop)) << "a loop is never dropped for a one-shot";
    std::vector<float> out = Render(mixer, 10);
    EXPECT_FLOAT_EQ(out[5], 1.0f);
}

// A sawtooth instead of a constant makes a voice's position visible in its samples. Its period of
// 97 divides none of the loop lengths used below, so wrapping too early or too late shows as well.
std::shared_ptr<const AudioClip> Ramp(std::size_t count, int rate = kRate) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < count; ++i)
        samples.push_back(static_cast<float>(i % 97) / 97.0f - 0.5f);
    return std::make_shared<const AudioClip>(AudioClip{"ramp", rate, samples});
}

// A mixer only advanced (the silent driver's) keeps every voice exactly where a rendering one has it: what
// it renders afterwards is the same to the bit, and voices end on the same calls.
TEST(Mixer, AdvancingWithoutSamplesLeavesTheVoicesWhereRenderingWould) {
    Mixer rendered(kRate), advanced(kRate);
    std::vector<engine::VoiceId> voices;
    auto play = [&](std::shared_ptr<const AudioClip> clip, float volume, Looping looping) {
        voices.push_back(rendered.Play(clip, volume, looping));
        EXPECT_EQ(advanced.Play(clip, volume, looping), voices.back());
    };
    play(Ramp(5000), 0.5f, Looping::Once);
    play(Ramp(1000), 0.3f, Looping::Loop);
    play(Ramp(3000, kRate / 2), 0.4f, Looping::Once); // half steps
    play(Ramp(777, 32000), 0.6f, Looping::Loop);      // steps that are no whole number
    play(Ramp(100000), 0.2f, Looping::Loop);
    play(Ramp(100000), 0.7f, Looping::Once);
    for (int chunk = 0; chunk < 120; ++chunk) {
        SCOPED_TRACE(chunk);
        if (chunk == 10)
            for (Mixer* m : {&rendered, &advanced}) {
                m->SetVolume(voices[4], 0.9f);
                m->Stop(voices[5]);
            }
        if (chunk == 40)
            for (Mixer* m : {&rendered, &advanced}) {
                m->SetVolume(voices[1], 0.05f);
                m->Stop(voices[3]);
            }
        const int frames = 300 + 37 * (chunk % 5);
        const std::vector<float> heard = Render(rendered, frames);
        // Chunks 6, 13, 20 and so on are rendered by both mixers and compared exactly; the others
        // advance one of them without samples. The changes made at chunk 40 are thus followed by
        // 300 frames of mere advancing and then compared at chunk 41.
        if (chunk % 7 == 6) {
            EXPECT_EQ(Render(advanced, frames), heard);
        } else {
            advanced.Advance(frames);
        }
        for (engine::VoiceId voice : voices)
            ASSERT_EQ(advanced.IsPlaying(voice), rendered.IsPlaying(voice)) << voice;
        ASSERT_EQ(advanced.ActiveVoiceCount(), rendered.ActiveVoiceCount());
    }
    // Agreement alone would also hold if nothing ever ended, so these confirm that a one-shot ran
    // out, a loop went on and a stop took effect.
    EXPECT_FALSE(rendered.IsPlaying(voices[0]));
    EXPECT_TRUE(rendered.IsPlaying(voices[1]));
    EXPECT_FALSE(rendered.IsPlaying(voices[5]));
}

TEST(AudioSource, PlaysItsClipAndOneShotsAndStopsThemWhenDestroyed) {
    Mixer mixer(kRate);
    {
        // The inner scope destroys the source before the mixer it refers to. No frame is rendered
        // afterwards, so the voices must stop counting through the destructor alone.
        engine::AudioSource source(mixer);
        source.SetClip(Constant(0.5f, 100));
        source.SetLooping(Looping::Loop);
        source.SetVolume(0.5f);
        source.Play();
        source.PlayOneShot(Constant(0.5f, 100000), 0.5f);
        EXPECT_TRUE(source.IsPlaying());
        // The source's volume scales both sounds: the clip gives 0.5 × 0.5 = 0.25, the one-shot
        // 0.5 × 0.5 × 0.5 = 0.125. LastStarted reports the one-shot's gain without its samples,
        // 0.5 × 0.5.
        EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.25f + 0.125f);
        EXPECT_FLOAT_EQ(mixer.LastStarted().volume, 0.25f);
        EXPECT_EQ(mixer.StartedCount(), 2u);
    }
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

} // namespace
