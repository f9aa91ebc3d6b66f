// ShineTurn: the endless turn of the soft rays behind a reward's picture: half a turn per period, linear,
// each half continuing from where the last ended. The tween belongs to the shine's object.
#pragma once

#include "platform/engine/Tween.h"

namespace engine {
class Transform;
}

engine::TweenHandle TurnShineForever(engine::Transform& shine, float halfTurnSeconds);
