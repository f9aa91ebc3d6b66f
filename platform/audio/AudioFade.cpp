// Volume fades.
#include "platform/audio/AudioFade.h"

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

// Steps the volume once a frame from its value at the start; zero or negative seconds skip the
// loop and set the target at once.
Routine FadeVolume(AudioSource& source, float target, float seconds) {
    const float start = source.Volume();
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame{};
        elapsed += Time::UnscaledDeltaTime();
        // The cap stops a long last frame overshooting.
        source.SetVolume(mathf::Lerp(start, target, std::min(1.0f, elapsed / seconds)));
    }
    source.SetVolume(target);
}

} // namespace engine
