// The sound player: the setting is stored and respected at the moment of each sound, effects play at their
// volumes, the alarm runs its six steps, and ambience fades reach their volumes on the stepped clock.
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/KeyValueStore.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// The audio device is opened once for the suite, so its count of started sounds runs on from test
// to test. Tests therefore compare counts before and after an action and never expect an absolute
// number.
class AudioControllerTest : public enginetest::WorldTest {
protected:
    // The dummy backend lets sounds be started and inspected without sound hardware.
    static void SetUpTestSuite() { engine::AudioDevice::Open(engine::AudioBackend::Dummy); }
    static void TearDownTestSuite() { engine::AudioDevice::Close(); }

    AudioControllerTest() { engine::KeyValueStore::OpenInMemory(); }

    // The controller reads the sound setting as it is created, so a test that needs a certain
    // setting must store it first.
    AudioController& CreateController() {
        return engine::CreateObject("audio").AddComponent<AudioController>();
    }
    engine::Mixer& mixer() { return engine::AudioDevice::GetMixer(); }
    std::uint64_t started() { return mixer().StartedCount(); }
    // Frames of 1/60 s; a fade of n seconds has surely finished after n × 60 + 2 frames.
    void Frames(int frames) { world().StepFrames(frames); }
};

TEST_F(AudioControllerTest, TheSettingIsReadWhenTheControllerAwakes) {
    struct Case {
        std::optional<int> stored;
        bool enabled;
    };
    // Only a stored 1 or no entry at all means on; another number such as 2 counts as off.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        // Clears what the case before stored, so the first case really has no entry.
        engine::KeyValueStore::Instance().DeleteAll();
        if (c.stored)
            engine::KeyValueStore::Instance().SetInt(AudioController::SoundSettingsKey, *c.stored);
        AudioController& audio = CreateController();
        EXPECT_EQ(audio.IsSoundEnabled, c.enabled) << (c.stored ? *c.stored : -1);
        EXPECT_EQ(AudioController::instance.Get(), &audio);
        // The controller must be gone before the next case creates one, since a second controller
        // beside a living one removes itself. The destruction completes on the frame stepped
        // below.
        engine::Destroy(audio.GetSceneObject());
        Frames(1);
        EXPECT_FALSE(AudioController::instance);
    }
}

TEST_F(AudioControllerTest, TheControllerOutlivesSceneLoadsAndStaysTheOnlyOne) {
    world().RegisterScene("AudioControllerTest.Scene", [] {});
    AudioController& audio = CreateController();
    world().LoadSceneImmediately("AudioControllerTest.Scene");
    EXPECT_EQ(AudioController::instance.Get(), &audio);

    // Held through a Ref, which turns empty when its object goes; a plain reference would dangle
    // after the next frame.
    engine::Ref<AudioController> second = &CreateController();
    Frames(1);
    EXPECT_FALSE(second) << "a second controller removes itself";
    EXPECT_EQ(AudioController::instance.Get(), &audio);
}

TEST_F(AudioControllerTest, TheSettingIsStoredAndEveryEffectHonoursIt) {
    AudioController& audio = CreateController();
    audio.SetAudioEnabled(false);
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("IsSoundEnabled", -1), 0);
    const std::uint64_t before = started();
    audio.PlayError();
    audio.PlayCoinPlaced();
    audio.PlaySound(audio.storeUpgrade, 0.9f);
    EXPECT_EQ(started(), before);

    audio.SetAudioEnabled(true);
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("IsSoundEnabled", -1), 1);
    audio.PlayError();
    EXPECT_EQ(mixer().LastStarted().clip, audio.error);
}

TEST_F(AudioControllerTest, EffectsPlayAtTheirOwnVolumeOrTheDefault) {
    AudioController& audio = CreateController();
    // The controller takes its clips from the bank when it first plays them.
    EXPECT_FALSE(audio.error);
    // Fetched from the bank directly because the controller's own handle is still empty at this
    // point.
    const auto& error = SoundBank::Shared(SoundBank::Sound::Error);
    audio.PlaySound(error, 0.3f);
    EXPECT_FLOAT_EQ(mixer().LastStarted().volume, 0.3f);
    audio.PlaySound(error);
    EXPECT_FLOAT_EQ(mixer().LastStarted().volume, audio.volume);
    audio.PlayMoneyPlaced();
    // This effect has a volume of its own and does not use the controller's default.
    EXPECT_FLOAT_EQ(mixer().LastStarted().volume, 0.6125f);
}

TEST_F(AudioControllerTest, PiecesAboveNinetyCentsSoundLikeBanknotes) {
    AudioController& audio = CreateController();
    struct Case {
        const char* value;
        // A reference, because the controller's clips are still empty when the table is made. A
        // copy would stay empty, while the reference shows the clip loaded by the time it is
        // compared.
        const std::shared_ptr<const engine::AudioClip>& clip;
    };
    const Case cases[] = {{"0.9", audio.coinPlaced},
                          {"0.5", audio.coinPlaced},
                          {"0.91", audio.moneyPlaced},
                          {"1", audio.moneyPlaced},
                          {"50", audio.moneyPlaced}};
    for (const Case& c : cases) {
        // Parsed as a decimal, so 0.9 is exact and falls on the coin side of the limit, with 0.91
        // just above it.
        audio.PlayMoneySound(engine::Decimal::Parse(c.value));
        EXPECT_EQ(mixer().LastStarted().clip, c.clip) << c.value;
    }
}

