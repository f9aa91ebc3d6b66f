// The sound output: the silent driver plays in real time, and a missing device falls back to it with one
// line.
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Opens the sound output with different driver choices and checks the driver name, the playback
// and the number of log lines, counted by their line breaks. The driver comes from an environment
// variable that belongs to the whole process, so the fixture saves it before each test and
// restores it afterwards. The device is closed after each test too, so the next one opens its own.
std::size_t LinesOf(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // optional keeps "not set" apart from "set to empty".
        _savedDriver = driver ? std::optional<std::string>(driver) : std::nullopt;
    }
    void TearDown() override {
        // Closing comes first, so the device is gone before the variable changes.
        engine::AudioDevice::Close();
        if (_savedDriver)
            setenv("SDL_AUDIODRIVER", _savedDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> _savedDriver;
};

TEST_F(AudioDeviceTest, TheSilentDriverConsumesSoundAsADeviceWould) {
    ASSERT_TRUE(engine::AudioDevice::Open(engine::AudioBackend::Dummy));
    EXPECT_EQ(engine::AudioDevice::DriverName(), "dummy");
    // 441 samples at 44100 per second last 0.01 s.
    auto clip = std::make_shared<const engine::AudioClip>(
        engine::AudioClip{"short", 44100, std::vector<float>(441, 0.5f)});
    engine::VoiceId voice = engine::AudioDevice::GetMixer().Play(clip, 1.0f, engine::Looping::Once);
    // A hundredth of a second of sound; the device thread plays it out well within the limit.
    for (int wait = 0; wait < 500 && engine::AudioDevice::GetMixer().IsPlaying(voice); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(engine::AudioDevice::GetMixer().IsPlaying(voice));
}

TEST_F(AudioDeviceTest, NoDeviceMeansTheSilentDriverAndExactlyOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    ASSERT_TRUE(engine::AudioDevice::Open(engine::AudioBackend::System));
    EXPECT_EQ(engine::AudioDevice::DriverName(), "dummy");
    EXPECT_EQ(LinesOf(log.Text()), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("silent driver"));
}

TEST_F(AudioDeviceTest, AChosenDriverOpensWithoutComment) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    ASSERT_TRUE(engine::AudioDevice::Open(engine::AudioBackend::System));
    EXPECT_TRUE(engine::AudioDevice::IsOpen());
    // Choosing the silent driver by name is not a fallback, so nothing may be logged.
    EXPECT_EQ(log.Text(), "");
    engine::AudioDevice::Close();
    EXPECT_FALSE(engine::AudioDevice::IsOpen());
    // Once closed, the driver name is empty again.
    EXPECT_EQ(engine::AudioDevice::DriverName(), "");
}

} // namespace
