// Sound recipes. Each recipe is a few layers built from the synthesis primitives, normalised to a peak a
// little under full scale so that nothing clips; durations are kept short and the ambiences are loops of a
// few seconds so that synthesising everything stays well under the start-up budget.
#include "game/services/SoundBank.h"

#include "platform/audio/Synth.h"

#include <cmath>

using namespace engine::synth;

namespace {

constexpr float kPeak = 0.89f;

struct Recipe {
    int rate;
    std::vector<float> samples;

    Recipe(int sampleRate, float seconds) : rate(sampleRate), samples(Silence(sampleRate, seconds)) {}
    std::size_t Count() const { return samples.size(); }
    float TimeOf(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    std::size_t IndexOf(float seconds) const {
        return static_cast<std::size_t>(seconds * static_cast<float>(rate));
    }

    engine::AudioClip Finish(const char* name, float fadeIn, float fadeOut) {
        FadeEdges(samples, rate, fadeIn, fadeOut);
        Normalize(samples, kPeak);
        return engine::AudioClip{name, rate, std::move(samples)};
    }
    engine::AudioClip FinishLoop(const char* name, float crossfadeSeconds) {
        Normalize(samples, kPeak);
        MakeSeamlessLoop(samples, IndexOf(crossfadeSeconds));
        return engine::AudioClip{name, rate, std::move(samples)};
    }
};

// A struck metal body: a few inharmonic partials that ring and die away at their own rates.
void AddClink(Recipe& r, float start, float fundamental, float gain, std::uint32_t seed) {
    static constexpr float kRatios[] = {1.0f, 1.47f, 2.09f, 2.76f, 3.64f};
    static constexpr float kDecays[] = {0.11f, 0.085f, 0.06f, 0.045f, 0.03f};
    static constexpr float kLevels[] = {0.55f, 0.8f, 0.5f, 0.35f, 0.25f};
    Noise noise(seed);
    const std::size_t first = r.IndexOf(start);
    // Partials start at a random phase: a millisecond's rise keeps the onset from clicking.
    const std::size_t rise = std::max<std::size_t>(1, r.IndexOf(0.0008f));
    for (int p = 0; p < 5; ++p) {
        float frequency = fundamental * kRatios[p] * noise.Range(0.99f, 1.01f);
        DampedSine partial(r.rate, frequency, kDecays[p], kLevels[p] * gain, noise.Range(0, 1));
        const std::size_t end = std::min(r.Count(), first + r.IndexOf(kDecays[p] * 7.0f));
        for (std::size_t i = first; i < end; ++i) {
            float onset = i - first < rise ? static_cast<float>(i - first) / static_cast<float>(rise) : 1.0f;
            r.samples[i] += partial.Next() * onset;
        }
    }
    // The tick of the impact itself.
    Biquad tick = Biquad::HighPass(r.rate, 5000);
    Decay tickLevel(r.rate, 0.001f, gain * 0.6f);
    for (std::size_t i = first, end = std::min(r.Count(), r.IndexOf(start + 0.006f)); i < end; ++i)
        r.samples[i] += tick.Process(noise.Next()) * tickLevel.Next();
}

// A voice-like murmur: a buzzing source through two moving vowel formants, in syllables.
void AddDistantVoice(Recipe& r, float pitch, float gain, std::uint32_t seed) {
    static constexpr float kVowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290},
                                           {570, 840},  {440, 1020}, {300, 870}};
    Noise noise(seed);
    Oscillator glottis(r.rate, Waveform::Saw, noise.Range(0, 1));
    Biquad first = Biquad::BandPass(r.rate, 500, 4);
    Biquad second = Biquad::BandPass(r.rate, 1500, 5);
    std::size_t nextSyllable = r.IndexOf(noise.Range(0, 0.3f));
    std::size_t syllableStart = 0, syllableLength = 1;
    float syllableLevel = 0;
    float wanderingPitch = pitch;
    for (std::size_t i = 0; i < r.Count(); ++i) {
        if (i >= nextSyllable) {
            const float* vowel = kVowels[noise.NextBits() % 6];
            first.SetBandPass(r.rate, vowel[0], 4);
            second.SetBandPass(r.rate, vowel[1], 5);
            syllableStart = i;
            syllableLength = r.IndexOf(noise.Range(0.12f, 0.25f));
            // Now and then a pause, as people take turns.
            syllableLevel = noise.Range(0, 1) < 0.2f ? 0.0f : noise.Range(0.4f, 1.0f);
            nextSyllable = i + syllableLength + r.IndexOf(noise.Range(0.0f, 0.06f));
        }
        float x = static_cast<float>(i - syllableStart) / static_cast<float>(syllableLength);
        float envelope = x < 1 ? 4.0f * x * (1.0f - x) * syllableLevel : 0.0f;
        // The voice's pitch wanders slowly; a control rate of one step per 32 samples is plenty.
        if (i % 32 == 0)
            wanderingPitch = pitch * (1.0f + 0.04f * FastSin(0.7f * r.TimeOf(i)));
        float source = glottis.Next(wanderingPitch);
        r.samples[i] += (first.Process(source) + 0.6f * second.Process(source)) * envelope * gain;
    }
}

} // namespace

