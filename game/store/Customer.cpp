// The moves of a store character.
#include "game/store/Customer.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

namespace tween = engine::tween;
using engine::Ease;
using engine::Vector3;

// Moves a character by pairing tweens on its transform with parameters on the animator found among
// its children. Awake copies isFemale and Speed into that animator, so both must be set before the
// object wakes; Start then applies StartingAngle. Each walk goes through StartMove, which keeps
// the running sequence in _move, and the walks to the counter end with a callback that changes the
// pose on arrival.
void Customer::Awake() {
    _animator = GetSceneObject().GetComponentInChildren<engine::Animator>(true);
    if (_animator) {
        _animator->SetBool("Female", isFemale);
        _animator->speed = Speed;
    }
}

void Customer::Start() {
    GetTransform().SetLocalEulerAngles({0, StartingAngle, 0});
}

void Customer::SetState(int state) {
    if (_animator)
        _animator->SetInteger("CharacterState", state);
}

void Customer::SetTrigger(const char* trigger) {
    if (_animator)
        _animator->SetTrigger(trigger);
}

engine::Sequence& Customer::StartMove() {
    _move.Kill();
    _move = tween::CreateSequence(GetSceneObject());
    return _move;
}

void Customer::MoveToCheckOut() {
    SetState(StateWalking);
    engine::Transform& transform = GetTransform();
    StartMove()
        .Append(tween::Move(transform, checkOutPosition, CheckOutWalkDuration).SetEase(Ease::Linear))
        .Append(tween::RotateLocal(transform, {0, CounterYaw, 0}, TurnDuration))
        .AppendCallback([this] { StandIdle(); });
}

// No walking state is set here: the character shows a walk only if its animation already plays
// one, as with a Walk entryClip.
void Customer::MoveToCheckOutThief() {
    engine::Transform& transform = GetTransform();
    StartMove()
        .Append(tween::Move(transform, CounterPosition, ThiefWalkDuration).SetEase(Ease::Linear))
        .Append(tween::RotateLocal(transform, {0, CounterYaw, 0}, TurnDuration))
        .AppendCallback([this] { SetTrigger("Idle"); });
}

void Customer::MoveToCheckOutPolice(Vector3 target) {
    engine::Transform& transform = GetTransform();
    StartMove()
        .Append(tween::Move(transform, target, PoliceWalkDuration).SetEase(Ease::Linear))
        .Append(tween::RotateLocal(transform, {0, CounterYaw, 0}, TurnDuration))
        .AppendCallback([this] { SetTrigger("Catch"); });
}

void Customer::LeaveFromLeft() {
    SetState(StateWalking);
    engine::Transform& transform = GetTransform();
    // Turn and walk start together, so the 0.5 s turn is over well before the 1.25 s walk ends.
    StartMove()
        .Append(tween::RotateLocal(transform, {0, -StartingAngle, 0}, TurnDuration))
        .Join(tween::Move(transform, LeftExit, LeaveLeftDuration).SetEase(Ease::InQuad));
}

void Customer::LeaveFromLeftWalk() {
    // CharacterAnimation acts on CharacterState only when its value changes; the trigger starts
    // the walk even if the state was already StateWalking.
    SetTrigger("Walk");
    LeaveFromLeft();
}

void Customer::LeaveFromRight() {
    SetState(StateWalking);
    engine::Transform& transform = GetTransform();
    // The walk begins 0.25 s in, halfway through the 0.5 s turn, and ends at 0.25 + 1.5 = 1.75 s.
    StartMove()
        .Append(tween::RotateLocal(transform, {0, StartingAngle, 0}, TurnDuration))
        .Insert(LeaveRightDelay, tween::Move(transform, RightExit, LeaveRightDuration).SetEase(Ease::InQuad));
}

void Customer::GoHappy() {
    SetState(engine::Random::Range(0, 2) == 0 ? StateCheer : StateCheerAlternative);
}

void Customer::GetCaught() {
    SetTrigger("Caught");
}

void Customer::StandIdle() {
    SetState(StateIdle);
}

void Customer::Crouch() {
    SetTrigger("Crouch");
    SetState(StateCrouching);
}
