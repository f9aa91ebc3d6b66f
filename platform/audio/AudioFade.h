// Volume fades of an AudioSource on the engine clock, as routines of the component that owns the source.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Routine.h"

namespace engine {

// Moves the source's volume linearly to `target` over `seconds` of real time (sound keeps fading while the
// game is paused), reaching it exactly on the last frame. Start it on the component that owns `source`, so
// the fade ends with the source; starting another fade of the same source should stop this one first.
Routine FadeVolume(AudioSource& source, float target, float seconds);

} // namespace engine
