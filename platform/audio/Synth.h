// Sound synthesis primitives: noise, oscillators, filters, envelopes and buffer helpers. Everything is
// deterministic (noise is seeded), so a sound synthesised twice is the same sound.
//
// [SECTION] Sources  [SECTION] Filters  [SECTION] Envelopes  [SECTION] Buffers
#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

// [SECTION] Sources

// White noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : _state(seed ? seed : 1) {}
    float Next() { return static_cast<float>(NextBits()) * (2.0f / 4294967295.0f) - 1.0f; }
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * (Next() * 0.5f + 0.5f); }
    std::uint32_t NextBits() {
        // xorshift32: fast, and plenty for noise.
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }

private:
    std::uint32_t _state;
};

// Noise with a 1/f spectrum (about −3 dB per octave), softer than white noise: room tone, murmur.
class PinkNoise {
public:
    explicit PinkNoise(std::uint32_t seed = 0x2545f491u) : _white(seed) {}
    float Next();

private:
    Noise _white;
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// sin(2π·cycles) by a refined parabola: within about 0.1 % of full scale (harmonics some 60 dB down),
// several times faster than std::sin, which matters when every sample of a few seconds needs several.
float FastSin(float cycles);

enum class Waveform { Sine, Triangle, Square, Saw };

// A phase-accumulating oscillator; the square and saw are band-limited (polyBLEP) so high notes don't alias.
class Oscillator {
public:
    Oscillator(int sampleRate, Waveform waveform, float startPhase = 0)
        : _sampleRate(static_cast<float>(sampleRate)), _waveform(waveform), _phase(startPhase) {}
    // One sample at `frequency` Hz, in [-1, 1].
    float Next(float frequency);

private:
    float _sampleRate;
    Waveform _waveform;
    float _phase; // 0..1
};

// A sine that rings down exponentially, as a struck bar or bell partial does: two multiplications a sample.
class DampedSine {
public:
    DampedSine(int sampleRate, float frequency, float decaySeconds, float amplitude, float startPhase = 0);
    float Next() {
        float value = _y1;
        float next = _coefficient * _y1 - _r2 * _y2;
        _y2 = _y1;
        _y1 = next;
        return value;
    }
    // The envelope's current height (to know when the ring has died away).
    float Level() const { return _level; }
    void AdvanceLevel() { _level *= _r; }

private:
    float _coefficient, _r, _r2;
    float _y1, _y2;
    float _level;
};

// [SECTION] Filters

// One-pole low-pass and high-pass: gentle 6 dB per octave slopes.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };
    OnePole(int sampleRate, Mode mode, float cutoff);
    float Process(float input);

private:
    Mode _mode;
    float _coefficient;
    float _state = 0;
};

// A second-order filter (the usual cookbook shapes); `q` sets the resonance or the band's narrowness.
class Biquad {
public:
    static Biquad LowPass(int sampleRate, float frequency, float q = 0.7071f);
    static Biquad HighPass(int sampleRate, float frequency, float q = 0.7071f);
    // Unity gain at the centre frequency.
    static Biquad BandPass(int sampleRate, float frequency, float q);
    // Re-tunes a band-pass without clearing its state (moving formants).
    void SetBandPass(int sampleRate, float frequency, float q);
    float Process(float input);

private:
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _z1 = 0, _z2 = 0;
};

// [SECTION] Envelopes (t in seconds from the start of the sound)

// An exponential decay computed by one multiplication per sample (no exp per sample).
class Decay {
public:
    Decay(int sampleRate, float timeConstant, float start = 1);
    float Next() {
        float value = _level;
        _level *= _factor;
        return value;
    }
    float Level() const { return _level; }

private:
    float _level;
    float _factor;
};

// Linear rise over `attack`, then exponential decay with time constant `decay`.
float AttackDecay(float t, float attack, float decay);
// Linear attack and decay to `sustain`, held until `length` − `release`, then a linear release to 0 at
// `length`.
float Adsr(float t, float length, float attack, float decay, float sustain, float release);

// [SECTION] Buffers

// Silence of that duration.
std::vector<float> Silence(int sampleRate, float seconds);
// Adds `source` × gain into `target` starting at sample `offset`, growing `target` when needed.
void MixInto(std::vector<float>& target, const std::vector<float>& source, std::size_t offset,
             float gain = 1);
// Scales the buffer so its peak is `peak` (a silent buffer stays silent).
void Normalize(std::vector<float>& samples, float peak);
// Short linear fades at both ends, so a sound starts and stops without a click.
void FadeEdges(std::vector<float>& samples, int sampleRate, float fadeInSeconds, float fadeOutSeconds);
// Makes the buffer loop without a seam: its last `crossfade` samples are blended into its start with an
// equal-power crossfade, and removed from the end. The buffer must be longer than twice the crossfade.
void MakeSeamlessLoop(std::vector<float>& samples, std::size_t crossfade);

} // namespace engine::synth
