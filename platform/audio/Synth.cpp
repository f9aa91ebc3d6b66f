// Sound synthesis primitives.
#include "platform/audio/Synth.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
// Generates and shapes sound one float sample at a time, then works on whole buffers. The
// oscillator, pink noise and damped sine produce a sample per call, while the filters take one
// sample and return one. These objects carry state from call to call, so each voice needs its own
// instance and its samples must be requested in order. The two envelope functions depend only on
// their arguments, and the buffer helpers create vectors or change them in place.
constexpr float kTwoPi = 6.28318530717958647692f;

// The polyBLEP correction that rounds off a waveform's jump at phase 0 (t and dt in cycles).
float PolyBlep(float t, float dt) {
    // Just after the jump: with dt 0.1 and t 0.05, t becomes 0.5 and the correction is -0.25; the
    // mirrored branch gives 0.25 at t 0.95. A dt of 0 enters neither branch, so nothing divides by
    // zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
} // namespace

// [SECTION] Sources

float FastSin(float cycles) {
    // Reduce to t in [-1, 1) half-turns, take the parabola 4t(1 − |t|) and refine it once: within about
    // 0.1 % of the sine, with no branch and no library call.
    float shifted = cycles + 0.5f;
    auto whole = static_cast<float>(static_cast<long long>(shifted));
    // The cast truncates toward zero, so negative input needs one more step down to act as a
    // floor: cycles -0.75 gives shifted -0.25, whole -1, t 0.5 and a result of 1.
    whole -= whole > shifted ? 1.0f : 0.0f;
    float t = 2.0f * (cycles - whole);
    float y = 4.0f * t * (1.0f - std::fabs(t));
    return 0.225f * (y * std::fabs(y) - y) + y;
}

float PinkNoise::Next() {
    // A three-pole approximation of a 1/f filter over white noise.
    float white = _white.Next();
    // One white sample feeds three leaky sums; the factor nearest 1 forgets slowest and so favours
    // the lowest frequencies.
    _b0 = 0.99765f * _b0 + white * 0.0990460f;
    _b1 = 0.96300f * _b1 + white * 0.2965164f;
    _b2 = 0.57000f * _b2 + white * 1.0526913f;
    return (_b0 + _b1 + _b2 + white * 0.1848f) * 0.25f;
}

float Oscillator::Next(float frequency) {
    // Capping the step at half a cycle lets the single subtraction below bring the phase back
    // under 1.
    float dt = std::clamp(frequency / _sampleRate, 0.0f, 0.5f);
    float value = 0;
    switch (_waveform) {
    case Waveform::Sine:
        value = FastSin(_phase);
        break;
    case Waveform::Triangle:
        value = 1.0f - 4.0f * std::fabs(_phase - 0.5f);
        break;
    case Waveform::Square: {
        value = _phase < 0.5f ? 1.0f : -1.0f;
        // The square jumps up at phase 0 and down at 0.5, so the second correction is subtracted,
        // at a phase shifted by half a cycle.
        value += PolyBlep(_phase, dt);
        float shifted = _phase + 0.5f;
        value -= PolyBlep(shifted - std::floor(shifted), dt);
        break;
    }
    case Waveform::Saw:
        value = 2.0f * _phase - 1.0f - PolyBlep(_phase, dt);
        break;
    }
    _phase += dt;
    if (_phase >= 1.0f)
        _phase -= 1.0f;
    return value;
}

DampedSine::DampedSine(int sampleRate, float frequency, float decaySeconds, float amplitude,
                       float startPhase) {
    auto rate = static_cast<float>(sampleRate);
    float w = kTwoPi * std::min(frequency, 0.49f * rate) / rate;
    // Per-sample factor that shrinks the ring to 1/e after decaySeconds; the lower bound keeps the
    // division finite.
    _r = std::exp(-1.0f / (std::max(decaySeconds, 1e-5f) * rate));
    _r2 = _r * _r;
    _coefficient = 2.0f * _r * std::cos(w);
    // y[n] = A·r^n·sin(w·n + φ): seed the recurrence with its first two values.
    float phase = kTwoPi * startPhase;
    _y1 = amplitude * std::sin(phase);
    // The value one sample before the start, hence the division by _r; Next() needs it to work out
    // the second sample.
    _y2 = amplitude / _r * std::sin(phase - w);
    _level = amplitude;
}

// [SECTION] Filters

OnePole::OnePole(int sampleRate, Mode mode, float cutoff) : _mode(mode) {
    // The share of the gap to the input closed per sample: a 1000 Hz cutoff at 48000 Hz gives
    // about 0.123.
    _coefficient = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}

float OnePole::Process(float input) {
    _state += _coefficient * (input - _state);
    return _mode == Mode::LowPass ? _state : input - _state;
}

