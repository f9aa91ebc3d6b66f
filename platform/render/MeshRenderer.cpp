// A mesh drawn where its object is.
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/ScenePainter.h"

namespace engine {

void MeshRenderer::Paint(ScenePainter& painter) {
    if (mesh)
        painter.AddMesh(mesh, GetTransform().LocalToWorldMatrix(), material, sortingOrder);
}

} // namespace engine
