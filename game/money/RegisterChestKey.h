// The chest key hidden in a drawer compartment, and its pick-up animation.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Animator.h"

class RegisterChestKey : public engine::Component {
public:
    static constexpr const char* CollectTrigger = "Collect";
    static constexpr float RiseDelay = 0.25f;
    static constexpr float RiseHeight = 0.15f;
    static constexpr float RiseDuration = 0.75f;
    static constexpr float ShrinkDuration = 0.2f;

    // Scene-wired: the key's animation parameters (optional).
    engine::Ref<engine::Animator> animator;

    // Fires "Collect", then after RiseDelay lifts the key by RiseHeight over RiseDuration, shrinks it to
    // nothing over ShrinkDuration and hides it. The moves are tweens of the key's own object.
    void AnimateCollect();
};
