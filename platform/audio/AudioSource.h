// AudioSource: a player of clips on the game thread. It plays one clip of its own (once or looping) at its
// volume, and any number of overlapping one-shots. What it plays stops when it is destroyed.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource {
public:
    // Plays through the game's mixer unless given another (tests render a mixer of their own).
    AudioSource();
    explicit AudioSource(Mixer& mixer) : _mixer(&mixer) {}
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The source's own clip; changing it stops what the source was playing of the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetLooping(Looping looping) { _looping = looping; }
    Looping GetLooping() const { return _looping; }
    // 0–1; applies at once to the source's own clip (gliding over a few milliseconds).
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Plays the source's clip from its start (restarting it when it was playing).
    void Play();
    // Stops the source's clip and its one-shots.
    void Stop();
    // The source's own clip is playing (a looping clip until stopped).
    bool IsPlaying() const;

    // Plays `clip` once, over whatever else plays, at Volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

private:
    Mixer* _mixer;
    std::shared_ptr<const AudioClip> _clip;
    Looping _looping = Looping::Once;
    float _volume = 1;
    VoiceId _voice = 0;
    std::vector<VoiceId> _oneShots;
};

} // namespace engine
