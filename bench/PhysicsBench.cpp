// Benchmarks for the rigid-body world: a frame of 30 pieces of produce settling in a bucket.
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BoxCollider.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Vector3;

void Box(Vector3 position, Vector3 size) {
    engine::SceneObject& object = engine::CreateObject("Wall");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(size);
    object.AddComponent<engine::BoxCollider>().collidesWithBodies = true;
}

// A bucket 0.3 × 0.44 × 0.2 and 30 pieces of 0.08 dropped into it.
void PourThirty() {
    engine::World::Reset();
    Box({0, -0.05f, 0}, {0.5f, 0.1f, 0.6f});
    Box({-0.2f, 0.1f, 0}, {0.1f, 0.2f, 0.44f});
    Box({0.2f, 0.1f, 0}, {0.1f, 0.2f, 0.44f});
    Box({0, 0.1f, -0.27f}, {0.3f, 0.2f, 0.1f});
    Box({0, 0.1f, 0.27f}, {0.3f, 0.2f, 0.1f});
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& piece = engine::CreateObject("Produce");
        // A loose column, each piece a little off the grid so that the pile tumbles as poured produce does.
        const float jitter = static_cast<float>((i * 7) % 5 - 2) * 0.006f;
        piece.GetTransform().SetPosition(
            {(i % 3 - 1) * 0.09f + jitter, 0.1f + (i / 9) * 0.09f, ((i / 3) % 3 - 1) * 0.09f - jitter});
        piece.AddComponent<engine::SphereCollider>().radius = 0.04f;
        piece.AddComponent<engine::Rigidbody>();
    }
}

// One 60 fps frame (two physics steps) of the first four seconds after the pour, while the pile settles.
void BM_ThirtyBodiesSettlingInABucket(benchmark::State& state) {
    constexpr int kSettlingFrames = 240;
    int frame = kSettlingFrames;
    for (auto _ : state) {
        if (frame == kSettlingFrames) {
            state.PauseTiming();
            PourThirty();
            engine::World::Get().StepFrames(1); // the bodies enter the world
            frame = 0;
            state.ResumeTiming();
        }
        engine::World::Get().StepFrames(1);
        ++frame;
    }
    engine::World::Reset();
}
BENCHMARK(BM_ThirtyBodiesSettlingInABucket)->Unit(benchmark::kMicrosecond);

// One frame once the pile has settled and sleeps: what a resting bucket costs every frame.
void BM_ThirtyBodiesAsleepInABucket(benchmark::State& state) {
    PourThirty();
    engine::World::Get().StepFrames(600);
    for (auto _ : state)
        engine::World::Get().StepFrames(1);
    engine::World::Reset();
}
BENCHMARK(BM_ThirtyBodiesAsleepInABucket)->Unit(benchmark::kMicrosecond);

} // namespace
