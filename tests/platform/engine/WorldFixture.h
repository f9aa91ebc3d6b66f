// Shared by the engine tests: a fresh world per test and a component that writes down its lifecycle calls.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enginetest {

class WorldTest : public ::testing::Test {
protected:
    // In the constructor, so fixtures may create objects in member initialisers.
    WorldTest() { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    engine::World& world() { return engine::World::Get(); }
};

// Appends "<name>.<Hook>" to a shared log for every lifecycle call.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy)
            onDestroy();
    }

private:
    void Write(const char* hook) { _log.push_back(_name + "." + hook); }
    std::vector<std::string>& _log;
    std::string _name;
};

} // namespace enginetest
