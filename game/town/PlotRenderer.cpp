// The plot's looks.
#include "game/town/PlotRenderer.h"

#include "game/town/ParticleSpawner.h"
#include "game/town/PlotOwnershipManager.h"
#include "game/town/UpgradableObject.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

// Chooses one look each for the building and the surroundings and switches the scene objects to
// match. Start finds which upgradable objects carry the two levels; RenderPlot then reads
// ownership and levels afresh, has LookFor turn them into list entries and lets Apply set the
// objects. Upgrade and ownership events lead back to RenderPlot, directly or through
// VisualizePlot.
void PlotRenderer::Start() {
    for (std::size_t i = 0; i < upgradableObjects.size(); ++i) {
        UpgradableObject* upgradable = upgradableObjects[i].Get();
        if (!upgradable)
            continue;
        // A position stays -1 when its aspect is absent, and LevelOf then gives 0. If several
        // objects share an aspect, the last one counts.
        if (upgradable->townUpgradeType == TownUpgradeType::Building)
            _buildingPosition = static_cast<int>(i);
        else if (upgradable->townUpgradeType == TownUpgradeType::Landscape)
            _landscapePosition = static_cast<int>(i);
    }
    // Goes through RenderPlot, so entering the town shows no sparkles.
    RenderPlot();
    for (const auto& ref : upgradableObjects)
        if (UpgradableObject* upgradable = ref.Get()) {
            upgradable->OnInvisibleUpgrade.AddListener(*this, [this] { RenderPlot(); });
            upgradable->OnVisibleUpgrade.AddListener(*this, [this] { VisualizePlot(); });
        }
    if (plotOwnershipManager)
        plotOwnershipManager->OnOwnershipUpdated.AddListener(*this, [this] { VisualizePlot(); });
}

int PlotRenderer::LevelOf(int position) const {
    if (position < 0 || position >= static_cast<int>(upgradableObjects.size()))
        return 0;
    const UpgradableObject* upgradable = upgradableObjects[static_cast<std::size_t>(position)].Get();
    return upgradable ? upgradable->GetCurrentLevel() : 0;
}

// The owned looks are entries 0 to count − 2, the last entry is the for-sale look.
int PlotRenderer::LookFor(bool owned, int level, std::size_t looks) {
    // An empty list has no look; -1 tells RenderPlot to leave the objects as they are.
    if (looks == 0)
        return -1;
    const int last = static_cast<int>(looks) - 1;
    if (!owned)
        return last;
    // With 5 looks, last is 4 and level 7 shows entry 3; the inner max keeps the upper bound from
    // falling to -1 when there is a single entry.
    return std::clamp(level, 0, std::max(0, last - 1));
}

void PlotRenderer::Apply(const std::vector<bool>& states,
                         const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    // Objects beyond the shorter list keep their current state.
    const std::size_t count = std::min(states.size(), objects.size());
    for (std::size_t i = 0; i < count; ++i)
        if (engine::SceneObject* object = objects[i].Get())
            object->SetActive(states[i]);
}

void PlotRenderer::RenderPlot() {
    const bool owned = PlotOwnershipManager::OwnsPlot();
    _shownEnvironment = LookFor(owned, LevelOf(_landscapePosition), environmentList.size());
    _shownBuilding = LookFor(owned, LevelOf(_buildingPosition), buildingList.size());
    if (_shownEnvironment >= 0)
        Apply(environmentList[static_cast<std::size_t>(_shownEnvironment)].states, envObjects);
    if (_shownBuilding >= 0)
        Apply(buildingList[static_cast<std::size_t>(_shownBuilding)].states, bldObjects);
}

void PlotRenderer::VisualizePlot() {
    RenderPlot();
    if (particleSpawner)
        particleSpawner->RenderParticle();
}
