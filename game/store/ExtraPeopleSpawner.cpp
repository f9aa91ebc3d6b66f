// Idle shoppers: the points of the store level and the characters standing on them.
#include "game/store/ExtraPeopleSpawner.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/store/Shuffle.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

// Fills the store with standing shoppers: ChoosePoints picks the level's spawn points,
// GenerateExtras pairs them with shuffled templates, and CrouchAll ducks the shoppers gathered in
// spawnedCustomers. The point list depends on the configured store order, where each entry covers
// ten levels: level 12 reads order[1], and the first store's list is used only if that entry is 1.
bool ExtraPeopleSpawner::UsesFirstStore(int storeLevel) {
    const std::vector<int> order = RemoteConfigAPI::StoreOrder();
    const int position = storeLevel / 10;
    return position >= 0 && position < static_cast<int>(order.size()) && order[position] == 1;
}

std::vector<engine::Ref<SpawnPoint>> ExtraPeopleSpawner::ChoosePoints(int storeLevel) const {
    const bool firstStore = UsesFirstStore(storeLevel);
    const std::vector<engine::Ref<SpawnPoint>>& all = firstStore ? SpawnPointsStore1 : SpawnPointsStore2;
    std::size_t count = all.size();
    bool shuffle = true;
    if (firstStore) {
        if (storeLevel == 0) {
            count = 2;
            shuffle = false;
        } else if (storeLevel == 1) {
            count = 4;
        }
    } else if (storeLevel == 10) {
        count = 2;
    } else if (storeLevel >= 11 && storeLevel <= 13) {
        count = 4;
    } else if (storeLevel == 14 || storeLevel == 15) {
        count = 5;
    } else {
        count = 7;
    }
    // Cut first, shuffled after: the count decides which points can be used, the shuffle only
    // their order. A list shorter than the count is taken whole.
    std::vector<engine::Ref<SpawnPoint>> points(all.begin(), all.begin() + std::min(count, all.size()));
    if (shuffle)
        Shuffle(points, engine::Random::Shared());
    return points;
}

void ExtraPeopleSpawner::GenerateExtras(int skipCustomerId, int storeLevel) {
    const std::vector<engine::Ref<SpawnPoint>> points = ChoosePoints(storeLevel);
    std::vector<const CustomerTemplate*> people;
    for (const CustomerTemplate& person : PeopleTemplates)
        if (person.Id != skipCustomerId)
            people.push_back(&person);
    Shuffle(people, engine::Random::Shared());
    // TotalSpawn is raised to at least 0 before the cast, since a negative value would become a
    // huge size_t. With TotalSpawn 5, 4 points and 6 people, the count is 4.
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::max(TotalSpawn, 0)), points.size(), people.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // An unset point still uses up its turn, so fewer than count shoppers may appear.
        if (!points[i])
            continue;
        const SpawnPoint& point = *points[i];
        Customer& shopper = people[i]->Create(&point.GetTransform(), {}, [&point](Customer& c) {
            c.StartingAngle = static_cast<float>(engine::Random::Range(point.MinAngle, point.MaxAngle));
            c.Speed = engine::Random::Range(MinSpeed, MaxSpeed);
        });
        spawnedCustomers.emplace_back(shopper);
    }
}

void ExtraPeopleSpawner::CrouchAll() {
    for (const engine::Ref<Customer>& shopper : spawnedCustomers)
        if (shopper)
            shopper->Crouch();
}
