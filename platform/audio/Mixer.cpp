// The software mixer behind every sound of the game.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Volume glides and stop fades take about this long.
constexpr float kGlideSeconds = 0.005f;
// A stopping voice loses a share of its volume each frame and only nears zero, so below this level
// it counts as ended. From full volume that takes about 46 ms.
constexpr float kSilent = 1e-4f;
} // namespace

// The glide is exponential: at 44100 Hz each frame covers about 0.45% of the remaining way, so 5
// ms covers about 63% of it. A rate below 1 is raised to 1, which keeps both divisions valid.
Mixer::Mixer(int sampleRate)
    : _sampleRate(std::max(1, sampleRate)),
      _glide(1.0f - std::exp(-1.0f / (kGlideSeconds * static_cast<float>(std::max(1, sampleRate))))) {
    // Play keeps the list within kMaxVoices, so adding a voice never reallocates while the lock is
    // held.
    _voices.reserve(kMaxVoices + 1);
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, Looping looping) {
    // Render and Advance rely on this check: they read samples without testing for an empty clip,
    // and wrap loops by a length that must not be zero.
    if (!clip || clip->IsEmpty() || clip->sampleRate <= 0)
        return 0;
    std::lock_guard lock(_mutex);
    // Render and Advance only mark voices finished; removing them here releases their clips on the
    // thread that calls Play.
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
    if (_voices.size() >= kMaxVoices) {
        // New voices go to the back and erasing keeps the order, so the first one-shot found is
        // the oldest. When every voice loops, the oldest loop goes instead.
        auto oldest = std::find_if(_voices.begin(), _voices.end(),
                                   [](const Voice& v) { return v.looping == Looping::Once; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    Voice voice;
    voice.id = _nextId++;
    // A 22050 Hz clip on a 44100 Hz mixer steps 0.5, so each sample spans two frames.
    voice.step = static_cast<double>(clip->sampleRate) / _sampleRate;
    // Volume and target start equal, so a sound begins at its level without gliding in.
    voice.volume = voice.target = std::clamp(volume, 0.0f, 1.0f);
    voice.looping = looping;
    voice.clip = clip;
    _voices.push_back(std::move(voice));
    _lastStarted = {std::move(clip), std::clamp(volume, 0.0f, 1.0f), looping};
    ++_startedCount;
    return _voices.back().id;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(_mutex);
    // A stopping voice keeps its target of 0; a new one would bring it back up and it might never
    // finish.
    for (Voice& v : _voices)
        if (v.id == voice && !v.stopping)
            v.target = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.id == voice) {
            // The voice stays in the list to fade out in Render or Advance, though IsPlaying is
            // false from now on.
            v.stopping = true;
            v.target = 0;
        }
}

void Mixer::StopAll() {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices) {
        v.stopping = true;
        v.target = 0;
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.finished && !v.stopping; });
}

std::size_t Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(),
                                                  [](const Voice& v) { return !v.finished && !v.stopping; }));
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

Mixer::Started Mixer::LastStarted() const {
    std::lock_guard lock(_mutex);
    return _lastStarted;
}

std::uint64_t Mixer::StartedCount() const {
    std::lock_guard lock(_mutex);
    return _startedCount;
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.finished)
            continue;
        const std::vector<float>& samples = voice.clip->samples;
        const double length = static_cast<double>(samples.size());
        for (int frame = 0; frame < frames; ++frame) {
            // The volume moves before the frame is mixed, and AdvanceVoice keeps the same order so
            // that both end a stop on the same frame.
            voice.volume += (voice.target - voice.volume) * _glide;
            if (voice.stopping && voice.volume < kSilent) {
                voice.finished = true;
                break;
            }
            // Linear interpolation; the sample after a loop's last one is its first.
            auto index = static_cast<std::size_t>(voice.position);
            float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            float a = samples[index];
            // A one-shot's last sample blends towards 0.
            float b = index + 1 < samples.size() ? samples[index + 1]
                                                 : (voice.looping == Looping::Loop ? samples[0] : 0.0f);
            float value = (a + (b - a) * fraction) * voice.volume * _masterVolume;
            out[frame * kChannels] += value;
            out[frame * kChannels + 1] += value;
            if (!MoveOn(voice, length))
                break;
        }
    }
    // Many loud sounds at once must not wrap around or crackle: keep the sum in range.
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(int frames) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices)
        if (!voice.finished)
            AdvanceVoice(voice, frames);
}

// Render's steps for one voice, frame by frame, less the sample.
void Mixer::AdvanceVoice(Voice& voice, int frames) const {
    const double length = static_cast<double>(voice.clip->samples.size());
    int frame = 0;
    for (; frame < frames; ++frame) {
        // The same expression as in Render, so both reach identical volumes.
        const float volume = voice.volume + (voice.target - voice.volume) * _glide;
        // A glide comes to rest where its step rounds to nothing (a stop never does, it ends below
        // silence): from there on only the position moves.
        if (volume == voice.volume && !voice.stopping)
            break;
        voice.volume = volume;
        if (voice.stopping && voice.volume < kSilent) {
            voice.finished = true;
            return;
        }
        if (!MoveOn(voice, length))
            return;
    }
    // The frame on which the glide came to rest has not moved the position yet, so it is counted
    // in what is left.
    const int left = frames - frame;
    if (left == 0)
        return;
    // Steps of one whole sample from a whole position add up exactly: the end is that many steps away.
    if (voice.step == 1.0 && voice.position == std::floor(voice.position)) {
        // With length 1000, position 900 and 512 frames left, a loop lands on 1412 - 1000 = 412
        // and a one-shot finishes.
        if (static_cast<double>(left) < length - voice.position)
            voice.position += left;
        else if (voice.looping == Looping::Loop)
            voice.position = std::fmod(voice.position + left, length);
        else
            voice.finished = true;
        return;
    }
    // Other steps are added one at a time, as Render does, so rounding builds up the same way.
    for (int i = 0; i < left; ++i)
        if (!MoveOn(voice, length))
            return;
}

// Keeps the position below the length for every unfinished voice, which is what makes Render's
// sample index valid.
bool Mixer::MoveOn(Voice& voice, double length) {
    voice.position += voice.step;
    if (voice.position < length)
        return true;
    if (voice.looping == Looping::Loop) {
        // The remainder keeps the overshoot: at length 100, position 99.5 plus a step of 1 wraps
        // to 0.5, not 0. It also covers a step longer than the clip.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    voice.finished = true;
    return false;
}

} // namespace engine
