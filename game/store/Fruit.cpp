// A piece of produce moved by the finger and by short moves.
#include "game/store/Fruit.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void Fruit::SetSize(float size) {
    _size = size;
    GetTransform().SetLocalScale({size, size, size});
}

void Fruit::SelectedToMove() {
    if (!_startingPosition) {
        _startingPosition = GetTransform().Position();
        if (engine::Transform* parent = GetTransform().Parent())
            _home = parent->GetSceneObject();
    }
    engine::tween::Kill(GetSceneObject());
    engine::tween::MoveY(GetTransform(), LiftHeight, LiftDuration);
}

void Fruit::MoveBy(engine::Vector3 offset) {
    GetTransform().SetPosition(GetTransform().Position() + offset);
}

void Fruit::MoveTo(engine::Vector3 position) {
    engine::tween::Kill(GetSceneObject());
    engine::tween::Move(GetTransform(), position, MoveDuration);
}

void Fruit::PlaceBack() {
    engine::tween::Kill(GetSceneObject());
    IsPlacedOnScale = false;
    if (!_startingPosition)
        return;
    // Off the scale and into the basket again, so it stays with the basket wherever the scale goes.
    if (engine::SceneObject* home = _home.Get())
        GetTransform().SetParent(&home->GetTransform(), true);
    engine::tween::Move(GetTransform(), *_startingPosition, MoveDuration);
}
