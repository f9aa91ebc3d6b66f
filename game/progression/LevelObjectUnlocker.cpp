// Showing the store of the store upgrade level.
#include "game/progression/LevelObjectUnlocker.h"

#include "game/progression/UnlockEffects.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

// Shows the store that belongs to the saved upgrade level, with its upgrade steps revealed up to
// that level. Awake builds the ladder from the remote configuration and displays the saved level
// without effects; UnlockNextLevel goes one level higher with puffs and saves it. Both work
// through UnlockLevel, which asks the ladder for the store and step, has EnsureBuilt fill an empty
// store slot, and then switches objects on and off. Instance refers to the unlocker that woke
// last.
engine::Ref<LevelObjectUnlocker> LevelObjectUnlocker::Instance;

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object)
            object->SetActive(active);
}

} // namespace

void LevelObjectUnlocker::Awake() {
    Instance = this;
    if (!unlockEffects)
        unlockEffects = GetComponent<UnlockEffects>();
    // Must come before UnlockLevel, which reads the ladder. The ladder is given at least one store
    // even when the list is empty.
    _ladder = StoreUpgradeLadder::FromRemoteConfig(static_cast<int>(std::max<std::size_t>(stores.size(), 1)));
    _isInitialized = false;
    UnlockLevel(SavedLevel(true));
    _isInitialized = true;
}

int LevelObjectUnlocker::SavedLevel(bool warn) {
    const int saved = engine::KeyValueStore::Instance().GetInt(LevelKey, 0);
    if (saved >= 0)
        return saved;
    if (warn)
        engine::Log::Warning("The saved store level {} is below 0; the store shows level 0", saved);
    return 0;
}

// Static, so it needs no unlocker in the scene: it builds its own ladder and reads the saved level
// without the warning that Awake gives.
int LevelObjectUnlocker::SavedStoreIndex(int storeCount) {
    const StoreUpgradeLadder ladder = StoreUpgradeLadder::FromRemoteConfig(std::max(storeCount, 1));
    return ladder.StoreIndexAt(ladder.FindStoreAndUnlockedVisualIndices(SavedLevel(false)).position);
}

void LevelObjectUnlocker::EnsureBuilt(std::size_t store) {
    // A filled slot is left alone, so a store is built at most once. If the builder returns no
    // store, the slot stays empty and the next display tries again.
    if (store >= stores.size() || stores[store] || !buildStore)
        return;
    BuiltStore built = buildStore(store);
    if (!built.store)
        return;
    // The store and its look are both in their lists before storeBuilt is raised, so listeners can
    // already find them there.
    stores[store] = built.store;
    if (StoreUpgradeVisualUnlocksList.size() <= store)
        StoreUpgradeVisualUnlocksList.resize(store + 1);
    StoreUpgradeVisualUnlocksList[store] = std::move(built.look);
    storeBuilt.Invoke(*built.store);
}

void LevelObjectUnlocker::OnDestroy() {
    // Another unlocker may have taken over Instance by now, and its reference must survive.
    if (Instance.Get() == this)
        Instance = nullptr;
}

bool LevelObjectUnlocker::IsLastLevel() const {
    return _currentLevel >= _ladder.MaxAllowedUpgradeLevel();
}

StorePlace LevelObjectUnlocker::FindStoreAndUnlockedVisualIndices(int level) const {
    return _ladder.FindStoreAndUnlockedVisualIndices(level);
}

int LevelObjectUnlocker::ShownStoreIndex() const {
    return _ladder.StoreIndexAt(FindStoreAndUnlockedVisualIndices(_currentLevel).position);
}

void LevelObjectUnlocker::UnlockNextLevel() {
    // Set before UnlockLevel, which reads the flag and clears it at the end. The save comes last
    // because UnlockLevel is what updates _currentLevel.
    _isAnimating = true;
    UnlockLevel(_currentLevel + 1);
    engine::KeyValueStore::Instance().SetInt(LevelKey, _currentLevel);
}

void LevelObjectUnlocker::UnlockLevel(int level) {
    const StorePlace place = FindStoreAndUnlockedVisualIndices(level);
    const auto store = static_cast<std::size_t>(_ladder.StoreIndexAt(place.position));
    EnsureBuilt(store);
    for (std::size_t s = 0; s < stores.size(); ++s)
        if (stores[s])
            stores[s]->SetActive(s == store);

    if (store < StoreUpgradeVisualUnlocksList.size()) {
        const std::vector<UnlockData>& unlocks = StoreUpgradeVisualUnlocksList[store].Unlocks;
        for (std::size_t i = 0; i < unlocks.size(); ++i) {
            const UnlockData& step = unlocks[i];
            // With a visualIndex of 1, steps 0 and 1 are revealed and step 2 onwards is not; −1
            // would reveal none.
            if (static_cast<int>(i) > place.visualIndex) {
                // Later steps stay as the scene was built (hidden) on the first display.
                if (_isInitialized)
                    SetAllActive(step.objectsToEnable, false);
                continue;
            }
            // Steps run in order and hide before they show, so a later step can replace what an
            // earlier one switched on.
            SetAllActive(step.objectsToDisable, false);
            SetAllActive(step.objectsToEnable, true);
            // Every revealed step puffs, not only the newest: the whole store comes alive.
            if (_isInitialized && _isAnimating)
                PlayPuffs(step.particlePositions);
        }
    }
    _currentLevel = level;
    _isAnimating = false;
}

void LevelObjectUnlocker::PlayPuffs(const std::vector<engine::Ref<engine::SceneObject>>& positions) {
    if (unlockEffects)
        unlockEffects->Animate(positions);
}