namespace {
struct Design {
    float cosW, alpha;
};
Design DesignFor(int sampleRate, float frequency, float q) {
    float w = kTwoPi * std::clamp(frequency, 1.0f, 0.49f * static_cast<float>(sampleRate)) /
              static_cast<float>(sampleRate);
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
} // namespace

Biquad Biquad::LowPass(int sampleRate, float frequency, float q) {
    auto [c, alpha] = DesignFor(sampleRate, frequency, q);
    float a0 = 1 + alpha;
    Biquad f;
    // Dividing by a0 lets Process assume a leading coefficient of 1. These input weights give
    // unity gain at 0 Hz and cancel at half the sample rate.
    f._b0 = (1 - c) / 2 / a0;
    f._b1 = (1 - c) / a0;
    f._b2 = f._b0;
    f._a1 = -2 * c / a0;
    f._a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(int sampleRate, float frequency, float q) {
    auto [c, alpha] = DesignFor(sampleRate, frequency, q);
    float a0 = 1 + alpha;
    Biquad f;
    f._b0 = (1 + c) / 2 / a0;
    f._b1 = -(1 + c) / a0;
    f._b2 = f._b0;
    f._a1 = -2 * c / a0;
    f._a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(int sampleRate, float frequency, float q) {
    Biquad f;
    f.SetBandPass(sampleRate, frequency, q);
    return f;
}

void Biquad::SetBandPass(int sampleRate, float frequency, float q) {
    auto [c, alpha] = DesignFor(sampleRate, frequency, q);
    float a0 = 1 + alpha;
    _b0 = alpha / a0;
    _b1 = 0;
    _b2 = -alpha / a0;
    _a1 = -2 * c / a0;
    _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float input) {
    // Transposed direct form II: few operations and well behaved when the coefficients move.
    float output = _b0 * input + _z1;
    // _z1 must be updated first because it reads the previous _z2.
    _z1 = _b1 * input - _a1 * output + _z2;
    _z2 = _b2 * input - _a2 * output;
    return output;
}

// [SECTION] Envelopes

Decay::Decay(int sampleRate, float timeConstant, float start)
    : _level(start),
      _factor(std::exp(-1.0f / (std::max(timeConstant, 1e-5f) * static_cast<float>(sampleRate)))) {}

float AttackDecay(float t, float attack, float decay) {
    if (t < 0)
        return 0;
    // An attack of 0 skips this branch, so it cannot divide by zero; the decay then starts from
    // exp(0) = 1.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0 || t >= length)
        return 0;
    float level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else
        level = sustain;
    float releaseStart = length - release;
    // The release scales whatever level was reached: with length 1, release 0.2 and sustain 0.5, t
    // 0.9 gives 0.5 * 0.1 / 0.2 = 0.25.
    if (t > releaseStart)
        level *= (length - t) / release;
    return level;
}

// [SECTION] Buffers

std::vector<float> Silence(int sampleRate, float seconds) {
    return std::vector<float>(
        static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f);
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, std::size_t offset, float gain) {
    // An empty source still extends a target shorter than offset.
    if (target.size() < offset + source.size())
        target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[offset + i] += source[i] * gain;
}

void Normalize(std::vector<float>& samples, float peak) {
    float current = Peak(samples);
    if (current <= 0)
        return;
    float scale = peak / current;
    for (float& s : samples)
        s *= scale;
}

void FadeEdges(std::vector<float>& samples, int sampleRate, float fadeInSeconds, float fadeOutSeconds) {
    // Limiting both fades to the buffer size keeps the indices valid; on a short buffer they may
    // overlap, and both gains then apply.
    auto fadeIn =
        std::min(samples.size(), static_cast<std::size_t>(fadeInSeconds * static_cast<float>(sampleRate)));
    auto fadeOut =
        std::min(samples.size(), static_cast<std::size_t>(fadeOutSeconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void MakeSeamlessLoop(std::vector<float>& samples, std::size_t crossfade) {
    if (crossfade == 0 || samples.size() <= 2 * crossfade)
        return;
    // With 1000 samples and a crossfade of 100, length is 900: sample 0 becomes mostly old sample
    // 900, the one that followed 899.
    std::size_t length = samples.size() - crossfade;
    // The loop's start becomes the sound that followed its end, turning into the original start; playing
    // on from the last sample therefore continues exactly as the sound itself did.
    for (std::size_t i = 0; i < crossfade; ++i) {
        float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(crossfade);
        float fadeIn = std::sin(x * kTwoPi / 4);
        float fadeOut = std::cos(x * kTwoPi / 4);
        samples[i] = samples[i] * fadeIn + samples[length + i] * fadeOut;
    }
    // Cut the tail only now, since the blend reads from it.
    samples.resize(length);
}

} // namespace engine::synth
