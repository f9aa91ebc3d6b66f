// The level scene as the game loads it: every handle wired, the sale's spots where the flow expects them,
// and a picture of the counter with the first customer's cash once the level has started (written to
// $EC_SCREENSHOT_DIR when set).
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/MoneySpawner.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/stores/StoreFurniture.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "game/store/SpeechBubble.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

#include <BuildInfo.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

// LeakSanitizer looks this function up by its plain C name, so it needs C linkage and has to stay
// outside the unnamed namespace below.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern per line, each matched as a substring against the function, module and source
    // names in a leak's stack. A leak that passes through one of these graphics libraries is not
    // reported, and other leaks still fail the run.
    return "leak:libGLX\nleak:libEGL\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:swrast\n";
}

namespace {

using engine::Vector3;

// Tests reach the scene in two ways: Build() fills `objects` with handles to check directly, while
// the photograph tests load a registered "Main" scene and find components through the world,
// leaving `objects` empty.
class LevelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World, input and remote configuration are shared by the whole process, so whatever an
        // earlier test left there has to go before a scene is built.
        engine::World::Reset();
        engine::Input::Reset();
        engine::RemoteConfigStore::Instance().Clear();
        engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
        // Set again for each test because the sale-spot test ends with a taller screen.
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        // googletest runs TearDown after a skip or a failed ASSERT too, so tests may return early
        // without closing the display themselves.
        engine::Display::Close();
        engine::Renderer::Reset();
        engine::World::Reset();
    }
    void Build() {
        engine::World::Get().BeginBuild();
        BuildLevelScene(objects);
        engine::World::Get().EndBuild();
    }
    LevelSceneObjects objects;
};

TEST_F(LevelSceneTest, TheFloorWiresEverySaleObject) {
    Build();
    // An ASSERT rather than an EXPECT, because the lines below dereference these handles and would
    // crash on an empty one.
    ASSERT_TRUE(objects.camera && objects.mapController && objects.moneySpawner &&
                objects.customerPaymentArea && objects.extraPeopleSpawner && objects.speechBubble &&
                objects.drawerSpot && objects.productSpot);
    EXPECT_EQ(objects.mapController->GetComponent<MoneySpawner>(), objects.moneySpawner.Get());
    EXPECT_EQ(objects.mapController->customerTemplates.size(), 10u);
    int kids = 0, women = 0;
    for (const CustomerTemplate& t : objects.mapController->customerTemplates) {
        // The flags add as 0 or 1, and a template that is both a kid and female counts in both
        // totals.
        kids += t.isKid;
        women += t.isFemale;
    }
    EXPECT_GE(kids, 2);
    EXPECT_GE(women, 2);
    EXPECT_EQ(objects.stores.size(), 6u);
    EXPECT_EQ(objects.storeUnlocks.size(), 6u);
    EXPECT_GE(objects.extraPeopleSpawner->SpawnPointsStore1.size(), 4u);
    EXPECT_GE(objects.extraPeopleSpawner->SpawnPointsStore2.size(), 7u);
    EXPECT_EQ(objects.customerPaymentArea->coinPositions.size(), 5u);
    // The position is a computed float, so it is compared within a tolerance instead of exactly.
    EXPECT_NEAR(objects.posMachineCounter->GetTransform().Position().z, -1.65f, 1e-5f);
    // A new player's store: the first, bare, and the only one built with the scene.
    ASSERT_TRUE(objects.stores[0]);
    EXPECT_TRUE(objects.stores[0]->ActiveSelf());
    for (std::size_t s = 1; s < objects.stores.size(); ++s)
        EXPECT_FALSE(objects.stores[s]);
    // The store opens at step 0 of its list: that step's object is on, while step 1's object
    // already exists but is switched off.
    EXPECT_TRUE(objects.storeUnlocks[0].Unlocks[0].objectsToEnable[0]->ActiveSelf());
    EXPECT_FALSE(objects.storeUnlocks[0].Unlocks[1].objectsToEnable[0]->ActiveSelf());
    // The unlocker builds every other store the first time it shows it, alone in sight, with its ten steps.
    LevelObjectUnlocker& unlocker = *objects.levelObjectUnlocker;
    // The order is mixed so that the unlocker jumps forwards and backwards and also returns to
    // store 1, which is already built. Each store spans ten levels: store 3 starts at level (3 -
    // 1) * 10 = 20 and has index 2.
    for (int store : {3, 6, 2, 1, 5, 4}) {
        SCOPED_TRACE(store);
        unlocker.UnlockLevel((store - 1) * 10);
        // A store not built yet is an empty handle and counts as not shown; testing the handle
        // first keeps ActiveSelf from being called on it. After level 20 only index 2 may give
        // true.
        for (std::size_t s = 0; s < unlocker.stores.size(); ++s)
            EXPECT_EQ(unlocker.stores[s] && unlocker.stores[s]->ActiveSelf(),
                      static_cast<int>(s) == store - 1);
    }
    // This has to follow the loop above, since a store's steps are there only once that store has
    // been shown.
    for (const StoreUpgradeVisualUnlocks& look : unlocker.StoreUpgradeVisualUnlocksList) {
        ASSERT_EQ(look.Unlocks.size(), 10u);
        for (const UnlockData& step : look.Unlocks)
            EXPECT_FALSE(step.objectsToEnable.empty() || step.particlePositions.empty());
    }
}

