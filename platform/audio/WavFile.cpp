// The WAV writer.
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {
// Builds a complete WAV image in memory and writes it to disk in one go. The helper appends
// integers lowest byte first, as the format requires whatever the machine's own byte order, and
// the writer uses it for the header fields and then for each sample.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}
} // namespace

bool WriteWavFile(const std::string& path, const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // This size counts what follows it: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);       // format chunk size
    PutLittleEndian(bytes, 1, 2);        // PCM
    PutLittleEndian(bytes, 1, 2);        // mono
    PutLittleEndian(bytes, rate, 4);     // frames per second
    PutLittleEndian(bytes, rate * 2, 4); // bytes per second
    PutLittleEndian(bytes, 2, 2);        // bytes per frame
    PutLittleEndian(bytes, 16, 2);       // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping first keeps loud samples from overflowing 16 bits; 0.5 becomes 16384.
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace engine