TEST_F(AudioControllerTest, TheAlarmSoundsSixTimesAQuarterSecondApartAndChecksTheSettingEachTime) {
    AudioController& audio = CreateController();
    std::uint64_t before = started();
    // The first of the six sounds starts inside this call, before a frame is stepped.
    audio.PlayAlarm();
    EXPECT_EQ(started(), before + 1);
    EXPECT_FLOAT_EQ(mixer().LastStarted().volume, 0.5f);
    Frames(15);
    EXPECT_EQ(started(), before + 2);
    // 75 frames have now passed, 1.25 seconds, which is when the sixth sound is due: five gaps of
    // 15 frames. The 60 frames after that show there is no seventh.
    Frames(60);
    EXPECT_EQ(started(), before + 6);
    Frames(60);
    EXPECT_EQ(started(), before + 6);

    // Off: the steps run and nothing is heard; switched on halfway, the rest is heard.
    audio.IsSoundEnabled = false;
    before = started();
    audio.PlayAlarm();
    // The steps at frames 0, 15 and 30 pass unheard. Those at 45, 60 and 75 come after the sound
    // is switched on, hence three more.
    Frames(31);
    EXPECT_EQ(started(), before);
    audio.IsSoundEnabled = true;
    Frames(60);
    EXPECT_EQ(started(), before + 3);
}

TEST_F(AudioControllerTest, FadesReachTheirVolumesOnTheClock) {
    AudioController& audio = CreateController();
    audio.FadeInStoreAmbience();
    EXPECT_TRUE(audio.storeAmbient.IsPlaying());
    EXPECT_EQ(audio.storeAmbient.Clip(), audio.standardAmbient);
    // Half of the one-second fade, so the volume must lie strictly between silence and its
    // maximum.
    Frames(30);
    EXPECT_GT(audio.storeAmbient.Volume(), 0.0f);
    EXPECT_LT(audio.storeAmbient.Volume(), audio.ambientVolumeMax);
    Frames(32);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMax);

    audio.FadeOutStoreAmbience(1.0f);
    Frames(62);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMin);

    audio.FadeInStoreAmbience();
    Frames(62);
    // The fade down, the wait and the fade back run from this call. The checks fall at 8 frames
    // (0.13 s), 118 frames (1.97 s) and 182 frames (3.03 s).
    audio.FadeOutStoreAmbienceFor(2.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMin) << "ducked within 0.1 s";
    Frames(110);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMin) << "still ducked before 2 s";
    Frames(64);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMax) << "back 1 s after the 2 s";
}

TEST_F(AudioControllerTest, TheThiefAmbienceTakesOverAndHandsBackWithFades) {
    AudioController& audio = CreateController();
    audio.FadeInStoreAmbience();
    Frames(62);
    // The clip changes inside the call, with no frame stepped, whereas the way back needs a fade.
    audio.PlayThiefAmbient();
    EXPECT_EQ(audio.storeAmbient.Clip(), audio.thiefAmbient);
    EXPECT_TRUE(audio.storeAmbient.IsPlaying());

    audio.StopThiefAmbient();
    Frames(30);
    EXPECT_EQ(audio.storeAmbient.Clip(), audio.thiefAmbient) << "fading the thief's out first";
    // 62 frames in all finish the one-second fade-out, and only then is the standard clip put
    // back. Its own fade-in takes the 62 frames after that.
    Frames(32);
    EXPECT_EQ(audio.storeAmbient.Clip(), audio.standardAmbient);
    EXPECT_TRUE(audio.storeAmbient.IsPlaying());
    Frames(62);
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMax);
}

TEST_F(AudioControllerTest, WithSoundOffTheAmbienceStaysQuietButTheSettingsSwitchActsAtOnce) {
    AudioController& audio = CreateController();
    audio.SetAudioEnabled(false);
    audio.FadeInStoreAmbience();
    audio.PlayThiefAmbient();
    Frames(62);
    EXPECT_FALSE(audio.storeAmbient.IsPlaying());

    // The stored setting is still off here, so the switch follows its argument. It starts the
    // ambience at full volume with no fade and no frame stepped.
    audio.UpdateAmbientSoundStatus(true);
    EXPECT_TRUE(audio.storeAmbient.IsPlaying());
    EXPECT_FLOAT_EQ(audio.storeAmbient.Volume(), audio.ambientVolumeMax);
    audio.UpdateAmbientSoundStatus(false);
    EXPECT_FALSE(audio.storeAmbient.IsPlaying());
}

} // namespace
