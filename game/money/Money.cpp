// The moves of a banknote or coin.
#include "game/money/Money.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace tween = engine::tween;

// Moves one banknote or coin with tweens and keeps its touchability and drawing order in step with
// them. Picking up switches the collider off, raises the piece and stores where it lay; a refusal
// plays a shake and flies back to that stored place. Moves that end at rest lower the piece on
// completion, and the removing ones also deactivate its object. A pick-up therefore has to come
// before any move back, which relies on the stored position.
void Money::Awake() {
    engine::SceneObject& object = GetSceneObject();
    engine::BoxCollider* collider = object.GetComponentInChildren<engine::BoxCollider>(true);
    if (!collider)
        collider = &object.AddComponent<engine::BoxCollider>();
    _boxCollider = collider;
    _meshRenderer = object.GetComponentInChildren<engine::MeshRenderer>(true);
    // Whoever places the piece makes it pickable when it is ready to be picked.
    EnableCollider(false);
}

void Money::SetMaterial(const engine::Material& material) {
    if (_meshRenderer)
        _meshRenderer->material = material;
}

void Money::EnableCollider(bool enable) {
    if (_boxCollider)
        _boxCollider->SetEnabled(enable);
}

bool Money::IsColliderEnabled() const {
    return _boxCollider && _boxCollider->Enabled();
}

void Money::MoveTo(engine::Vector3 position) {
    tween::Move(GetTransform(), position, MoveDuration).OnComplete([this] { SetRaised(false); });
}

void Money::MoveToLocal(engine::Vector3 position) {
    tween::MoveLocal(GetTransform(), position, MoveDuration).OnComplete([this] { SetRaised(false); });
}

bool Money::IsRaised() const {
    return _meshRenderer && _meshRenderer->sortingOrder == HeldSortingOrder;
}

void Money::SetRaised(bool raised) {
    if (_meshRenderer)
        _meshRenderer->sortingOrder = raised ? HeldSortingOrder : 0;
}

void Money::MoveBy(engine::Vector3 offset) {
    GetTransform().Translate(offset);
}

void Money::PickUp() {
    EnableCollider(false);
    SetRaised(true);
    // Stored before the callers start their lift, so the way back ends where the piece lay and not
    // in mid-air.
    _deckPosition = GetTransform().Position();
}

void Money::SelectedToMove(GameState state) {
    PickUp();
    // An absolute world height, not an offset: the piece ends at 1.15 or 1.25 wherever it started.
    const float height = state == GameState::InsertMoney ? InsertMoneyLiftHeight : LiftHeight;
    tween::MoveY(GetTransform(), height, LiftDuration);
}

void Money::SelectedToMoveOnRefund(engine::Vector3 position) {
    PickUp();
    tween::Move(GetTransform(), {position.x, LiftHeight, position.z + RefundLiftDepthOffset}, LiftDuration);
}

void Money::PlaceBack() {
    EnableCollider(true);
    AnimateWrongMoveBack();
}

void Money::AnimateWrongMoveBack() {
    engine::Transform& transform = GetTransform();
    // A lift or move still running would pull against the shake, so it is stopped before x is
    // read.
    tween::Kill(GetSceneObject());
    const float x = transform.LocalPosition().x;
    // From a local x of 0.2 the piece goes to 0.185, then 0.215, then home: 0.05 + 0.05 + 0.3 =
    // 0.4 s in all. The shake is in local space, the return in world space, as the stored position
    // is.
    tween::CreateSequence(GetSceneObject())
        .Append(tween::MoveLocalX(transform, x - ShakeDistance, ShakeDuration))
        .Append(tween::MoveLocalX(transform, x + ShakeDistance, ShakeDuration))
        .Append(tween::Move(transform, _deckPosition, ReturnDuration))
        .OnComplete([this] { SetRaised(false); });
}

void Money::PlaceBackAndRemoveSelf() {
    AnimateWrongMoveBack();
    // A routine, not a delayed tween: a later refusal kills the piece's tweens but must not keep it shown.
    StartRoutine(HideAfter(RemoveDuration));
}

void Money::GoThereAndRemoveSelf(engine::Vector3 position) {
    // Lowering and hiding hang on this tween's completion; if it is killed on the way, the piece
    // stays visible and raised.
    tween::Move(GetTransform(), position, RemoveDuration).OnComplete([this] {
        SetRaised(false);
        GetSceneObject().SetActive(false);
    });
}

engine::Routine Money::HideAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The piece is hidden after 0.3 s, before the 0.4 s shake and return has run out, so the
    // drawing order is reset here and not left to that sequence.
    SetRaised(false);
    GetSceneObject().SetActive(false);
}
