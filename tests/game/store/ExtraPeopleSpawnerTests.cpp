// Idle shoppers: which of the two store layouts' points are used at each store level, and who stands there.
#include "StoreFixture.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "platform/base/RemoteConfigStore.h"

#include <numeric>
#include <set>

namespace {

// A spawner with two layouts of eight points and ten characters, ids 1 to 10; the tests ask it for
// points or shoppers at a given store level. The remote configuration is cleared before and after
// each test, because its store order changes which layout a level uses and the shared instance
// would carry that into the next test.
class ExtraPeopleSpawnerTest : public store_tests::StoreTest {
protected:
    ExtraPeopleSpawnerTest() {
        engine::RemoteConfigStore::Instance().Clear();
        world().BeginBuild();
        engine::SceneObject& object = engine::CreateObject("Shoppers");
        spawner = &object.AddComponent<ExtraPeopleSpawner>();
        for (int store = 0; store < 2; ++store)
            for (int i = 0; i < 8; ++i) {
                engine::SceneObject& point = engine::CreateObject("Point", &object.GetTransform());
                auto& marker = point.AddComponent<SpawnPoint>();
                // Point i allows angles from 10i up to 10i + 5, so point 3 has 30 to 35. The
                // ranges never overlap within a layout, and a shopper's angle tells which point it
                // was taken from.
                marker.MinAngle = 10 * i;
                marker.MaxAngle = 10 * i + 5;
                (store == 0 ? spawner->SpawnPointsStore1 : spawner->SpawnPointsStore2).emplace_back(marker);
            }
        for (int id = 1; id <= 10; ++id)
            spawner->PeopleTemplates.push_back(store_tests::Character(id, id > 6));
        // More than a layout's eight points, so the points set the limit unless a test lowers it.
        // Nine characters remain without the main customer, enough for a different one on each
        // point.
        spawner->TotalSpawn = 10;
        world().EndBuild();
    }
    void TearDown() override {
        engine::RemoteConfigStore::Instance().Clear();
        StoreTest::TearDown();
    }
    // Index of each used point in its store's list, in the order shoppers took them.
    std::vector<int> Indices(const std::vector<engine::Ref<SpawnPoint>>& points, int store) const {
        // A point that is not in this store's list gets the index 8, the list's size, which no
        // expected list contains; a point from the wrong layout therefore fails the comparison.
        const auto& all = store == 1 ? spawner->SpawnPointsStore1 : spawner->SpawnPointsStore2;
        std::vector<int> indices;
        for (const auto& p : points)
            indices.push_back(static_cast<int>(std::find(all.begin(), all.end(), p) - all.begin()));
        return indices;
    }

