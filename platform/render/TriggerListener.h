// TriggerListener: what a component implements to hear about the colliders touching a trigger box on its
// object. The physics' trigger step (Physics::StepTriggers, run at every frame start once a collider exists)
// tells every such component on either object of a touching pair in which at least one box is a trigger:
//
//     class Scanner : public engine::Component, public engine::TriggerListener {
//         void OnTriggerStay(engine::BoxCollider& other) override { if
//         (other.GetSceneObject().CompareTag("Tag")) ... }
//     };
//
// - OnTriggerEnter: the first frame the two boxes overlap; OnTriggerStay follows in that same frame and in
//   every later frame of the contact; OnTriggerExit once when they stop overlapping.
// - Exit also comes, at once, when either collider is disabled, its object deactivated or destroyed (a
//   component being destroyed itself hears nothing more).
// - Handlers may move, enable, disable or destroy colliders; changes count from the next frame's step.
#pragma once

namespace engine {

class BoxCollider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerStay(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
};

} // namespace engine
