// Animator parameters and the per-frame animation hook.
#include "platform/render/Animator.h"

#include "platform/engine/Time.h"

#include <cmath>

namespace engine {

// Keeps named parameters as floats whatever their type, and runs a clock for the current state.
// The typed setters all pass through here, and the getters convert the float back. Update advances
// the clock and hands each frame to the animate listeners, which do the posing.
void Animator::Set(std::string_view name, ParameterType type, float value, bool notifyAlways) {
    ++_parameterWrites;
    auto found = _parameters.find(name);
    if (found == _parameters.end())
        found = _parameters.emplace(std::string(name), Parameter{type, 0}).first;
    Parameter& p = found->second;
    // A new entry starts at 0 with the given type, so a first SetBool of false adds the parameter
    // but raises no event.
    bool changed = p.value != value || p.type != type;
    p.type = type;
    p.value = value;
    // The value is stored first, so listeners read the new one; a trigger set again while still at
    // 1 is announced again.
    if (changed || notifyAlways)
        parameterChanged.Invoke(found->first);
}

float Animator::Get(std::string_view name) const {
    auto found = _parameters.find(name);
    return found == _parameters.end() ? 0.0f : found->second.value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, ParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, ParameterType::Integer, static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, ParameterType::Float, value);
}
void Animator::SetTrigger(std::string_view name) {
    Set(name, ParameterType::Trigger, 1.0f, true);
}
void Animator::ResetTrigger(std::string_view name) {
    Set(name, ParameterType::Trigger, 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
    return Get(name) != 0;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to nearest, so a float parameter of 2.6 reads as 3.
    return static_cast<int>(std::lround(Get(name)));
}
float Animator::GetFloat(std::string_view name) const {
    return Get(name);
}
bool Animator::GetTrigger(std::string_view name) const {
    return Get(name) != 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return _parameters.contains(name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto found = _parameters.find(name);
    if (found == _parameters.end() || found->second.value == 0)
        return false;
    // Cleared directly, not through Set: no event is raised and no write is counted.
    found->second.value = 0;
    return true;
}

void Animator::Play(std::string_view state) {
    _state = std::string(state);
    // Replaying the current state also restarts it.
    _stateTime = 0;
}

void Animator::Update() {
    float dt = Time::DeltaTime() * speed;
    _stateTime += dt;
    animate.Invoke(*this, dt);
}

} // namespace engine
