// The developer day skipper moves the saved progress only.
#include "game/level/ApplicationManager.h"
#include "game/level/DaySkipper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

using engine::KeyValueStore;
using engine::World;

TEST(DaySkipperTest, TapSavesTheNextDaysFirstLevelAndRelabelsTheButton) {
    World::Reset();
    KeyValueStore::OpenInMemory();
    KeyValueStore::Instance().SetInt("dayv3", 3);
    KeyValueStore::Instance().SetInt("levelv3", 4);
    World::Get().RegisterScene("Main", [] {});
    ApplicationManager& manager =
        engine::CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
    World::Get().StepFrames(1); // the level scene, where the button lives, is loaded

    DaySkipper& skipper = engine::CreateObject("Skip day").AddComponent<DaySkipper>();
    std::vector<std::string> labels;
    skipper.onLabelChanged.AddListener([&](const std::string& text) { labels.push_back(text); });
    World::Get().StepFrames(1);
    skipper.HandleSkipDayTapped();
    skipper.HandleSkipDayTapped();

    EXPECT_EQ(labels, (std::vector<std::string>{"Skip to day 4", "Skip to day 5", "Skip to day 6"}));
    EXPECT_EQ(KeyValueStore::Instance().GetInt("dayv3"), 5);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("levelv3"), 1);
    // The running game goes on with the day it started with.
    EXPECT_EQ(manager.GetDay(), 3);
    EXPECT_EQ(manager.GetLevel(), 4);
    World::Reset();
    KeyValueStore::Close();
}
