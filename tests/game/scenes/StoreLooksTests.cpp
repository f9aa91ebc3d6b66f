// The stores as the lobby camera sees them: every store upgrade level adds something in sight above the
// counter, and the six stores look different from one another. The store floor is photographed alone (no
// counter, drawer, characters or interface) on the offscreen display, at a tenth of the phone's size
// (written to $EC_SCREENSHOT_DIR when set).
#include "game/money/CustomerPaymentArea.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/Pictures.h"

#include <BuildInfo.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 108, kHeight = 192;
// The counter's top edge lies 68 % down the lobby view; the store shows above it.
constexpr float kCounterLine = 0.68f;

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

// The share of the pixels above the counter whose colour changed clearly between two pictures.
float ChangedAboveCounter(const Picture& a, const Picture& b) {
    const int rows = static_cast<int>(static_cast<float>(a.height) * kCounterLine);
    int changed = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(a.rgba[i + c] - b.rgba[i + c]));
            changed += difference > 40;
        }
    return static_cast<float>(changed) / static_cast<float>(rows * a.width);
}

class StoreLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::OpenInMemory();
        engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        engine::Display::Close();
        engine::Renderer::Reset();
        engine::World::Reset();
        engine::KeyValueStore::Close();
        engine::Screen::SetSize(1080, 1920);
    }

    // The level scene with everything but the store floor's stores switched off.
    void BuildStoresAlone() {
        engine::World::Get().BeginBuild();
        BuildLevelScene(objects);
        engine::World::Get().EndBuild();
        objects.counter->SetActive(false);
        objects.uiController->GetSceneObject().SetActive(false);
        if (auto* adverts = engine::World::Get().FindObjectOfType<AdPlaceholderPresenter>())
            adverts->GetSceneObject().SetActive(false);
        objects.customerPaymentArea->GetSceneObject().SetActive(false);
    }

    Picture Photograph(int level) {
        objects.levelObjectUnlocker->UnlockLevel(level);
        engine::World::Get().StepFrames(1);
        Picture picture;
        EXPECT_TRUE(engine::Display::ReadPixels(picture.rgba, picture.width, picture.height));
        testing_support::SavePicture("store-level-" + std::to_string(level));
        return picture;
    }

    LevelSceneObjects objects;
};

TEST_F(StoreLooksTest, EveryUpgradeAddsSomethingInSightAndTheStoresDiffer) {
    std::string error;
    if (!engine::Display::Open(
            {.mode = engine::DisplayMode::Offscreen, .width = kWidth, .height = kHeight, .multisamples = 0},
            &error))
        GTEST_SKIP() << "no offscreen display: " << error;
    BuildStoresAlone();
    std::vector<Picture> pictures;
    for (int level = 0; level <= 59; ++level)
        pictures.push_back(Photograph(level));
    ASSERT_EQ(pictures.front().width, kWidth);

    for (int level = 1; level <= 59; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GT(ChangedAboveCounter(pictures[static_cast<std::size_t>(level - 1)],
                                      pictures[static_cast<std::size_t>(level)]),
                  0.01f);
    }
    // The bare stores side by side, and the fully furnished ones.
    for (int first : {0, 9})
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                SCOPED_TRACE(testing::Message()
                             << "stores " << a + 1 << " and " << b + 1 << " at step " << first);
                EXPECT_GT(ChangedAboveCounter(pictures[static_cast<std::size_t>(a * 10 + first)],
                                              pictures[static_cast<std::size_t>(b * 10 + first)]),
                          0.2f);
            }
}

// The second store's shopper points, shared by every store but the first, stay free floor at every level: no
// piece of furniture stands within a shopper's reach of one (lamps and signs hang above head height).
TEST_F(StoreLooksTest, TheShoppersPointsStayFreeFloorInEveryLaterStore) {
    BuildStoresAlone();
    constexpr float kReach = 0.22f, kHeadHeight = 1.7f;
    for (int store = 2; store <= 6; ++store) {
        objects.levelObjectUnlocker->UnlockLevel(store * 10 - 1);
        ASSERT_EQ(objects.levelObjectUnlocker->ShownStoreIndex(), store - 1);
        for (engine::MeshRenderer* part :
             objects.levelObjectUnlocker->stores[static_cast<std::size_t>(store - 1)]
                 ->GetComponentsInChildren<engine::MeshRenderer>()) {
            engine::Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
            const engine::Matrix4x4 toWorld = part->GetTransform().LocalToWorldMatrix();
            for (const engine::MeshVertex& v : part->mesh->vertices) {
                const engine::Vector3 w = toWorld.MultiplyPoint(v.position);
                low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
                high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
            }
            // Floors and rugs are walked on.
            if (high.y < 0.05f || low.y > kHeadHeight)
                continue;
            for (const auto& point : objects.extraPeopleSpawner->SpawnPointsStore2) {
                const engine::Vector3 p = point->GetTransform().Position();
                const bool inReach = p.x > low.x - kReach && p.x < high.x + kReach && p.z > low.z - kReach &&
                                     p.z < high.z + kReach;
                EXPECT_FALSE(inReach) << "store " << store << ": " << part->GetSceneObject().Name() << " at ("
                                      << p.x << ", " << p.z << ")";
            }
        }
    }
}

} // namespace
