// The cosmetics' ownership: first-start defaults in the running level scene, the saved looks put on again,
// and the random picks.
#include "game/progression/CosmeticShopHelper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;

namespace {

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

// Finds the helper that the scene itself made, not one built by the test, so the checks look at
// the object the running game uses.
CosmeticShopHelper& SceneHelper() {
    CosmeticShopHelper* helper = engine::World::Get().FindObjectOfType<CosmeticShopHelper>();
    EXPECT_NE(helper, nullptr);
    return *helper;
}

TEST(CosmeticDefaults, FirstStartOwnsAndUsesTheRemoteDefaultsOnce) {
    struct Case {
        const char* money;
        const char* background;
        bool savedBefore; // a money skin 2 / background 5 chosen in an earlier run
        int wantMoney, wantBackground;
    };
    // Six ids exist for money and for backgrounds, 0 to 5. Remote money "7" lies past the end and
    // background "-1" before the start, so both fall back to 0, while "4" and "3" are taken as
    // they are. In the last row the remote 1/1 loses to the saved 2/5.
    for (const Case& c :
         {Case{"7", "4", false, 0, 4}, Case{"3", "-1", false, 3, 0}, Case{"1", "1", true, 2, 5}}) {
        SCOPED_TRACE(testing::Message() << c.money << "/" << c.background << " saved " << c.savedBefore);
        LevelSceneHarness game({}, {{"default_money", c.money}, {"default_background", c.background}});
        // The earlier run has to be in the store before Start, because that is when the defaults
        // are decided. Each choice needs two keys, the selected id and its unlock flag; nothing is
        // written for the drawers.
        if (c.savedBefore) {
            Store().SetInt("CosmeticShopMoneySelect", 2);
            Store().SetInt("CosmeticShopMoneyUnlock_2", 1);
            Store().SetInt("CosmeticShopEnvSelect", 5);
            Store().SetInt("CosmeticShopEnvUnlock_5", 1);
        }
        game.Start();
        CosmeticShopHelper& helper = SceneHelper();
        EXPECT_EQ(helper.GetLastSelectedMoney(), c.wantMoney);
        EXPECT_EQ(helper.GetLastSelectedEnv(), c.wantBackground);
        EXPECT_EQ(helper.GetLastSelectedRegister(), 0);
        EXPECT_TRUE(helper.IsMoneyUnlocked(c.wantMoney));
        EXPECT_TRUE(helper.IsEnvUnlocked(c.wantBackground));
        // Nothing else is given away, and an earlier run's choice is left as it was.
        EXPECT_EQ(helper.GetLockedMoneys().size(), 5u);
        EXPECT_EQ(helper.GetLockedEnvironments().size(), 5u);
        // Drawer 0 is given together with the other first-start defaults, so a saved run does not
        // get it. That leaves 2 of the 3 drawers locked on a first start and all 3 after a saved
        // one, although the selected drawer still reads 0 in both.
        EXPECT_EQ(helper.IsRegisterUnlocked(0), !c.savedBefore);
        EXPECT_EQ(helper.GetLockedCashRegisters().size(), c.savedBefore ? 3u : 2u);
    }
}

// Runs the helper alone, in an empty world with an in-memory store and no level scene. No default
// is handed out until the world steps, so a test that never steps starts with everything locked.
class CosmeticShopHelperTest : public ::testing::Test {
protected:
    CosmeticShopHelperTest() {
        engine::World::Reset();
        engine::KeyValueStore::OpenInMemory();
        helper = &engine::CreateObject("Cosmetics").AddComponent<CosmeticShopHelper>();
    }
    // Undoes the constructor in reverse: the components go first, then the store they save to.
    ~CosmeticShopHelperTest() override {
        engine::World::Reset();
        engine::KeyValueStore::Close();
    }
    // Belongs to its scene object in the world, so it must not be used after the world is reset.
    CosmeticShopHelper* helper = nullptr;
};

TEST_F(CosmeticShopHelperTest, ChestPickTakesBackgroundsThenMoneyAndNeverADrawer) {
    for (int id : {0, 2, 3, 4, 5})
        helper->SetEnvUnlocked(id);
    for (int id : {0, 1, 2, 4})
        helper->SetMoneyUnlocked(id);
    // Locked: background 1, then money 3 and 5; r picks among them in that order.
    for (auto [r, id, isMoney] : {std::tuple{0, 1, false}, {1, 3, true}, {2, 5, true}}) {
        // The picker gets the number of locked items and returns an index into them, not an id:
        // index 1 is money 3. The pick itself unlocks nothing, which is why all three rounds see n
        // equal to 3. The init-capture makes a copy of r because C++17 lambdas cannot capture a
        // structured binding directly.
        const auto pick = helper->GetRandomItem([r = r](int n) {
            EXPECT_EQ(n, 3);
            return r;
        });
        // Has to be an ASSERT, since the optional is dereferenced on the next lines.
        ASSERT_TRUE(pick) << r;
        EXPECT_EQ(pick->id, id) << r;
        EXPECT_EQ(pick->isMoney, isMoney) << r;
    }
    for (int id : {1})
        helper->SetEnvUnlocked(id);
    for (int id : {3, 5})
        helper->SetMoneyUnlocked(id);
    // Everything but a drawer owned: nothing for the chest, −1 for the kinds that are complete.
    EXPECT_FALSE(helper->GetRandomItem());
    EXPECT_EQ(helper->GetRandomLockedItem(CosmeticType::money), -1);
    EXPECT_EQ(helper->GetRandomLockedItem(CosmeticType::environment), -1);
    EXPECT_FALSE(helper->HasLockedMoneys());
    EXPECT_FALSE(helper->HasLockedEnviromnents());
    EXPECT_TRUE(helper->HasLockedCashRegisters());
    // No drawer was unlocked here, so the locked list is 0, 1, 2 and index 1 gives id 1. The chest
    // pick above found nothing although these three were still locked.
    EXPECT_EQ(helper->GetRandomLockedItem(CosmeticType::cash_register, [](int) { return 1; }), 1);
    EXPECT_EQ(helper->GetRandomLockedItem(CosmeticType::undefined), -1);
}

TEST_F(CosmeticShopHelperTest, SelectionsAreSavedAndPutOn) {
    std::vector<int> raised;
    // Listens before the first step so that the event raised by the scene's start is caught too.
    // Background choices do not raise it: the list goes from {4} to {4, 2} although background 0
    // is chosen in between.
    helper->onSelectionChange.AddListener([&raised](int id) { raised.push_back(id); });
    Store().SetInt("CosmeticShopMoneySelect", 4);
    // A floor whose background 1 is a blue pattern; background 0 keeps the store's own look.
    engine::SceneObject& floor = engine::CreateObject("Floor");
    auto& renderer = floor.AddComponent<engine::MeshRenderer>(engine::MeshHandle{},
                                                              engine::Material::Colored({1, 0, 0, 1}));
    const engine::TextureHandle blue = engine::Texture::CreateSolid(2, 2, 0x0000FFFF);
    helper->shopConfig.environmentItems[1].EnvironmentMaterials = PaintedOnce<EnvironmentMaterials>([blue] {
        return EnvironmentMaterials{{{blue, {}, {}}}};
    });
    // One group with one renderer: this is how the helper learns that the floor is what background
    // 1 repaints.
    helper->environmentMaterials = {{renderer}};
    Store().SetInt("CosmeticShopEnvSelect", 1);

    // The first step runs the helper's start, so the saved ids, the listener, the painted item and
    // the renderer list all have to be in place by now.
    engine::World::Get().Step(0.02f);
    // The scene's start puts the saved looks on again.
    EXPECT_EQ(raised, (std::vector<int>{4}));
    EXPECT_EQ(renderer.material.texture, blue);

    helper->SetLastSelectedEnv(0);
    EXPECT_EQ(Store().GetInt("CosmeticShopEnvSelect"), 0);
    // Compares the whole material and not just the texture, so the floor's own red colour has to
    // come back as well after background 1 was worn.
    EXPECT_EQ(renderer.material, engine::Material::Colored({1, 0, 0, 1}));
    helper->SetLastSelected(CosmeticType::money, 2);
    EXPECT_EQ(Store().GetInt("CosmeticShopMoneySelect"), 2);
    EXPECT_EQ(raised, (std::vector<int>{4, 2}));
    helper->SetLastSelected(CosmeticType::cash_register, 1);
    EXPECT_EQ(Store().GetInt("CosmeticShopRegisterSelect"), 1);
}

} // namespace
