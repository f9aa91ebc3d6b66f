// Shared by the store tests: a fresh world on a portrait screen, and characters made the way the scene's
// builders make them (an Animator and the rig driver, without the body parts).
#pragma once

#include "game/store/CharacterAnimation.h"
#include "game/store/CustomerTemplate.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

namespace store_tests {

inline CustomerTemplate Character(int id, bool isKid, bool isPoolCustomer = true,
                                  CharacterAnimation::Clip entry = CharacterAnimation::Clip::Idle) {
    CustomerTemplate t;
    t.Id = id;
    t.isKid = isKid;
    t.isPoolCustomer = isPoolCustomer;
    t.build = [id, entry](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& object = engine::CreateObject("Character " + std::to_string(id), parent);
        auto& animator = object.AddComponent<engine::Animator>();
        auto& rig = object.AddComponent<CharacterAnimation>();
        rig.animator = animator;
        rig.entryClip = entry;
        return object;
    };
    return t;
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Yaw in [0, 360).
inline float Yaw(const engine::Transform& transform) {
    return transform.LocalEulerAngles().y;
}

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        engine::World::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        engine::World::Reset();
    }
    engine::World& world() { return engine::World::Get(); }
};

} // namespace store_tests
