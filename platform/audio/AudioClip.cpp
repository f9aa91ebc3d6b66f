// Level measurements of sample buffers.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Measures loudness in one pass over a buffer: for samples 0.6 and -0.8, Peak gives 0.8 and Rms
// about 0.707.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const std::vector<float>& samples) {
    if (samples.empty())
        return 0;
    // Summed in double so that small squares still count late in a long buffer.
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

} // namespace engine
