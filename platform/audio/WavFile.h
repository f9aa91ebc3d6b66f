// Writing clips as 16-bit PCM WAV files, to listen to a synthesised sound or inspect it with other tools.
#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace engine {

// Writes the clip as a mono 16-bit WAV file; false when the file cannot be written.
bool WriteWavFile(const std::string& path, const AudioClip& clip);

} // namespace engine
