// The SDL sound output behind the game's mixer.
//
// Why our own mixer over SDL_OpenAudioDevice and not SDL2_mixer: every sound of the game is synthesised at
// start-up as float samples, and the volume fades follow the engine clock, so what we need is a small float
// mixer with per-voice volume that the game thread can steer. SDL2_mixer would want its chunks converted to
// the device format, gives volumes in 128 integer steps and runs its fades on its own clock; our mixer is a
// hundred lines, has no dependency beyond SDL itself, and the silent driver runs the very same voices (they
// start, glide, loop and end on the same frames; only the samples, which nobody hears, are not mixed).
#include "platform/audio/AudioDevice.h"

#include "platform/base/Log.h"

#include <SDL.h>
#include <atomic>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 512; // about 12 ms: short enough that a tap and its sound feel as one

Mixer& TheMixer() {
    static Mixer mixer(kSampleRate);
    return mixer;
}

SDL_AudioDeviceID g_device = 0;
std::string g_driverName;
// False on the silent driver: nobody hears its output, so the voices only move on (as they would playing)
// and no sample is mixed. Set before the device's thread starts calling.
std::atomic<bool> g_heard = true;

void SDLCALL FillBuffer(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<Mixer*>(userdata);
    int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    if (g_heard.load(std::memory_order_relaxed)) {
        mixer->Render(reinterpret_cast<float*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        mixer->Advance(frames);
    }
}

// SDL picks ALSA when no sound server answers; on a machine without sound cards ALSA then fails noisily
// (straight to stderr) when a device is opened, so a missing /dev/snd counts as no device.
bool DriverHasNoDevice(std::string_view driver) {
#ifdef __linux__
    std::error_code ec;
    return driver == "alsa" && !std::filesystem::exists("/dev/snd", ec);
#else
    (void)driver;
    return false;
#endif
}

// How SDL audio was started, so it is stopped the same way: the platform's choice goes through the
// subsystem count (which honours SDL_AUDIODRIVER); a named driver is started directly.
enum class Started { No, Subsystem, Driver };
Started g_started = Started::No;

bool InitDriver(const char* driver) {
    bool ok = driver ? SDL_AudioInit(driver) == 0 : SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    g_started = !ok ? Started::No : (driver ? Started::Driver : Started::Subsystem);
    return ok;
}

void QuitDriver() {
    if (g_started == Started::Subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else if (g_started == Started::Driver)
        SDL_AudioQuit();
    g_started = Started::No;
}

SDL_AudioDeviceID OpenOutput() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = FillBuffer;
    wanted.userdata = &TheMixer();
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts our float stereo to whatever the hardware takes.
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

} // namespace

bool AudioDevice::Open(AudioBackend backend) {
    Close();
    std::string problem;
    if (backend == AudioBackend::System) {
        if (!InitDriver(nullptr)) {
            problem = SDL_GetError();
        } else if (const char* name = SDL_GetCurrentAudioDriver(); DriverHasNoDevice(name ? name : "")) {
            problem = "no sound card";
            QuitDriver();
        } else if ((g_device = OpenOutput()) == 0) {
            problem = SDL_GetError();
            QuitDriver();
        }
        if (g_device == 0)
            Log::Info("No sound device ({}); sound plays on the silent driver", problem);
    }
    if (g_device == 0) {
        if (!InitDriver("dummy")) {
            Log::Warning("Sound is off: the silent driver did not start ({})", SDL_GetError());
            return false;
        }
        if ((g_device = OpenOutput()) == 0) {
            Log::Warning("Sound is off: the silent driver did not open ({})", SDL_GetError());
            QuitDriver();
            return false;
        }
    }
    const char* name = SDL_GetCurrentAudioDriver();
    g_driverName = name ? name : "";
    g_heard = g_driverName != "dummy";
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (g_device == 0)
        return;
    SDL_CloseAudioDevice(g_device);
    QuitDriver();
    g_device = 0;
    g_driverName.clear();
}

void AudioDevice::CloseAtExit() {
    if (g_device == 0)
        return;
    // Paused under the device's lock, the callback is never called again; the device and its thread go
    // with the process.
    SDL_PauseAudioDevice(g_device, 1);
    g_device = 0;
    g_driverName.clear();
}

bool AudioDevice::IsOpen() {
    return g_device != 0;
}

const std::string& AudioDevice::DriverName() {
    return g_driverName;
}

Mixer& AudioDevice::GetMixer() {
    return TheMixer();
}

} // namespace engine