// A store built when the unlocker first shows it wears the background in use on its floor and walls, like
// the store built with the scene.
TEST_F(LevelSceneTest, AStoreBuiltWhenFirstShownWearsTheBackgroundInUse) {
    engine::KeyValueStore::OpenInMemory();
    // Stored before Build(), so the selection is already in place when the scene is built.
    engine::KeyValueStore::Instance().SetInt(CosmeticShopHelper::EnvSelectKey, 1);
    Build();
    engine::World::Get().StepFrames(1);
    // Gathers the distinct textures on the parts with one tag. Inactive children are included
    // because the first store is switched off once the second is shown. Parts that share a texture
    // collapse into one entry.
    const auto surfaceLooks = [](engine::SceneObject& store, const char* tag) {
        std::set<engine::TextureHandle> looks;
        for (engine::MeshRenderer* renderer : store.GetComponentsInChildren<engine::MeshRenderer>(true))
            if (renderer->GetSceneObject().CompareTag(tag))
                looks.insert(renderer->material.texture);
        return looks;
    };
    LevelObjectUnlocker& unlocker = *objects.levelObjectUnlocker;
    // Level 10 is the first step of the second store, index 1.
    unlocker.UnlockLevel(10);
    ASSERT_TRUE(unlocker.stores[1]);
    for (const char* tag : {store_furniture::kFloorTag, store_furniture::kWallTag}) {
        SCOPED_TRACE(tag);
        const std::set<engine::TextureHandle> first = surfaceLooks(*unlocker.stores[0], tag);
        // An empty set would mean the tag matched nothing, and two empty sets would compare equal
        // below. The next check rules out an empty texture handle for the same reason.
        ASSERT_EQ(first.size(), 1u);
        ASSERT_TRUE(*first.begin());
        EXPECT_EQ(surfaceLooks(*unlocker.stores[1], tag), first);
    }
    engine::KeyValueStore::Close();
}

TEST_F(LevelSceneTest, TheSaleSpotsAreInViewAndTheCoinsLiftBesideTheStack) {
    Build();
    engine::Camera& camera = *objects.camera;
    // Viewport coordinates run from 0 to 1 across the screen, and z is the distance in front of
    // the camera. The z test is needed because a point behind the camera can still project into
    // that range. The margin of 0.02 is about 22 pixels of a 1080-pixel width.
    auto inView = [&camera](Vector3 world) {
        const Vector3 v = camera.WorldToViewportPoint(world);
        return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
    };
    // `pitch` is the camera tilt at which the spot has to be visible. Only the tilt changes from
    // spot to spot; the camera's position stays as Build() left it.
    struct Spot {
        const char* name;
        float pitch;
        Vector3 world;
    };
    const CustomerPaymentArea& area = *objects.customerPaymentArea;
    const Spot spots[] = {
        {"customer's face", objects.initialRotationX, {0, 1.6f, 0}},
        {"product", objects.initialRotationX, LevelLayout::ProductSpot},
        {"drawer's near edge", objects.gameRotationX, LevelLayout::DrawerSpot + Vector3{0, 0, -0.2f}},
        {"drawer's left end", objects.gameRotationX, LevelLayout::DrawerSpot + Vector3{-0.4f, 0, 0}},
        {"lifted banknotes", objects.gameRotationX, MapController::BanknoteStackStart},
        {"cash", objects.gameRotationX, area.cashPosition->GetTransform().Position()},
        {"last coin seat", objects.gameRotationX, area.coinPositions.back()->GetTransform().Position()},
        {"terminal", objects.gameRotationX, LevelLayout::PosMachineCounter},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        // The lambda reads the camera at each call, so the tilt must be set before the check.
        camera.GetTransform().SetEulerAngles({spot.pitch, 0, 0});
        EXPECT_TRUE(inView(spot.world));
    }
    // The loop above ends on the game tilt, but characters are checked against the starting one.
    camera.GetTransform().SetEulerAngles({objects.initialRotationX, 0, 0});
    for (float x : {MapController::SpawnXWideScreen, MapController::SpawnXTallScreen}) {
        // Each spawn position is checked on the screen shape it belongs to, so the size is set
        // before the point is projected.
        engine::Screen::SetSize(1080, x == MapController::SpawnXWideScreen ? 1920 : 2340);
        EXPECT_FALSE(inView({x + 0.3f, 1.2f, 0})) << "a character at the spawn point shows";
    }
    // Lifted coins land to the right of the banknote stack, clear of it.
    const Vector3 seat = area.coinPositions.front()->GetTransform().Position();
    // A lifted coin's x is its seat's x less the shift, then scaled. A seat exactly at the shift
    // would land on 0 and fail, as the result must exceed 0.1.
    EXPECT_GT((seat.x - MapController::CoinCarryShiftX) * MapController::CoinCarryScaleX, 0.1f);
}

