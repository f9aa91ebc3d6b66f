// Particle bursts on the engine clock.
#include "RenderTestScene.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"

namespace {

using ParticleBurstTest = render_tests::RenderScene;

// Steps the clock to three moments of one burst: 0.1 s, when all particles still live, 0.85 s,
// when the shortest lives of 0.8 s may be over, and 1.25 s, past the longest.
TEST_F(ParticleBurstTest, BurstFliesFallsAndDiesOnTheEngineClock) {
    auto& object = engine::CreateObject("Confetti");
    object.GetTransform().SetPosition({0, 0, 1});
    auto& burst = object.AddComponent<engine::ParticleBurst>();
    burst.count = 30;
    burst.lifetime = 1;
    burst.lifetimeVariation = 0.2f;
    burst.Play();
    EXPECT_EQ(burst.AliveCount(), 30u);

    engine::World::Get().StepSeconds(0.1f);
    // The scene list holds what the last BuildFrame made, so it is built again before each count.
    // Each living particle adds two triangles.
    engine::Renderer::BuildFrame();
    EXPECT_EQ(engine::Renderer::SceneList().TriangleCount(), 2 * burst.AliveCount());
    for (const auto& p : burst.Particles())
        EXPECT_GT(p.position.y, 0); // thrown upwards first

    engine::World::Get().StepSeconds(0.75f);
    // Without a living particle the loop below would leave `highest` at -1 and the check would
    // pass for nothing.
    ASSERT_TRUE(burst.IsAlive());
    float highest = -1;
    for (const auto& p : burst.Particles())
        highest = std::max(highest, p.velocity.y);
    EXPECT_LT(highest, 0); // gravity has turned every particle down

    engine::World::Get().StepSeconds(0.4f); // past the longest life (1.2 s)
    EXPECT_FALSE(burst.IsAlive());
    engine::Renderer::BuildFrame();
    EXPECT_EQ(engine::Renderer::SceneList().TriangleCount(), 0u);
    engine::Renderer::Reset();
}

} // namespace
