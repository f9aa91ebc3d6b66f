// Tweens of the field of view and of material colours, on the engine clock.
#include "RenderTestScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTweens.h"

namespace {

using RenderTweensTest = render_tests::RenderScene;

TEST_F(RenderTweensTest, FieldOfViewAndFadeReachTheirEndsAndDieWithTheirTarget) {
    camera->fieldOfView = 60;
    engine::tween::FieldOfView(*camera, 37.5f, 0.5f).SetEase(engine::Ease::Linear);
    auto& renderer = engine::CreateObject("Note").AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
    engine::tween::Fade(renderer, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    // Runs on the same colour as the fade but for twice as long. Both end at alpha 0, so the final
    // colour does not depend on which of them writes last.
    engine::tween::ColorTo(renderer, engine::Color::Red().WithAlpha(0), 1.0f);

    engine::World::Get().StepSeconds(0.25f);
    EXPECT_NEAR(camera->fieldOfView, 48.75f, 0.5f);
    EXPECT_NEAR(renderer.material.color.a, 0.5f, 0.05f);
    engine::World::Get().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 37.5f);
    EXPECT_EQ(renderer.material.color, engine::Color::Red().WithAlpha(0));

    engine::tween::FieldOfView(*camera, 1, 1);
    // The tween just started is still running here, and the next step must not write to the
    // destroyed camera. `camera` is not to be used after this line.
    engine::Destroy(camera->GetSceneObject());
    engine::World::Get().StepSeconds(0.5f); // the tween went with the camera
    EXPECT_FALSE(engine::tween::IsTweening(renderer));
}

} // namespace
