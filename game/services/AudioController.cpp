// The effects, the ambience and the sound setting.
#include "game/services/AudioController.h"

#include "game/services/SoundBank.h"
#include "platform/audio/AudioFade.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

// Plays effects through one source and the ambience through another, both subject to the saved
// sound setting. Effects go through PlaySound, which checks the setting on each call. Ambience
// fades run as routines held in `_ambience`, and whoever changes the ambience stops the running
// one first, since two fades would fight over the same volume. Clips are fetched through Made and
// kept in their fields after the first use.
engine::Ref<AudioController> AudioController::instance;

namespace {
constexpr float kMoneyPlacedVolume = 0.6125f;
constexpr float kAlarmVolume = 0.5f;
constexpr int kAlarmSteps = 6;
constexpr float kAlarmInterval = 0.25f;
constexpr float kAmbienceFade = 1.0f;
constexpr float kDuckFade = 0.1f;
} // namespace

void AudioController::Awake() {
    // The first controller wins. The early return leaves `instance` and the kept scene object as
    // they are.
    if (instance && instance.Get() != this) {
        engine::Log::Warning("A second AudioController on '{}' was removed", GetSceneObject().Name());
        engine::Destroy(*this);
        return;
    }
    instance = this;
    engine::World::Get().DontDestroyOnLoad(GetSceneObject());
    // A missing setting counts as on; any stored number other than 1 counts as off.
    IsSoundEnabled = engine::KeyValueStore::Instance().GetInt(SoundSettingsKey, 1) == 1;

    storeAmbient.SetLooping(engine::Looping::Loop);
    // The first fade-in rises from silence.
    storeAmbient.SetVolume(0);
}

// Returns a reference to the field itself, so the clip is fetched once and later calls reuse it. A
// clip assigned beforehand is kept.
const std::shared_ptr<const engine::AudioClip>&
AudioController::Made(std::shared_ptr<const engine::AudioClip>& clip, SoundBank::Sound sound) {
    if (!clip)
        clip = SoundBank::Shared(sound);
    return clip;
}

void AudioController::PlayAmbience() {
    if (!storeAmbient.Clip())
        storeAmbient.SetClip(Made(standardAmbient, SoundBank::Sound::StandardAmbient));
    storeAmbient.Play();
}

void AudioController::OnDestroy() {
    // A removed duplicate also comes through here and must not clear the reference to the
    // controller that stays.
    if (instance.Get() == this)
        instance.Reset();
    storeAmbient.Stop();
    audioSource.Stop();
}

// [SECTION] Effects

void AudioController::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volumeOverride) {
    if (!IsSoundEnabled)
        return;
    // Zero means "no volume given", so an effect can't be silenced by passing 0.
    audioSource.PlayOneShot(clip, volumeOverride > 0 ? volumeOverride : volume);
}

void AudioController::PlayMoneyPlaced() {
    PlaySound(Made(moneyPlaced, SoundBank::Sound::MoneyPlaced), kMoneyPlacedVolume);
}
void AudioController::PlayCoinPlaced() {
    PlaySound(Made(coinPlaced, SoundBank::Sound::CoinPlaced));
}
void AudioController::PlayPosMachineButtonPressed() {
    PlaySound(Made(posMachineButtonPress, SoundBank::Sound::PosMachineButtonPress));
}
void AudioController::PlayBarcodeScannerSuccess() {
    PlaySound(Made(barcodeScannerSuccess, SoundBank::Sound::BarcodeScannerSuccess));
}
void AudioController::PlayStoreUpgrade() {
    PlaySound(Made(storeUpgrade, SoundBank::Sound::StoreUpgrade));
}
void AudioController::PlayError() {
    PlaySound(Made(error, SoundBank::Sound::Error));
}

void AudioController::PlayMoneySound(const engine::Decimal& value) {
    // The parts make 9 with one decimal place, exactly 0.9. The comparison is strict: a value of
    // 0.5 or 0.9 gives the coin sound, 1 the banknote sound.
    if (value > engine::Decimal::FromParts(9, 0, 0, false, 1))
        PlayMoneyPlaced();
    else
        PlayCoinPlaced();
}

