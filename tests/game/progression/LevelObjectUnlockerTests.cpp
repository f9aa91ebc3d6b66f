// The store unlocker on real scene objects: which store and steps a saved level shows, what a bought
// upgrade reveals and saves, and how a damaged save reads.
#include "game/progression/LevelObjectUnlocker.h"
#include "game/progression/UnlockEffects.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleBurst.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

// Six stores of ten steps; step 5 of every store replaces the store's "Old Floor".
class LevelObjectUnlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::OpenInMemory();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::Close();
    }

    LevelObjectUnlocker& Build(int savedLevel) {
        engine::KeyValueStore::Instance().SetInt(LevelObjectUnlocker::LevelKey, savedLevel);
        auto& world = engine::World::Get();
        world.BeginBuild();
        SceneObject& root = engine::CreateObject("Stores");
        auto& effects = root.AddComponent<UnlockEffects>();
        for (int p = 0; p < 2; ++p) {
            SceneObject& puff = engine::CreateObject("Puff", &root.GetTransform());
            auto& burst = puff.AddComponent<engine::ParticleBurst>();
            burst.count = kParticles;
            puff.SetActive(false);
            effects.puffs.emplace_back(burst);
        }
        auto& unlocker = root.AddComponent<LevelObjectUnlocker>();
        for (int s = 0; s < 6; ++s) {
            SceneObject& store = engine::CreateObject("Store", &root.GetTransform());
            store.SetActive(false);
            SceneObject& floor = engine::CreateObject("Old Floor", &store.GetTransform());
            floors.emplace_back(floor);
            StoreUpgradeVisualUnlocks look;
            for (int i = 0; i < 10; ++i) {
                SceneObject& step = engine::CreateObject("Step", &store.GetTransform());
                step.SetActive(false);
                // Its puff point far along z by its index, so the puffs tell the steps apart.
                SceneObject& point = engine::CreateObject("Puff Point", &root.GetTransform());
                point.GetTransform().SetPosition({0, 1, 10.0f * static_cast<float>(i) + 1.2f});
                UnlockData data;
                data.objectsToEnable.emplace_back(step);
                data.particlePositions.emplace_back(point);
                if (i == 5)
                    data.objectsToDisable.emplace_back(floor);
                look.Unlocks.push_back(std::move(data));
            }
            unlocker.stores.emplace_back(store);
            unlocker.StoreUpgradeVisualUnlocksList.push_back(std::move(look));
        }
        world.EndBuild();
        return unlocker;
    }

    static std::vector<bool> Shown(const LevelObjectUnlocker& unlocker, int store) {
        std::vector<bool> shown;
        for (const UnlockData& step :
             unlocker.StoreUpgradeVisualUnlocksList[static_cast<std::size_t>(store)].Unlocks)
            shown.push_back(step.objectsToEnable[0]->ActiveSelf());
        return shown;
    }
    static int ShownStore(const LevelObjectUnlocker& unlocker) {
        int shown = -1, count = 0;
        for (std::size_t s = 0; s < unlocker.stores.size(); ++s)
            if (unlocker.stores[s]->ActiveSelf()) {
                shown = static_cast<int>(s);
                ++count;
            }
        return count == 1 ? shown : -1;
    }
    static std::vector<bool> Upto(int index) {
        std::vector<bool> shown(10, false);
        for (int i = 0; i <= index && i < 10; ++i)
            shown[static_cast<std::size_t>(i)] = true;
        return shown;
    }

    // Particles emitted by the puffs, by the step they played at (each step's point lies 10 m further along
    // z).
    static std::vector<int> PuffedSteps(const LevelObjectUnlocker& unlocker) {
        std::vector<int> steps(10, 0);
        for (const auto& puff : unlocker.unlockEffects->puffs)
            for (const auto& particle : puff->Particles()) {
                // Emitted this frame: still where the step's point, jittered sideways, put it.
                const int step = static_cast<int>(std::lround(particle.position.z / 10.0f));
                if (step >= 0 && step < 10)
                    ++steps[static_cast<std::size_t>(step)];
            }
        return steps;
    }

    static constexpr int kParticles = 5;
    std::vector<engine::Ref<SceneObject>> floors;
};

TEST_F(LevelObjectUnlockerTest, TheSavedLevelShowsItsStoreAndStepsAsTheyWereAfterTheUpgrade) {
    struct Case {
        int saved, store, index;
        bool vanilla, last;
    };
    const Case cases[] = {
        {0, 0, 0, true, false}, {10, 1, 0, true, false}, {27, 2, 7, false, false}, {59, 5, 9, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        floors.clear();
        LevelObjectUnlocker& unlocker = Build(c.saved);
        EXPECT_EQ(LevelObjectUnlocker::Instance.Get(), &unlocker);
        EXPECT_EQ(unlocker.CurrentLevel(), c.saved);
        EXPECT_EQ(ShownStore(unlocker), c.store);
        EXPECT_EQ(unlocker.ShownStoreIndex(), c.store);
        EXPECT_EQ(Shown(unlocker, c.store), Upto(c.index));
        // A step that replaced the old floor has hidden it on the first display too.
        EXPECT_EQ(floors[static_cast<std::size_t>(c.store)]->ActiveSelf(), c.index < 5);
        EXPECT_EQ(unlocker.IsVanillaLevel(), c.vanilla);
        EXPECT_EQ(unlocker.IsLastLevel(), c.last);
        engine::World::Reset();
        EXPECT_FALSE(LevelObjectUnlocker::Instance);
    }
}

TEST_F(LevelObjectUnlockerTest, ABoughtUpgradeRevealsTheNextStepAndSavesAtOnce) {
    LevelObjectUnlocker& unlocker = Build(12);
    // The first display plays no puffs.
    EXPECT_EQ(PuffedSteps(unlocker), std::vector<int>(10, 0));
    unlocker.UnlockNextLevel();
    // Every revealed step puffs, each with both puffs.
    EXPECT_EQ(PuffedSteps(unlocker), (std::vector<int>{10, 10, 10, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unlocker.CurrentLevel(), 13);
    EXPECT_EQ(Shown(unlocker, 1), Upto(3));
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt(LevelObjectUnlocker::LevelKey, 0), 13);
    EXPECT_EQ(unlocker.GetStoreUpgradeInfo(), (StoreUpgradeInfo{11, 20, 13}));
}

TEST_F(LevelObjectUnlockerTest, TheLastUpgradeOfAStoreMovesToTheNextStoreBare) {
    LevelObjectUnlocker& unlocker = Build(9);
    unlocker.UnlockNextLevel();
    EXPECT_EQ(ShownStore(unlocker), 1);
    EXPECT_EQ(Shown(unlocker, 1), Upto(0));
    EXPECT_TRUE(unlocker.IsVanillaLevel());
    EXPECT_FALSE(unlocker.IsLastShop());
}

TEST_F(LevelObjectUnlockerTest, ADamagedSaveReadsAsTheNearestLevelThereIs) {
    engine::LogCapture log;
    LevelObjectUnlocker& below = Build(-3);
    EXPECT_EQ(below.CurrentLevel(), 0);
    EXPECT_EQ(ShownStore(below), 0);
    EXPECT_TRUE(log.Contains("below 0"));
    engine::World::Reset();
    floors.clear();
    // Above the highest level: the last store, fully furnished, and no further upgrade.
    LevelObjectUnlocker& above = Build(75);
    EXPECT_EQ(ShownStore(above), 5);
    EXPECT_EQ(Shown(above, 5), Upto(9));
    EXPECT_TRUE(above.IsLastLevel());
}

} // namespace
