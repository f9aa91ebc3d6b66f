// One banknote or coin in the scene: its value and the moves it makes when picked up, dropped, refused or
// taken away. Its look (mesh, colours, banknote face) and collider come from whoever built its object;
// `MoneySpawner` builds it and adds this behaviour.
//
// Every move is a tween targeted at the piece's own object, so it dies with the piece. Durations are in
// seconds of game time.
#pragma once

#include "game/level/GameState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class Money : public engine::Component {
public:
    static constexpr float MoveDuration = 0.25f;
    static constexpr float LiftDuration = 0.05f;
    static constexpr float ShakeDuration = 0.05f;
    static constexpr float ShakeDistance = 0.015f;
    static constexpr float ReturnDuration = 0.3f;
    static constexpr float RemoveDuration = 0.3f;
    // World heights a picked-up piece is lifted to: lower while cash goes into the drawer.
    static constexpr float InsertMoneyLiftHeight = 1.15f;
    static constexpr float LiftHeight = 1.25f;
    // Lifted pieces are nudged this far towards the back while change is given.
    static constexpr float RefundLiftDepthOffset = 0.01f;
    // A piece in the hand, or on its way back or into place, is drawn over the counter, the drawer and its
    // display, which it passes above or near.
    static constexpr int HeldSortingOrder = 10;

    // The denomination; set once by the spawner right after the piece is made.
    engine::Decimal value;

    // Replaces the look's material (banknote skins).
    void SetMaterial(const engine::Material& material);
    // Whether touches and rays can hit the piece; off when it is made.
    void EnableCollider(bool enable);
    bool IsColliderEnabled() const;

    void MoveTo(engine::Vector3 position);
    void MoveToLocal(engine::Vector3 position);
    // At once, while a finger drags the piece.
    void MoveBy(engine::Vector3 offset);
    // Picked up from the counter or a slot: remembers where it lay and lifts it.
    void SelectedToMove(GameState state);
    // Picked up while change is given: remembers where it lay and lifts it above `position`.
    void SelectedToMoveOnRefund(engine::Vector3 position);
    // A drop was refused: pickable again, shakes and returns to where it was picked up.
    void PlaceBack();
    // Stops every move of the piece, shakes it sideways and sends it back to where it was picked up.
    void AnimateWrongMoveBack();
    // As AnimateWrongMoveBack, and the piece is hidden RemoveDuration after the call.
    void PlaceBackAndRemoveSelf();
    // Flies to `position`, then is hidden.
    void GoThereAndRemoveSelf(engine::Vector3 position);
    // Where the piece was last picked up.
    engine::Vector3 GetInitialPos() const { return _deckPosition; }
    // Picked up and not yet come to rest: drawn over the counter and the drawer (HeldSortingOrder).
    bool IsRaised() const;
    // Picking up raises the piece and its own moves lower it where they end; whoever else moves it into
    // place lowers it there.
    void SetRaised(bool raised);

protected:
    void Awake() override;

private:
    engine::Routine HideAfter(float seconds);
    void PickUp();

    engine::Vector3 _deckPosition{};
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};
