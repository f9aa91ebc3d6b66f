// Animator: the named parameters that drive a character's animation (walking, idle, cheering, crouching,
// caught, catching), and the per-frame hook through which game code animates from them.
//
// Parameters come into being when first set; reading one never set gives false / 0. A trigger stays set
// until the driver consumes it (ConsumeTrigger) or it is reset. `parameterChanged` is raised with the
// parameter's name whenever a value actually changes (and whenever a trigger is set); `animate` is raised
// every frame while the animator is active and enabled, with the frame's game time × speed.
//
//     animator.animate.AddListener(*this, [this](Animator& a, float dt) {
//         if (a.ConsumeTrigger("Cheer")) StartCheer();
//         _walkPhase += a.GetBool("Walk") ? dt * 8 : 0;
//     });
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Component {
public:
    enum class ParameterType { Bool, Integer, Float, Trigger };

    float speed = 1.0f;
    Event<const std::string&> parameterChanged;
    Event<Animator&, float> animate;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;
    // True once for each time the trigger was set (it is reset by reading).
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    // Counts every Set/Reset of a parameter: a driver that saw the same count has nothing new to read.
    std::uint64_t ParameterWrites() const { return _parameterWrites; }

    // A named state for the driver's own bookkeeping (which clip plays), and the time spent in it.
    void Play(std::string_view state);
    const std::string& CurrentState() const { return _state; }
    float StateTime() const { return _stateTime; }

protected:
    void Update() override;

private:
    struct Parameter {
        ParameterType type = ParameterType::Bool;
        float value = 0; // bools and triggers as 0 / 1, integers exactly (to 2^24)
    };
    void Set(std::string_view name, ParameterType type, float value, bool notifyAlways = false);
    float Get(std::string_view name) const;

    std::map<std::string, Parameter, std::less<>> _parameters;
    std::string _state;
    float _stateTime = 0;
    std::uint64_t _parameterWrites = 0;
};

} // namespace engine
