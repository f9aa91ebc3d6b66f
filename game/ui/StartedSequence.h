// StartedSequence: holds a running animation of its object, so that whoever started it can stop it later
// (ButtonExtensions' shake). One component per running sequence.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class StartedSequence : public engine::Component {
public:
    engine::Sequence sequence;

    // Kills the sequence where it stands.
    void Stop() { sequence.Kill(); }

protected:
    void OnDestroy() override { Stop(); }
};
