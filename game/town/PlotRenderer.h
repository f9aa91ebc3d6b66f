// PlotRenderer: shows the plot's building and surroundings for the saved levels.
//
// With the plot owned the surroundings take the entry of `environmentList` at the landscape's level and the
// building the entry of `buildingList` at the building's level (a level past the owned looks takes the
// highest); without the plot both take the last entry of their list, the for-sale look. Applying a look
// shows or hides each object by the flag at its position, for as many positions as both lists have.
// It listens to every upgradable object: an invisible upgrade redraws, a visible one and buying the plot
// redraw with a sparkle burst.
#pragma once

#include "game/town/Building.h"
#include "game/town/TownEnvironment.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class SceneObject;
}
class ParticleSpawner;
class PlotOwnershipManager;
class UpgradableObject;

class PlotRenderer : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> envObjects;
    std::vector<engine::Ref<engine::SceneObject>> bldObjects;
    std::vector<TownEnvironment> environmentList;
    std::vector<Building> buildingList;
    std::vector<engine::Ref<UpgradableObject>> upgradableObjects;
    engine::Ref<PlotOwnershipManager> plotOwnershipManager;
    engine::Ref<ParticleSpawner> particleSpawner;

    void RenderPlot();
    void VisualizePlot();

    // The entries RenderPlot applied last (-1 before the first).
    int ShownEnvironment() const { return _shownEnvironment; }
    int ShownBuilding() const { return _shownBuilding; }

protected:
    void Start() override;

private:
    int LevelOf(int position) const;
    static int LookFor(bool owned, int level, std::size_t looks);
    static void Apply(const std::vector<bool>& states,
                      const std::vector<engine::Ref<engine::SceneObject>>& objects);

    int _buildingPosition = -1;
    int _landscapePosition = -1;
    int _shownEnvironment = -1;
    int _shownBuilding = -1;
};
