// Shared by the drawer's tests: a fresh world with the real drawer built by its prefab, a money spawner with
// the real money looks, the key-value store on a temporary file, analytics in memory and the sound player.
#pragma once

#include "game/level/GameState.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/MoneySpawner.h"
#include "game/scenes/CashRegisterPrefab.h"
#include "game/services/AdsAPI.h"
#include "game/services/AudioController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FrameQueue.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drawertest {

inline engine::Decimal D(const char* text) {
    return engine::Decimal::Parse(text);
}

// Counts how often an event without arguments was raised.
struct Counter {
    int count = 0;
    void operator()() { ++count; }
};

class DrawerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::AudioDevice::Open(engine::AudioBackend::Dummy); }
    static void TearDownTestSuite() { engine::AudioDevice::Close(); }

    void SetUp() override {
        engine::World::Reset();
        engine::FrameQueue::Clear();
        engine::KeyValueStore::Open(storePath);
        engine::RemoteConfigStore::Instance().Clear();
        analytics = &engine::AnalyticsService::OpenInMemory();
        engine::AdManager::Reset();
        AdsAPI::ResetState();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::World::Reset();
        AdsAPI::ResetState();
        engine::AdManager::Reset();
        engine::FrameQueue::Clear();
        engine::AnalyticsService::Close();
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::Close();
    }

    // The drawer at its spot on the counter, built like the level scene builds it; the level's state is
    // `state`.
    CashRegister& BuildDrawer() {
        engine::World::Get().BeginBuild();
        audio = &engine::CreateObject("Audio").AddComponent<AudioController>();
        spawner = &engine::CreateObject("Money spawner").AddComponent<MoneySpawner>();
        engine::SceneObject& spot = engine::CreateObject("Drawer spot");
        spot.GetTransform().SetPosition({0, 1.1f, -2.15f});
        drawer = &BuildCashRegisterObject(spot.GetTransform(), spawner);
        engine::World::Get().EndBuild();
        drawer->gameController = [this] { return state; };
        return *drawer;
    }
    CashRegister& InitializedDrawer(const std::vector<int>& counts = kStartingCounts) {
        BuildDrawer().Initialize(counts);
        return *drawer;
    }

    CashRegisterSlot& Slot(const char* value) {
        CashRegisterSlot* slot = drawer->GetSlot(D(value));
        EXPECT_NE(slot, nullptr) << value;
        return *slot;
    }
    // A piece of the customer's cash lying on the counter in front of the drawer.
    Money& Piece(const char* value) {
        Money& money = spawner->SpawnMoney(D(value));
        money.GetTransform().SetPosition({0.1f, 1.1f, -1.9f});
        return money;
    }
    std::string Display() const {
        return drawer->prefixText->text + "|" + drawer->middleText->text + "|" + drawer->moneyText->text;
    }
    engine::Color DisplayColor() const { return drawer->moneyBackground->material.emission; }
    int Events(const char* name) const {
        int n = 0;
        for (const engine::AnalyticsRecord& record : analytics->Records())
            n += record.name == name ? 1 : 0;
        return n;
    }
    engine::Mixer& Mixer() { return engine::AudioDevice::GetMixer(); }
    void Seconds(float seconds) { engine::World::Get().StepSeconds(seconds); }
    void Frames(int frames) { engine::World::Get().StepFrames(frames); }

    // The starting counts of a new player without a levels document's own: one banknote of each value,
    // five coins of each value.
    static inline const std::vector<int> kStartingCounts = {1, 1, 1, 1, 1, 5, 5, 5, 5, 5};

    testing_support::TempDir temp;
    std::string storePath = temp.File("prefs.sqlite");
    engine::MemoryAnalyticsService* analytics = nullptr;
    AudioController* audio = nullptr;
    MoneySpawner* spawner = nullptr;
    CashRegister* drawer = nullptr;
    GameState state = GameState::InsertMoney;
};

} // namespace drawertest
