// AudioClip: a sound held in memory as mono float samples in [-1, 1], with measurements of its level.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float Duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    bool IsEmpty() const { return samples.empty(); }
};

// The largest absolute sample; 0 for an empty buffer.
float Peak(const std::vector<float>& samples);
// Root mean square level; 0 for an empty buffer.
float Rms(const std::vector<float>& samples);

} // namespace engine
