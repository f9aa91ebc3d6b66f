// ShineEffect: a glint that sparkles on a button again and again to say "something here is worth a tap".
// Put it on the glint's object (a small star over the button): Play makes it grow, turn and fade out every
// 1.6 s; Stop hides it. The builder leaves the glint hidden until played. Its tweens die with the object.
#pragma once

#include "platform/engine/Component.h"

class ShineEffect : public engine::Component {
public:
    static constexpr float GlintSeconds = 0.6f;
    static constexpr float PauseSeconds = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

private:
    bool _playing = false;
};
