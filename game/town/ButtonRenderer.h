// ButtonRenderer: the buy-plot button while the plot is for sale, the upgrade buttons once it is owned;
// drawn 0.01 s after it starts and whenever the ownership changes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class SceneObject;
}
class PlotOwnershipManager;

class ButtonRenderer : public engine::Component {
public:
    static constexpr float FirstDrawDelay = 0.01f;

    engine::Ref<engine::SceneObject> bgnButton;
    std::vector<engine::Ref<engine::SceneObject>> stdButtons;
    engine::Ref<PlotOwnershipManager> plotOwnershipManager;

    void Render();

protected:
    void Start() override;
};
