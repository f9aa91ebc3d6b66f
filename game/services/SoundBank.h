// SoundBank: the recipes of every sound of the game. Nothing is shipped as audio: each clip is synthesised
// from noise, oscillators and filters the first time it is asked for (a millisecond or two each).
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;
    // Sounds with little above a few kilohertz are made at a lower rate (the mixer resamples them as they
    // play): half or a quarter of the work at start-up, and no difference to the ear.
    static constexpr int kHalfRate = kSampleRate / 2;
    static constexpr int kQuarterRate = kSampleRate / 4;

    // A banknote laid in the drawer: a short paper rustle with a soft landing.
    static engine::AudioClip MoneyPlaced(int sampleRate = kSampleRate);
    // A coin dropped into its compartment: a metallic clink and a small bounce.
    static engine::AudioClip CoinPlaced(int sampleRate = kSampleRate);
    // A wrong move: a low double buzz.
    static engine::AudioClip Error(int sampleRate = kSampleRate);
    // A store upgrade: a bright rising fanfare ending on a chord, with a sparkle.
    static engine::AudioClip StoreUpgrade(int sampleRate = kHalfRate);
    // A barcode read: the scanner's short high beep.
    static engine::AudioClip BarcodeScannerSuccess(int sampleRate = kSampleRate);
    // A key of the card terminal: a plastic click and a tiny confirmation beep.
    static engine::AudioClip PosMachineButtonPress(int sampleRate = kSampleRate);
    // One whoop of the thief alarm (played six times, a quarter second apart).
    static engine::AudioClip ThiefAlarm(int sampleRate = kSampleRate);
    // The shop's background: distant chatter and room tone, a seamless loop.
    static engine::AudioClip StandardAmbient(int sampleRate = kQuarterRate);
    // The tense background of a thief level: a low drone and a heartbeat, a seamless loop.
    static engine::AudioClip ThiefAmbient(int sampleRate = kQuarterRate);

    enum class Sound {
        MoneyPlaced,
        CoinPlaced,
        Error,
        StoreUpgrade,
        BarcodeScannerSuccess,
        PosMachineButtonPress,
        ThiefAlarm,
        StandardAmbient,
        ThiefAmbient
    };
    // One of them at its usual rate, shared, made on first use.
    static const std::shared_ptr<const engine::AudioClip>& Shared(Sound sound);

    // All of them, shared (the first call makes every one).
    struct Clips {
        std::shared_ptr<const engine::AudioClip> moneyPlaced, coinPlaced, error, storeUpgrade,
            barcodeScannerSuccess, posMachineButtonPress, thiefAlarm, standardAmbient, thiefAmbient;
    };
    static const Clips& Shared();
};
