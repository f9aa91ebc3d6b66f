// Fills the store with idle shoppers that only decorate the scene: how many and where depends on the store
// upgrade level and which of the two store layouts is shown.
#pragma once

#include "game/store/Customer.h"
#include "game/store/CustomerTemplate.h"
#include "game/store/SpawnPoint.h"
#include "platform/engine/Component.h"

#include <vector>

class ExtraPeopleSpawner : public engine::Component {
public:
    static constexpr float MinSpeed = 0.2f;
    static constexpr float MaxSpeed = 0.3f;

    // Scene-wired.
    int TotalSpawn = 0;
    std::vector<engine::Ref<SpawnPoint>> SpawnPointsStore1;
    std::vector<engine::Ref<SpawnPoint>> SpawnPointsStore2;
    std::vector<CustomerTemplate> PeopleTemplates;

    std::vector<engine::Ref<Customer>> spawnedCustomers;

    // Places the shoppers once per level. The main customer's character (skipCustomerId) never also stands
    // around as a shopper.
    void GenerateExtras(int skipCustomerId, int storeLevel);
    void CrouchAll();

    // The points used at `storeLevel`, in the order shoppers take them (shuffled where the level says so).
    std::vector<engine::Ref<SpawnPoint>> ChoosePoints(int storeLevel) const;
    // Whether `storeLevel` shows the first store's layout.
    static bool UsesFirstStore(int storeLevel);
};
