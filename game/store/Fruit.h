// One piece of loose produce in the scale's basket: the player drags it onto the scale, or off the scale
// back to its place in the basket. Its size scales it and its weight.
#pragma once

#include "game/config/FruitType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <optional>

class Fruit;

// Builds one piece's look under `parent` (at the parent's origin) and returns its object; the basket adds
// the Fruit behaviour.
using FruitTemplate = std::function<engine::SceneObject&(engine::Transform& parent)>;

class Fruit : public engine::Component {
public:
    static constexpr float LiftHeight = 1.35f;
    static constexpr float LiftDuration = 0.05f;
    static constexpr float MoveDuration = 0.3f;

    FruitType MyType = FruitType::Green_Apple;
    bool IsPlacedOnScale = false;

    float Size() const { return _size; }
    // Also scales the piece to (size, size, size).
    void SetSize(float size);

    // Picked up: the first time, remembers where it lay; lifts it.
    void SelectedToMove();
    void MoveBy(engine::Vector3 offset);
    void MoveTo(engine::Vector3 position);
    // Back to where it was first picked up, into its basket again.
    void PlaceBack();

    // The scale's place it lies on, while on the scale (the scale keeps it).
    int scalePlace = -1;

private:
    float _size = 1;
    std::optional<engine::Vector3> _startingPosition;
    engine::Ref<engine::SceneObject> _home;
};
