// MeshRenderer: draws a mesh at its object's transform with a material.
//
//     auto& coin = object.AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Colored(gold));
//     tween::Fade(coin, 0, 0.3f); // fades the material's alpha
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"
#include "platform/render/ScenePainter.h"

namespace engine {

class MeshRenderer : public Renderable {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshHandle mesh, Material material = {})
        : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshHandle mesh;
    Material material;

    void Paint(ScenePainter& painter) override;
};

} // namespace engine
