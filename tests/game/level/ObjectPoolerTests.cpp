// The fruit pool hands out hidden copies first, then the oldest in use again.
#include "game/level/ObjectPooler.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"

#include <gtest/gtest.h>
#include <set>

using engine::SceneObject;
using engine::World;

namespace {

class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // The world owns the pooler, so this pointer is good only until the next World::Reset. The
        // templates must be filled in before StartPool, which picks one by fruit id.
        pooler = &engine::CreateObject("Pool").AddComponent<ObjectPooler>();
        // Two fruits (ids 10000 and 10001), each a named object with a collider.
        for (const char* name : {"Apple", "Pear"})
            pooler->fruitTemplates.push_back([name](engine::Transform& parent) -> SceneObject& {
                SceneObject& fruit = engine::CreateObject(name, &parent);
                fruit.AddComponent<engine::BoxCollider>();
                return fruit;
            });
    }
    void TearDown() override { World::Reset(); }

    ObjectPooler* pooler = nullptr;
};

} // namespace

TEST_F(ObjectPoolerTest, StartMakesThirtyHiddenCopiesOfTheFruit) {
    pooler->StartPool(10001);
    EXPECT_EQ(ObjectPooler::instance.Get(), pooler);
    EXPECT_EQ(pooler->amountToPool, 30);
    ASSERT_EQ(pooler->pooledObjects.size(), 30u);
    // Copies start with both the object and its collider off, so a waiting fruit is neither seen
    // nor touched.
    for (const auto& fruit : pooler->pooledObjects) {
        EXPECT_EQ(fruit->Name(), "Pear");
        EXPECT_FALSE(fruit->ActiveSelf());
        EXPECT_FALSE(fruit->GetComponent<engine::BoxCollider>()->Enabled());
    }
    EXPECT_TRUE(pooler->activePooledObjects.empty());

    // A new pool replaces the old one.
    pooler->StartPool(10000);
    // A frame passes before the children are counted, to let the removal of the old copies finish.
    // A count of 60 would mean the first pool was still there.
    World::Get().StepFrames(1);
    EXPECT_EQ(pooler->pooledObjects.size(), 30u);
    EXPECT_EQ(pooler->GetTransform().ChildCount(), 30);
    EXPECT_EQ(pooler->pooledObjects.front()->Name(), "Apple");
}

TEST_F(ObjectPoolerTest, OnceEveryCopyIsInUseTheOldestIsHandedOutAgain) {
    pooler->StartPool(10000);
    std::vector<SceneObject*> handedOut;
    for (int i = 0; i < 30; ++i) {
        SceneObject* fruit = pooler->GetPooledObject();
        ASSERT_NE(fruit, nullptr);
        // Showing the fruit is the caller's part, and it matters to the pool: a copy that stays
        // hidden counts as free and could be handed out again.
        fruit->SetActive(true); // the mini-game shows what it gets
        handedOut.push_back(fruit);
    }
    EXPECT_EQ(std::set<SceneObject*>(handedOut.begin(), handedOut.end()).size(), 30u);

    // With no hidden copy left, the 31st request gets the first one again. Reuse moves it to the
    // back of the active list, so the 32nd request gets the second and the list stays at 30.
    EXPECT_EQ(pooler->GetPooledObject(), handedOut[0]);
    EXPECT_EQ(pooler->GetPooledObject(), handedOut[1]);
    EXPECT_EQ(pooler->activePooledObjects.size(), 30u);
    EXPECT_EQ(pooler->activePooledObjects.back().Get(), handedOut[1]);

    // A copy hidden by the game is the next one handed out.
    handedOut[7]->SetActive(false);
    // By age handedOut[2] would be next, but a hidden copy goes before the oldest one in use.
    EXPECT_EQ(pooler->GetPooledObject(), handedOut[7]);
}

TEST_F(ObjectPoolerTest, HidingPutsEveryCopyAwayAndAnUnknownFruitMakesNone) {
    pooler->StartPool(10000);
    for (int i = 0; i < 5; ++i) {
        SceneObject* fruit = pooler->GetPooledObject();
        fruit->SetActive(true);
        // Switched on by hand, as copies come with the collider off; otherwise the check after
        // hiding would prove nothing.
        fruit->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    }
    pooler->HideAllObject();
    EXPECT_TRUE(pooler->activePooledObjects.empty());
    for (const auto& fruit : pooler->pooledObjects) {
        EXPECT_FALSE(fruit->ActiveSelf());
        EXPECT_FALSE(fruit->GetComponent<engine::BoxCollider>()->Enabled());
    }

    engine::LogCapture log;
    // Two templates cover 10000 and 10001, so 10002 is one past the end. The earlier pool is
    // dropped all the same, and requests then give null.
    pooler->StartPool(10002);
    EXPECT_TRUE(pooler->pooledObjects.empty());
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("No fruit template for fruit 10002"));
}