    ExtraPeopleSpawner* spawner = nullptr;
};

TEST_F(ExtraPeopleSpawnerTest, TheStoreLevelChoosesThePoints) {
    struct Case {
        int storeLevel;
        int store;
        int count; // the first `count` points of that store
        bool inSceneOrder;
    };
    // The counts start again at 2 when level 10 moves to the second layout. That one stops at 7 of
    // its 8 points, however high the level.
    const Case cases[] = {{0, 1, 2, true},   {1, 1, 4, false},  {5, 1, 8, false},  {10, 2, 2, false},
                          {12, 2, 4, false}, {14, 2, 5, false}, {15, 2, 5, false}, {16, 2, 7, false},
                          {25, 2, 7, false}, {60, 2, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeLevel);
        EXPECT_EQ(ExtraPeopleSpawner::UsesFirstStore(c.storeLevel), c.store == 1);
        bool sawOtherOrder = false;
        // Enough draws to see a shuffle: two points drawn with even odds come out in scene order
        // 30 times running about once in 2^30.
        for (int draw = 0; draw < 30; ++draw) {
            std::vector<int> indices = Indices(spawner->ChoosePoints(c.storeLevel), c.store);
            std::vector<int> sorted = indices;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> expected(static_cast<std::size_t>(c.count));
            std::iota(expected.begin(), expected.end(), 0);
            ASSERT_EQ(sorted, expected);
            // The sorted indices are the scene order, so any difference means the points were
            // mixed. Level 0 must show none in all of its draws, the other levels at least one.
            sawOtherOrder |= indices != sorted;
        }
        EXPECT_EQ(sawOtherOrder, !c.inSceneOrder);
    }
}

// With this order set, levels 0 and 12 give the opposite of the answers they give without one in
// the test above.
TEST_F(ExtraPeopleSpawnerTest, TheStoreOrderPicksTheLayout) {
    engine::RemoteConfigStore::Instance().Set("store_order", "3,1,2,4,5,6");
    EXPECT_FALSE(ExtraPeopleSpawner::UsesFirstStore(0));
    EXPECT_TRUE(ExtraPeopleSpawner::UsesFirstStore(12));
}

TEST_F(ExtraPeopleSpawnerTest, ShoppersStandOnThePointsButNeverAsTheMainCustomer) {
    struct Case {
        int totalSpawn;
        int storeLevel;
        std::size_t expected;
    };
    // The expected number is the smaller of TotalSpawn and the level's point count: level 5 has 8
    // points, so a total of 3 gives 3 shoppers and a total of 10 gives 8.
    const Case cases[] = {{10, 0, 2}, {3, 5, 3}, {10, 16, 7}, {10, 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeLevel);
        // The cases share one world, so the previous shoppers are removed first. They are
        // destroyed before the list is cleared, since the test reaches them through it.
        for (const auto& shopper : spawner->spawnedCustomers)
            engine::Destroy(shopper->GetSceneObject());
        world().StepFrames(1);
        spawner->spawnedCustomers.clear();
        spawner->TotalSpawn = c.totalSpawn;
        // The first argument is the main customer's id, which no shopper may have.
        spawner->GenerateExtras(4, c.storeLevel);
        world().StepFrames(1);
        ASSERT_EQ(spawner->spawnedCustomers.size(), c.expected);
        // Sets drop duplicates: if they end as large as the number of shoppers, no character and
        // no point was used twice.
        std::set<int> ids;
        std::set<const engine::Transform*> points;
        for (const auto& shopper : spawner->spawnedCustomers) {
            EXPECT_NE(shopper->Id, 4);
            ids.insert(shopper->Id);
            // A shopper is made as a child of its point, so the parent leads to the marker whose
            // angles it must keep to.
            const engine::Transform* point = shopper->GetTransform().Parent();
            points.insert(point);
            const SpawnPoint* marker = point->GetSceneObject().GetComponent<SpawnPoint>();
            EXPECT_GE(shopper->StartingAngle, marker->MinAngle);
            // The upper angle is excluded, while the speed below may reach both of its limits.
            EXPECT_LT(shopper->StartingAngle, marker->MaxAngle);
            EXPECT_NEAR(store_tests::Yaw(shopper->GetTransform()), shopper->StartingAngle, 1e-3f);
            EXPECT_GE(shopper->Speed, 0.2f);
            EXPECT_LE(shopper->Speed, 0.3f);
            EXPECT_NEAR(shopper->GetAnimator()->speed, shopper->Speed, 1e-6f);
            store_tests::ExpectNear(shopper->GetTransform().Position(), point->Position());
        }
        EXPECT_EQ(ids.size(), c.expected);
        EXPECT_EQ(points.size(), c.expected);
    }
}

TEST_F(ExtraPeopleSpawnerTest, CrouchAllCrouchesEveryShopper) {
    // No character has the id 0, so nobody is left out; level 5 gives eight shoppers, and the loop
    // below has something to check.
    spawner->GenerateExtras(0, 5);
    spawner->CrouchAll();
    world().StepFrames(1);
    for (const auto& shopper : spawner->spawnedCustomers)
        EXPECT_EQ(shopper->GetComponent<CharacterAnimation>()->CurrentClip(),
                  CharacterAnimation::Clip::Crouch);
}

} // namespace
