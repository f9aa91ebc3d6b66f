// Mixer: sums the playing voices into the stereo float stream the sound device asks for.
//
// The game thread starts, re-tunes and stops voices; the device's thread calls Render. A mutex held only for
// short, allocation-free work keeps the two apart. Volume changes glide over a few milliseconds and stops
// fade out just as quickly, so neither clicks.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

using VoiceId = std::uint64_t;

enum class Looping { Once, Loop };

class Mixer {
public:
    static constexpr int kChannels = 2;
    // Voices beyond this drop the oldest one-shot.
    static constexpr std::size_t kMaxVoices = 32;

    explicit Mixer(int sampleRate = 44100);
    int SampleRate() const { return _sampleRate; }

    // Starts the clip at `volume` (0–1); 0 when there is nothing to play. Clips of another sample rate are
    // resampled as they play.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, Looping looping);
    void SetVolume(VoiceId voice, float volume);
    void Stop(VoiceId voice);
    void StopAll();
    // True until a one-shot has played to its end, or a voice was stopped.
    bool IsPlaying(VoiceId voice) const;
    std::size_t ActiveVoiceCount() const;
    void SetMasterVolume(float volume);

    // What was last started, and how many voices have been started since the mixer was made.
    struct Started {
        std::shared_ptr<const AudioClip> clip;
        float volume = 0;
        Looping looping = Looping::Once;
    };
    Started LastStarted() const;
    std::uint64_t StartedCount() const;

    // Mixes `frames` interleaved stereo frames into `out`, replacing what it held. Called by the device.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` frames exactly as Render would, without working out a sample: for
    // an output nobody hears (the silent driver). Voices glide, loop and end on the same frames.
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0; // in clip samples
        double step = 1;     // clip samples per output frame
        float volume = 0;    // current, gliding towards target
        float target = 0;
        Looping looping = Looping::Once;
        bool stopping = false;
        bool finished = false;
    };

    void AdvanceVoice(Voice& voice, int frames) const;
    // One frame on along the clip: a loop wraps, a one-shot past its end is finished (false).
    static bool MoveOn(Voice& voice, double length);

    int _sampleRate;
    float _glide; // per-frame share of the way to a new volume
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    float _masterVolume = 1;
    Started _lastStarted;
    std::uint64_t _startedCount = 0;
};

} // namespace engine
