// The rate-us prompt: every condition must hold, and once shown it never asks again.
#include "game/ui/RateUsWrapper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/services/DeviceInfo.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the prompt's decision through a table of stored, remote and network states, and checks the
// return value, the number of requests raised and the stored flag together. The key-value store,
// the remote config and the network state are shared by the whole process, so they are reset
// around the test and set again for each row. Every row asks twice, because a prompt that was just
// shown must block the next one.
class RateUsWrapperTest : public enginetest::WorldTest {
protected:
    // The store is opened in memory, which keeps the test away from saved data on disk.
    RateUsWrapperTest() {
        engine::KeyValueStore::OpenInMemory();
        engine::RemoteConfigStore::Instance().Clear();
    }
    // The last row of a run may leave the network switched off or remote values set, which later
    // tests would inherit.
    ~RateUsWrapperTest() override {
        engine::RemoteConfigStore::Instance().Clear();
        engine::DeviceInfo::SetNetworkReachable(true);
    }
};

TEST_F(RateUsWrapperTest, ThePromptIsDueOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        bool shownBefore;
        bool reachable;
        const char* verified; // "network_verified", null: not set
        const char* enabled;  // "is_rate_us_enabled", null: not set (off)
        const char* afterLevel;
        int level;
        bool due;
    };
    // The level must match exactly: with no level configured, 2 is due while 1 and 3 are not. A
    // configured 5 replaces the default, so 2 is then refused.
    const Case cases[] = {
        {"all conditions at the default level", false, true, nullptr, "true", nullptr, 2, true},
        {"switched off by default", false, true, nullptr, nullptr, nullptr, 2, false},
        {"another level", false, true, nullptr, "true", nullptr, 3, false},
        {"a level before", false, true, nullptr, "true", nullptr, 1, false},
        {"the configured level", false, true, nullptr, "true", "5", 5, true},
        {"the default level once another is configured", false, true, nullptr, "true", "5", 2, false},
        {"already shown", true, true, nullptr, "true", nullptr, 2, false},
        {"no connection", false, false, nullptr, "true", nullptr, 2, false},
        {"connection not verified", false, true, "false", "true", nullptr, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& store = engine::KeyValueStore::Instance();
        auto& remote = engine::RemoteConfigStore::Instance();
        // Without this, the flag stored by the first due row would block the rows after it.
        store.DeleteAll();
        remote.Clear();
        if (c.shownBefore)
            store.SetInt(RateUsWrapper::RateUsShownKey, 1);
        engine::DeviceInfo::SetNetworkReachable(c.reachable);
        // A null leaves the key unset, which differs from "false": unset verification lets the
        // prompt through, but "false" stops it.
        if (c.verified)
            remote.Set("network_verified", c.verified);
        if (c.enabled)
            remote.Set("is_rate_us_enabled", c.enabled);
        if (c.afterLevel)
            remote.Set("rate_us_after_level", c.afterLevel);

        auto& wrapper = engine::CreateObject("rate us").AddComponent<RateUsWrapper>();
        int requests = 0;
        wrapper.onAndroidRateRequest.AddListener([&] { ++requests; });

        EXPECT_EQ(wrapper.TryShowingRateUsBox(c.level), c.due);
        EXPECT_EQ(requests, c.due ? 1 : 0);
        // The condition groups as (due or shownBefore), so a refused first prompt must leave the
        // flag at 0.
        EXPECT_EQ(store.GetInt(RateUsWrapper::RateUsShownKey, 0), c.due || c.shownBefore ? 1 : 0);
        // Asked once: a second try at the same level stays quiet.
        EXPECT_FALSE(wrapper.TryShowingRateUsBox(c.level));
        EXPECT_EQ(requests, c.due ? 1 : 0);
    }
}

} // namespace