engine::AudioClip SoundBank::MoneyPlaced(int sampleRate) {
    Recipe r(sampleRate, 0.28f);
    Noise noise(0x51ed);
    // Crackles of paper: short bursts of bright, band-passed noise at random moments.
    Biquad paper = Biquad::BandPass(sampleRate, 3800, 0.8f);
    Biquad air = Biquad::HighPass(sampleRate, 1800);
    std::vector<float> crackle(r.Count(), 0.0f);
    for (float t = 0; t < 0.19f; t += noise.Range(0.006f, 0.022f)) {
        Decay grain(sampleRate, 0.004f, noise.Range(0.3f, 1.0f) * (1.0f - t * 4.0f));
        for (std::size_t i = r.IndexOf(t), end = std::min(r.Count(), r.IndexOf(t + 0.03f)); i < end; ++i)
            crackle[i] += grain.Next();
    }
    Decay body(sampleRate, 0.09f);
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float hiss = air.Process(paper.Process(noise.Next()));
        r.samples[i] = hiss * (0.15f + crackle[i]) * body.Next();
    }
    // The note landing flat: a soft, low puff.
    Biquad puff = Biquad::LowPass(sampleRate, 500);
    for (std::size_t i = 0; i < r.IndexOf(0.08f); ++i)
        r.samples[i] += puff.Process(noise.Next()) * AttackDecay(r.TimeOf(i), 0.003f, 0.025f) * 1.6f;
    return r.Finish("moneyPlaced", 0.001f, 0.03f);
}

engine::AudioClip SoundBank::CoinPlaced(int sampleRate) {
    Recipe r(sampleRate, 0.4f);
    AddClink(r, 0.0f, 2350, 1.0f, 0xc01);
    AddClink(r, 0.065f, 2420, 0.4f, 0xc02); // a bounce
    AddClink(r, 0.105f, 2380, 0.15f, 0xc03);
    return r.Finish("coinPlaced", 0.0005f, 0.05f);
}

engine::AudioClip SoundBank::Error(int sampleRate) {
    Recipe r(sampleRate, 0.42f);
    Oscillator low(sampleRate, Waveform::Square);
    Oscillator rough(sampleRate, Waveform::Saw);
    Biquad tone = Biquad::LowPass(sampleRate, 2200, 0.9f);
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float t = r.TimeOf(i);
        // Two buzzes: 0–0.17 s and 0.23–0.42 s.
        float envelope =
            Adsr(t, 0.17f, 0.006f, 0.05f, 0.8f, 0.02f) + Adsr(t - 0.23f, 0.19f, 0.006f, 0.05f, 0.8f, 0.04f);
        float value = 0.7f * low.Next(116) + 0.45f * rough.Next(174.5f);
        r.samples[i] = tone.Process(value) * envelope;
    }
    return r.Finish("error", 0.001f, 0.01f);
}

