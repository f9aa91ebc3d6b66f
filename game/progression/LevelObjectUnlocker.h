// LevelObjectUnlocker: keeps the store upgrade level and shows its store with its objects. One per level
// scene, reachable as `Instance` while that scene lives.
//
// When it wakes (the scene is built by then) it reads the ladder from the remote configuration and the
// saved level ("upgradeLevelv1"), and shows that level: the store of its position in the store order (the
// others hidden) and every step of that store's look up to the level's, each step's replaced objects
// hidden, so a reloaded store looks as it did right after its last upgrade. A bought upgrade
// (UnlockNextLevel) shows the next level, puffs at every revealed step and saves the level at once.
//
// A store interior is built the first time it is to be shown (through `buildStore`): the scene builds only
// the one the saved level shows, so `stores` and the looks hold empty entries for the others until then.
#pragma once

#include "game/progression/StoreUpgradeLadder.h"
#include "game/progression/StoreUpgradeVisualUnlocks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <cstddef>
#include <functional>
#include <vector>

class UnlockEffects;

class LevelObjectUnlocker : public engine::Component {
public:
    static constexpr const char* LevelKey = "upgradeLevelv1";

    // The unlocker of the running level scene; null between scenes.
    static engine::Ref<LevelObjectUnlocker> Instance;

    // A store interior, hidden, with its look level by level.
    struct BuiltStore {
        engine::Ref<engine::SceneObject> store;
        StoreUpgradeVisualUnlocks look;
    };

    // [SECTION] Scene-wired: every store interior and its look, indexed by store number − 1 (null and empty
    // while not built), and what builds one (index as above) the first time it is to be shown.
    std::vector<engine::Ref<engine::SceneObject>> stores;
    std::vector<StoreUpgradeVisualUnlocks> StoreUpgradeVisualUnlocksList;
    std::function<BuiltStore(std::size_t index)> buildStore;
    // Raised with a store interior built after the scene was (its surfaces take the cosmetics in use).
    engine::Event<engine::SceneObject&> storeBuilt;
    // The puffs where objects appear; found on the same object when it wakes.
    engine::Ref<UnlockEffects> unlockEffects;

    // [SECTION] Read when it wakes.
    const StoreUpgradeLadder& Ladder() const { return _ladder; }
    const std::vector<int>& StoreOrder() const { return _ladder.StoreOrder(); }
    const std::vector<int>& MaxUpgrades() const { return _ladder.MaxUpgrades(); }
    const std::vector<int>& VanillaLevels() const { return _ladder.VanillaLevels(); }
    int MaxAllowedUpgradeLevel() const { return _ladder.MaxAllowedUpgradeLevel(); }
    int NewStoreCount() const { return _ladder.NewStoreCount(); }

    // [SECTION] Operations
    // An upgrade was bought: the next level is shown with puffs and saved.
    void UnlockNextLevel();
    // Shows the store and objects of `level` (see the header's first paragraph for the first display).
    void UnlockLevel(int level);
    StorePlace FindStoreAndUnlockedVisualIndices(int level) const;
    int CurrentLevel() const { return _currentLevel; }
    // The current level is the highest (or, from a damaged save, above it).
    bool IsLastLevel() const;
    // The current level just began a new store.
    bool IsVanillaLevel() const { return _ladder.IsVanillaLevel(_currentLevel); }
    // The current store is the last one of the store order.
    bool IsLastShop() const { return _ladder.IsLastShop(_currentLevel); }
    StoreUpgradeInfo GetStoreUpgradeInfo() const { return _ladder.GetStoreUpgradeInfo(_currentLevel); }
    // The store interior shown now (index into `stores`).
    int ShownStoreIndex() const;
    // The store interior the saved level shows among `storeCount` (the one the scene builds).
    static int SavedStoreIndex(int storeCount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The saved level; a damaged (negative) one warns when `warn` and counts as 0.
    static int SavedLevel(bool warn);
    // Builds the store interior at `store` unless it stands already.
    void EnsureBuilt(std::size_t store);
    void PlayPuffs(const std::vector<engine::Ref<engine::SceneObject>>& positions);

    StoreUpgradeLadder _ladder;
    int _currentLevel = 0;
    bool _isAnimating = false;
    bool _isInitialized = false;
};
