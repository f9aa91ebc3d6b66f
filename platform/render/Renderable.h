// Renderable: the base of every component that puts triangles into the 3D view (MeshRenderer, TextMesh,
// ParticleBurst). Each frame the renderer asks every active, enabled renderable to paint itself.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class ScenePainter;

class Renderable : public Component {
public:
    // Drawn earlier (below) when lower: an escape hatch for the few places where sorting by depth alone
    // is not enough (a floor that must stay below everything, a decal that must stay on top of its card).
    int sortingOrder = 0;

    // Adds this frame's triangles; called at the end of the frame, while drawing.
    virtual void Paint(ScenePainter& painter) = 0;
};

} // namespace engine