void AudioController::PlayAlarm() {
    // A new alarm restarts the sequence instead of overlapping the old one.
    StopRoutine(_alarm);
    _alarm = StartRoutine(Alarm());
}

engine::Routine AudioController::Alarm() {
    for (int step = 0; step < kAlarmSteps; ++step) {
        PlaySound(Made(thiefAlarm, SoundBank::Sound::ThiefAlarm), kAlarmVolume);
        // No wait follows the last step: six sounds with five gaps of 0.25 s put the last one 1.25
        // s after the first.
        if (step + 1 < kAlarmSteps)
            co_await engine::WaitForSeconds{kAlarmInterval};
    }
}

// [SECTION] Ambience

void AudioController::RunAmbience(engine::Routine routine) {
    StopRoutine(_ambience);
    _ambience = StartRoutine(std::move(routine));
}

void AudioController::FadeInStoreAmbience() {
    if (IsSoundEnabled)
        RunAmbience(FadeInAmbience());
}

engine::Routine AudioController::FadeInAmbience() {
    if (!storeAmbient.IsPlaying())
        PlayAmbience();
    co_await engine::FadeVolume(storeAmbient, ambientVolumeMax, kAmbienceFade);
}

void AudioController::FadeOutStoreAmbience(float duration) {
    if (IsSoundEnabled)
        RunAmbience(engine::FadeVolume(storeAmbient, ambientVolumeMin, duration));
}

void AudioController::FadeOutStoreAmbienceFor(float duration) {
    if (IsSoundEnabled)
        RunAmbience(DuckAmbience(duration));
}

engine::Routine AudioController::DuckAmbience(float duration) {
    co_await engine::FadeVolume(storeAmbient, ambientVolumeMin, kDuckFade);
    // The fade down is part of the requested time: for a duration of 3 s it takes 0.1 s, the wait
    // 2.9 s, and the return starts at 3 s. The wait runs in real time, so a changed game speed
    // doesn't stretch it.
    co_await engine::WaitForSecondsRealtime{duration - kDuckFade};
    // Coming back is an ambience change of its own: it checks the setting as it is now.
    if (IsSoundEnabled)
        co_await FadeInAmbience();
}

void AudioController::PlayThiefAmbient() {
    if (!IsSoundEnabled)
        return;
    // Without this, a return to the standard ambience still under way could swap the clip back
    // after the thief's has started.
    StopRoutine(_ambience);
    storeAmbient.SetClip(Made(thiefAmbient, SoundBank::Sound::ThiefAmbient));
    storeAmbient.Play();
}

void AudioController::StopThiefAmbient() {
    if (IsSoundEnabled)
        RunAmbience(ReturnToStandardAmbience());
}

engine::Routine AudioController::ReturnToStandardAmbience() {
    co_await engine::FadeVolume(storeAmbient, ambientVolumeMin, kAmbienceFade);
    // The clip changes only between the two fades, at the lowest volume, so the switch is barely
    // heard.
    storeAmbient.SetClip(Made(standardAmbient, SoundBank::Sound::StandardAmbient));
    storeAmbient.Play();
    co_await engine::FadeVolume(storeAmbient, ambientVolumeMax, kAmbienceFade);
}

void AudioController::UpdateAmbientSoundStatus(bool enable) {
    StopRoutine(_ambience);
    if (enable) {
        // Sets the full volume directly, because the fade that might have raised it was just
        // stopped.
        storeAmbient.SetVolume(ambientVolumeMax);
        if (!storeAmbient.IsPlaying())
            PlayAmbience();
    } else {
        storeAmbient.Stop();
    }
}

void AudioController::SetAudioEnabled(bool enable) {
    engine::KeyValueStore::Instance().SetInt(SoundSettingsKey, enable ? 1 : 0);
    IsSoundEnabled = enable;
    if (!enable) {
        // The fade is stopped along with the players, or a waiting duck would go on changing the
        // volume. A running alarm isn't stopped; its remaining steps stay silent through the check
        // in PlaySound.
        StopRoutine(_ambience);
        storeAmbient.Stop();
        audioSource.Stop();
    } else if (!storeAmbient.IsPlaying()) {
        UpdateAmbientSoundStatus(true);
    }
}