TEST_F(LevelSceneTest, TheFirstSaleAtTheCounterCanBePhotographed) {
    engine::World::Get().RegisterScene("Main", [] { BuildLevelScene(); });
    std::string error;
    // A missing display does not end the test here. The result is kept, so the sale is still
    // played and checked, and only the picture is skipped.
    const bool display = engine::Display::Open({.mode = engine::DisplayMode::Offscreen}, &error);
    engine::World::Get().LoadSceneImmediately("Main");
    engine::World::Get().StepFrames(30);
    // Start the level as the player would, and wait until the customer's cash lies on the counter.
    auto* ui = engine::World::Get().FindObjectOfType<UIController>();
    ASSERT_NE(ui, nullptr);
    auto tap = FindStartTapPoint(*ui);
    ASSERT_TRUE(tap.has_value());
    // The tap is only scheduled here; it acts while the frames below are stepped.
    engine::Input::ScheduleTap(*tap);
    auto* controller = engine::World::Get().FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    // Waits at most 60 * 20 = 1200 frames, 20 seconds at 60 frames a second, and stops early once
    // the state is reached. The ASSERT after the loop tells success from running out of frames.
    for (int frame = 0; frame < 60 * 20 && controller->GetGameState() != GameState::InsertMoney; ++frame)
        engine::World::Get().StepFrames(1);
    ASSERT_EQ(controller->GetGameState(), GameState::InsertMoney);
    engine::World::Get().StepSeconds(1.0f);
    auto* map = engine::World::Get().FindObjectOfType<MapController>();
    ASSERT_NE(map, nullptr);
    // Fails only when the customer offers neither cash nor a card; either one is a valid payment.
    EXPECT_FALSE(map->CustomerPayment().empty() && !map->CreditCard());
    ASSERT_NE(map->GetProduct(), nullptr);
    EXPECT_TRUE(map->GetProduct()->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(engine::World::Get().FindObjectOfType<ExtraPeopleSpawner>()->spawnedCustomers.empty());
    if (!display)
        GTEST_SKIP() << "no offscreen display: " << error;
    const char* dir = std::getenv("EC_SCREENSHOT_DIR");
    // Declared at test scope so that the folder lasts until the file's size has been read. It is
    // used only when the variable is unset.
    testing_support::TempDir temp;
    const std::string path = (std::filesystem::path(dir ? dir : temp.Path().string()) / "level.png").string();
    ASSERT_TRUE(engine::Display::SaveScreenshot(path, &error)) << error;
    // A PNG of one flat colour compresses to very little, so the size shows that something was
    // drawn.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

} // namespace
namespace {

// Pictures of the customer view, the drawer view and the preview, for looking at the layout by eye.
TEST_F(LevelSceneTest, TheCameraViewsCanBePhotographed) {
    // This test makes pictures and compares nothing, so without a folder there is no reason to
    // load the scene.
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    engine::World::Get().RegisterScene("Main", [] { BuildLevelScene(); });
    std::string error;
    if (!engine::Display::Open({.mode = engine::DisplayMode::Offscreen}, &error))
        GTEST_SKIP() << "no offscreen display: " << error;
    engine::World::Get().LoadSceneImmediately("Main");
    engine::World::Get().StepFrames(30);
    engine::Transform& camera = engine::Camera::Main()->GetTransform();
    // The pose is copied before the loop moves this same camera; read later, it would be the pose
    // of another view.
    const Vector3 preview = camera.Position();
    const float previewPitch = camera.EulerAngles().x;
    struct View {
        const char* name;
        float pitch;
        Vector3 position;
    };
    const View views[] = {{"customer-view", 30, LevelLayout::CameraPosition},
                          {"drawer-view", 62.8f, LevelLayout::GameViewCameraPosition},
                          {"preview", previewPitch, preview}};
    for (const View& view : views) {
        camera.SetPosition(view.position);
        camera.SetEulerAngles({view.pitch, 0, 0});
        // The pose is set first, then two frames are stepped, so the saved picture shows the new
        // view and not the previous one.
        engine::World::Get().StepFrames(2);
        testing_support::SavePicture(view.name);
    }
}

} // namespace
