// FlowFruit: one piece of the mini-game's produce. It hops to the counter when the level is won; a piece
// that reaches the floor ("Ground") is out of play and never goes to the counter; a piece still on the
// hopper's layer that passes the bucket's mouth ("FruitBomber") joins the default layer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string_view>

class FlowFruit : public engine::Component {
public:
    static constexpr std::string_view GroundTag = "Ground";
    static constexpr std::string_view BomberTag = "FruitBomber";
    static constexpr int HopperLayer = 15;
    static constexpr int DefaultLayer = 0;
    static constexpr float JumpPower = 1.0f;
    static constexpr float JumpDuration = 2.0f;
    static constexpr float Shrink = 0.3f;

    // Collision off, physics frozen, one hop of power 1 to `target` in 2 s while shrinking by 0.3.
    void Flow(engine::Vector3 target);
    // Back in play: collider on, physics on, on the hopper's layer (the spawner places it first).
    void Release();

protected:
    void Awake() override;

private:
    void Touched(engine::SceneObject& other);
    engine::Vector3 _scale{1, 1, 1};
};
