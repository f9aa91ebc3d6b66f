// AudioController: the game's one sound player. It plays the short effects, runs the store's background
// ambience with its fades, and honours the player's sound setting ("IsSoundEnabled" in the store).
//
// One instance lives for the whole run (its object is kept across scene loads) and is reached through
// `instance`. Every effect and every ambience change checks the setting at the moment it happens, except
// UpdateAmbientSoundStatus, which the settings panel uses to switch the ambience at once.
#pragma once

#include "game/services/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>

class AudioController : public engine::Component {
public:
    // The running controller; null before it awoke and after it was destroyed.
    static engine::Ref<AudioController> instance;
    static constexpr const char* SoundSettingsKey = "IsSoundEnabled";

    // Volume of effects that give none of their own.
    float volume = 0.5f;
    // The ambience's volume when audible and when faded down.
    float ambientVolumeMax = 0.13f;
    float ambientVolumeMin = 0.01f;
    bool IsSoundEnabled = true;

    // Effect clips and the two ambiences; any left empty are taken from the SoundBank when first played
    // (made then, off the first frame's path).
    std::shared_ptr<const engine::AudioClip> moneyPlaced, coinPlaced, error, storeUpgrade,
        barcodeScannerSuccess, posMachineButtonPress, thiefAlarm, standardAmbient, thiefAmbient;
    // The ambience's own looping player, and the player of the effects.
    engine::AudioSource storeAmbient;
    engine::AudioSource audioSource;

    // Plays the clip once when sound is on, at `volumeOverride` when above 0, else at `volume`.
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volumeOverride = 0);
    void PlayMoneyPlaced();
    void PlayCoinPlaced();
    void PlayPosMachineButtonPressed();
    void PlayBarcodeScannerSuccess();
    void PlayStoreUpgrade();
    void PlayError();
    // The thief alarm at 0.5, six times, 0.25 s apart (each step checks the setting; nothing is heard
    // while sound is off, but the steps still run).
    void PlayAlarm();
    // The sound of a piece of money moving in or out of the drawer: the banknote sound for pieces worth
    // more than 0.9, the coin sound otherwise.
    void PlayMoneySound(const engine::Decimal& value);

    // Starts the ambience if it isn't playing and fades it up to ambientVolumeMax over 1 s.
    void FadeInStoreAmbience();
    // Fades the ambience down to ambientVolumeMin over `duration` seconds.
    void FadeOutStoreAmbience(float duration);
    // Ducks the ambience to ambientVolumeMin over 0.1 s and fades it back in `duration` seconds after the
    // call.
    void FadeOutStoreAmbienceFor(float duration);
    // The ambience switches to the thief's and plays.
    void PlayThiefAmbient();
    // Fades the thief's ambience out over 1 s, switches back to the standard one and fades it in over 1 s.
    void StopThiefAmbient();
    // The settings' sound switch: on plays the ambience at ambientVolumeMax, off stops it.
    void UpdateAmbientSoundStatus(bool enable);
    // Stores the setting and applies it (off silences the ambience and every effect).
    void SetAudioEnabled(bool enable);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Ambience changes are one sequence at a time: a new change stops the one still running.
    void RunAmbience(engine::Routine routine);
    engine::Routine FadeInAmbience();
    engine::Routine DuckAmbience(float duration);
    engine::Routine ReturnToStandardAmbience();
    engine::Routine Alarm();
    // `clip`, taken from the SoundBank first if empty.
    static const std::shared_ptr<const engine::AudioClip>&
    Made(std::shared_ptr<const engine::AudioClip>& clip, SoundBank::Sound sound);
    // Plays the ambience, the standard one if none was chosen yet.
    void PlayAmbience();

    engine::RoutineHandle _ambience;
    engine::RoutineHandle _alarm;
};
