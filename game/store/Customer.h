// One character of the store floor — a customer, a thief, a police officer or an idle shopper — with its
// walk-in and walk-out moves. The moves only set the character's animator parameters; CharacterAnimation
// turns them into poses.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "platform/render/Animator.h"

class Customer : public engine::Component {
public:
    // The values of the animator's "CharacterState".
    static constexpr int StateWalking = 0;
    static constexpr int StateCheer = 2;
    static constexpr int StateCheerAlternative = 3;
    static constexpr int StateIdle = 4;
    static constexpr int StateCrouching = 33;

    static constexpr float CheckOutWalkDuration = 1.5f;
    static constexpr float ThiefWalkDuration = 0.75f;
    static constexpr float PoliceWalkDuration = 1.25f;
    static constexpr float TurnDuration = 0.5f;
    static constexpr float LeaveLeftDuration = 1.25f;
    static constexpr float LeaveRightDelay = 0.25f;
    static constexpr float LeaveRightDuration = 1.5f;
    static constexpr engine::Vector3 LeftExit{-1.5f, 0, 0};
    static constexpr engine::Vector3 RightExit{1.5f, 0, 0};
    // Where the thief stops, and the yaw every character turns to at the counter (facing the player).
    static constexpr engine::Vector3 CounterPosition{0, 0, 0};
    static constexpr float CounterYaw = 180.0f;

    // Set from the character's template when it is made.
    int Id = 0;
    bool isKid = false;
    bool isPoolCustomer = false;
    bool isFemale = false;
    // The yaw (degrees) the character faces when it first runs, and its animation speed.
    float StartingAngle = 90.0f;
    float Speed = 1.0f;
    bool isThief = false;
    engine::Vector3 checkOutPosition{};

    void MoveToCheckOut();
    void MoveToCheckOutThief();
    void MoveToCheckOutPolice(engine::Vector3 target);
    void LeaveFromLeft();
    void LeaveFromLeftWalk();
    void LeaveFromRight();
    void GoHappy();
    void GetCaught();
    void StandIdle();
    void Crouch();
    void SetAsThief() { isThief = true; }
    // The police officer needs nothing extra.
    void SetAsPolice() {}

    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetState(int state);
    void SetTrigger(const char* trigger);
    // A new move replaces the one running, so two moves never pull the character in two directions.
    engine::Sequence& StartMove();

    engine::Ref<engine::Animator> _animator;
    engine::Sequence _move;
};