engine::AudioClip SoundBank::StoreUpgrade(int sampleRate) {
    Recipe r(sampleRate, 1.35f);
    // C, E, G, then the high C held with the chord under it.
    static constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int n = 0; n < 4; ++n) {
        const float start = 0.11f * static_cast<float>(n);
        const bool last = n == 3;
        const float length = last ? 1.2f : 0.5f;
        for (int voice = 0; voice < (last ? 4 : 1); ++voice) {
            float frequency = last ? kNotes[voice] : kNotes[n];
            Oscillator brass(sampleRate, Waveform::Saw, 0.25f * static_cast<float>(voice));
            Biquad mellow = Biquad::LowPass(sampleRate, frequency * 4.0f, 1.1f);
            float level = last ? (voice == 3 ? 0.5f : 0.3f) : 0.45f;
            float vibrato = 1.0f;
            for (std::size_t i = r.IndexOf(start); i < r.Count(); ++i) {
                float t = r.TimeOf(i) - start;
                if (t >= length)
                    break;
                if (last && i % 32 == 0)
                    vibrato = 1.0f + 0.004f * FastSin(5.5f * t) * std::min(1.0f, t * 3);
                float value = brass.Next(frequency * vibrato);
                r.samples[i] +=
                    mellow.Process(value) * Adsr(t, length, 0.012f, 0.12f, 0.6f, last ? 0.6f : 0.15f) * level;
            }
        }
    }
    // Sparkle over the chord.
    Noise noise(0xfa2);
    for (int s = 0; s < 9; ++s) {
        float start = 0.36f + 0.08f * static_cast<float>(s) + noise.Range(0, 0.03f);
        Oscillator ping(sampleRate, Waveform::Sine);
        float frequency = noise.Range(2600, 4200);
        for (std::size_t i = r.IndexOf(start); i < std::min(r.Count(), r.IndexOf(start + 0.2f)); ++i)
            r.samples[i] += ping.Next(frequency) * AttackDecay(r.TimeOf(i) - start, 0.002f, 0.04f) * 0.12f;
    }
    return r.Finish("storeUpgrade", 0.001f, 0.08f);
}

engine::AudioClip SoundBank::BarcodeScannerSuccess(int sampleRate) {
    Recipe r(sampleRate, 0.14f);
    Oscillator beep(sampleRate, Waveform::Sine);
    Oscillator edge(sampleRate, Waveform::Sine);
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float t = r.TimeOf(i);
        // A sine with a little third harmonic: the slightly square tone of a small speaker.
        float value = beep.Next(2480) + 0.22f * edge.Next(7440);
        r.samples[i] = value * Adsr(t, 0.14f, 0.003f, 0.02f, 0.85f, 0.012f);
    }
    return r.Finish("barcodeScannerSuccess", 0.0f, 0.0f);
}

engine::AudioClip SoundBank::PosMachineButtonPress(int sampleRate) {
    Recipe r(sampleRate, 0.09f);
    Noise noise(0x9e7);
    Biquad plastic = Biquad::BandPass(sampleRate, 3200, 1.5f);
    Oscillator beep(sampleRate, Waveform::Triangle);
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float t = r.TimeOf(i);
        float click = plastic.Process(noise.Next()) * AttackDecay(t, 0.0004f, 0.0035f) * 2.5f;
        float tone = beep.Next(1320) * Adsr(t - 0.008f, 0.06f, 0.003f, 0.01f, 0.7f, 0.015f) * 0.35f;
        r.samples[i] = click + tone;
    }
    return r.Finish("posMachineButtonPress", 0.0f, 0.01f);
}

engine::AudioClip SoundBank::ThiefAlarm(int sampleRate) {
    Recipe r(sampleRate, 0.25f);
    Oscillator siren(sampleRate, Waveform::Square);
    Biquad horn = Biquad::LowPass(sampleRate, 3500, 0.8f);
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float t = r.TimeOf(i);
        // A fast upward whoop, from 650 Hz to 1300 Hz.
        float frequency = 650.0f * std::pow(2.0f, std::min(1.0f, t / 0.22f));
        r.samples[i] = horn.Process(siren.Next(frequency)) * Adsr(t, 0.25f, 0.005f, 0.02f, 0.9f, 0.02f);
    }
    return r.Finish("thiefAlarm", 0.0f, 0.0f);
}

