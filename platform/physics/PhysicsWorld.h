// PhysicsWorld: the rigid-body simulation of the running world, its gravity and its layer collision matrix.
//
// It steps a fixed 1/120 s of game time at a time, right after the clock advances and before any Update, as
// many steps as the frame's game time allows (at most eight a frame; a longer frame slows the bodies down
// rather than letting them tunnel). It takes part: every Rigidbody with its collider, every enabled
// SphereCollider, and every BoxCollider with collidesWithBodies (static unless its object has a Rigidbody),
// on active objects. Lengths are in world units, produce of 0.08 units across behaves like fruit (the
// solver works at ten times the scale, so its tolerances stay small against such bodies). Two runs from
// the same start give the same result. It lives as long as the engine world; a reset world starts anew.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr float FixedStep = 1.0f / 120.0f;
    static constexpr int MaxStepsPerFrame = 8;

    // Starts the simulation of the running world, if it is not running yet.
    static void Attach();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // Whether bodies on layers a and b pass through each other (by default every layer meets every layer).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Bodies and colliders simulated after the last step.
    static int SimulatedCount();
};

} // namespace engine
