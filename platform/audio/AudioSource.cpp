// Clip players on the game's mixer.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

// Refers to its sounds by mixer voice id, where 0 means none. The source's own clip has one id,
// replaced by each Play, while one-shots collect in a list that Stop empties.
AudioSource::AudioSource() : _mixer(&AudioDevice::GetMixer()) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip)
        return;
    // Only the clip's own voice stops here; one-shots play on.
    if (_voice) {
        _mixer->Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice)
        _mixer->SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (_voice)
        _mixer->Stop(_voice);
    // Looping is read here, so a later SetLooping waits for the next Play. A missing or empty clip
    // gives 0.
    _voice = _mixer->Play(_clip, _volume, _looping);
}

void AudioSource::Stop() {
    if (_voice)
        _mixer->Stop(_voice);
    _voice = 0;
    for (VoiceId shot : _oneShots)
        _mixer->Stop(shot);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return _voice && _mixer->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // Forget the shots that have ended, so the list stays as short as what actually plays.
    std::erase_if(_oneShots, [this](VoiceId shot) { return !_mixer->IsPlaying(shot); });
    // The volume is fixed at the start: 0.5 scaled by 0.5 plays at 0.25, whatever SetVolume does
    // later.
    if (VoiceId shot =
            _mixer->Play(std::move(clip), _volume * std::clamp(volumeScale, 0.0f, 1.0f), Looping::Once))
        _oneShots.push_back(shot);
}

} // namespace engine