engine::AudioClip SoundBank::StandardAmbient(int sampleRate) {
    constexpr float kLoop = 3.0f, kCrossfade = 0.25f;
    Recipe r(sampleRate, kLoop + kCrossfade);
    // Room tone: soft, dark noise.
    PinkNoise room(0xa4b);
    OnePole dark(sampleRate, OnePole::Mode::LowPass, 700);
    for (float& s : r.samples)
        s = dark.Process(room.Next()) * 0.5f;
    // A few customers chatting further off.
    AddDistantVoice(r, 118, 0.08f, 0x101);
    AddDistantVoice(r, 205, 0.06f, 0x202);
    AddDistantVoice(r, 152, 0.05f, 0x303);
    // Distance takes the edge off.
    Biquad distance = Biquad::LowPass(sampleRate, 1600);
    for (float& s : r.samples)
        s = distance.Process(s);
    // A basket set down and a coin somewhere in the shop.
    AddClink(r, 1.3f, 1250, 0.05f, 0x505);
    AddClink(r, 2.4f, 1100, 0.035f, 0x606);
    return r.FinishLoop("standardAmbient", kCrossfade);
}

engine::AudioClip SoundBank::ThiefAmbient(int sampleRate) {
    constexpr float kLoop = 4.0f, kCrossfade = 0.2f;
    Recipe r(sampleRate, kLoop + kCrossfade);
    Oscillator droneA(sampleRate, Waveform::Saw);
    Oscillator droneB(sampleRate, Waveform::Saw, 0.37f);
    Oscillator eerie(sampleRate, Waveform::Sine);
    Biquad low = Biquad::LowPass(sampleRate, 260, 1.2f);
    // Heartbeat at 90 beats a minute, "lub-dub": six beats per loop. One beat is made once and repeated; its
    // thump restarts with every beat, so each beat sounds the same on both sides of the seam.
    const std::size_t beatLength = r.IndexOf(60.0f / 90.0f);
    std::vector<float> beat(beatLength);
    for (std::size_t i = 0; i < beatLength; ++i) {
        float t = r.TimeOf(i);
        float pulse = AttackDecay(t, 0.008f, 0.05f) + 0.7f * AttackDecay(t - 0.17f, 0.008f, 0.05f);
        beat[i] = FastSin(52.0f * t) * pulse * 0.9f;
    }
    for (std::size_t i = 0; i < r.Count(); ++i) {
        float t = r.TimeOf(i);
        float drone = low.Process(droneA.Next(55.0f) + droneB.Next(55.5f)) * 0.5f;
        // A high tone that swells and fades once a loop, just audible.
        float swell = 0.5f - 0.5f * FastSin(t / kLoop + 0.25f);
        float high = eerie.Next(880.0f * (1.0f + 0.003f * FastSin(4.0f * t))) * swell * 0.05f;
        r.samples[i] = drone + high + beat[i % beatLength];
    }
    return r.FinishLoop("thiefAmbient", kCrossfade);
}

const std::shared_ptr<const engine::AudioClip>& SoundBank::Shared(Sound sound) {
    static std::shared_ptr<const engine::AudioClip> made[static_cast<int>(Sound::ThiefAmbient) + 1];
    std::shared_ptr<const engine::AudioClip>& clip = made[static_cast<int>(sound)];
    if (clip)
        return clip;
    auto make = [sound] {
        switch (sound) {
        case Sound::MoneyPlaced:
            return MoneyPlaced();
        case Sound::CoinPlaced:
            return CoinPlaced();
        case Sound::Error:
            return Error();
        case Sound::StoreUpgrade:
            return StoreUpgrade();
        case Sound::BarcodeScannerSuccess:
            return BarcodeScannerSuccess();
        case Sound::PosMachineButtonPress:
            return PosMachineButtonPress();
        case Sound::ThiefAlarm:
            return ThiefAlarm();
        case Sound::StandardAmbient:
            return StandardAmbient();
        case Sound::ThiefAmbient:
            break;
        }
        return ThiefAmbient();
    };
    clip = std::make_shared<const engine::AudioClip>(make());
    return clip;
}

const SoundBank::Clips& SoundBank::Shared() {
    static const Clips clips{Shared(Sound::MoneyPlaced),
                             Shared(Sound::CoinPlaced),
                             Shared(Sound::Error),
                             Shared(Sound::StoreUpgrade),
                             Shared(Sound::BarcodeScannerSuccess),
                             Shared(Sound::PosMachineButtonPress),
                             Shared(Sound::ThiefAlarm),
                             Shared(Sound::StandardAmbient),
                             Shared(Sound::ThiefAmbient)};
    return clips;
}
