// The card's moves.
#include "game/money/CreditCard.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

// Slides the payment card to the terminal and back; the rotation stored on waking is needed for
// the return, since the trip out turns the card to the slot.
void CreditCard::Awake() {
    _restRotation = GetTransform().Rotation();
}

void CreditCard::MoveToPosMachine(const engine::Transform& target) {
    // Ends any move still running, which would otherwise compete with the new one.
    engine::tween::Kill(GetSceneObject());
    engine::tween::Move(GetTransform(), target.Position(), MoveDuration);
    engine::tween::RotateQuaternion(GetTransform(), target.Rotation(), MoveDuration);
}

void CreditCard::MoveBackToCustomer(engine::Vector3 position) {
    engine::tween::Kill(GetSceneObject());
    engine::tween::Move(GetTransform(), position, MoveDuration);
    engine::tween::RotateQuaternion(GetTransform(), _restRotation, MoveDuration);
}
