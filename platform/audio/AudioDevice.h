// AudioDevice: the sound output. It owns the game's one Mixer, which exists whether or not a device is open,
// so everything that plays sounds behaves the same with real speakers, the silent driver, or none.
//
// Implements: opening the platform's sound device through SDL (float stereo at the mixer's rate; SDL
// converts for the hardware), the fallback to SDL's silent "dummy" driver when there is no device, closing.
#pragma once

#include "platform/audio/Mixer.h"

#include <string>

namespace engine {

enum class AudioBackend {
    System, // the platform's sound device; the silent driver (with one log line) when there is none
    Dummy,  // SDL's silent driver, which consumes sound in real time: headless runs and tests
};

class AudioDevice {
public:
    // Opens the output (closing one already open). Returns false only when not even the silent driver
    // opened; the mixer then simply isn't heard.
    static bool Open(AudioBackend backend = AudioBackend::System);
    static void Close();
    // At the end of the program: stops the sound at once without waiting for the device's thread (closing
    // waits for it to finish its buffer, tens of milliseconds); nothing can be played afterwards.
    static void CloseAtExit();
    static bool IsOpen();
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", …); empty when closed.
    static const std::string& DriverName();
    // The game's mixer: every AudioSource plays through it.
    static Mixer& GetMixer();
};

} // namespace engine
