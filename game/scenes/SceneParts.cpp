// The level scene's small builders.
#include "game/scenes/SceneParts.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

namespace scene_parts {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshHandle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The position is local, so with a parent it counts from the parent's origin and turns and scales
// with it.
SceneObject& Group(const std::string& name, Transform* parent, Vector3 position) {
    SceneObject& object = engine::CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// All the builders below that make a mesh end here. Place, scale and turn are all local to the
// parent, and the mesh handle is moved into the renderer.
SceneObject& Part(const std::string& name, Transform& parent, MeshHandle mesh, const Material& material,
                  Vector3 position, Vector3 scale, Vector3 euler, int sortingOrder) {
    SceneObject& object = engine::CreateObject(name, &parent);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    renderer.sortingOrder = sortingOrder;
    return object;
}

SceneObject& Part(const std::string& name, Transform& parent, MeshHandle mesh, Color color, Vector3 position,
                  Vector3 scale, Vector3 euler, int sortingOrder) {
    return Part(name, parent, std::move(mesh), Material::Colored(color), position, scale, euler,
                sortingOrder);
}

SceneObject& Block(const std::string& name, Transform& parent, Color color, Vector3 position, Vector3 size,
                   int sortingOrder) {
    return Block(name, parent, Material::Colored(color), position, size, sortingOrder);
}

SceneObject& Block(const std::string& name, Transform& parent, const Material& material, Vector3 position,
                   Vector3 size, int sortingOrder) {
    // Raises the box by half its height, because the mesh is centred on its own origin. A box 0.4
    // high placed at y 1 gets its centre at 1.2 and spans 1 to 1.4.
    return Part(name, parent, Mesh::Box(), material, position + Vector3{0, size.y / 2, 0}, size, {},
                sortingOrder);
}

Color Lighter(Color c, float amount) {
    return Color::Lerp(c, Color::White(), amount);
}

Color Darker(Color c, float amount) {
    // The black it blends towards carries the colour's own alpha, so darkening leaves the
    // transparency as it was.
    return Color::Lerp(c, Color{0, 0, 0, c.a}, amount);
}

MeshHandle ShapeMesh(ProductShape shape) {
    switch (shape) {
    case ProductShape::Cylinder:
        return Mesh::Cylinder(16);
    case ProductShape::Sphere:
        return Mesh::Sphere(8, 14);
    case ProductShape::Capsule:
        return Mesh::Capsule(12, 3);
    case ProductShape::RoundedSlab:
        return Mesh::RoundedSlab({1, 1, 1}, 0.2f);
    case ProductShape::Box:
        break;
    }
    // Boxes come here through their break, and so would a shape value without a case, so a mesh is
    // always returned.
    return Mesh::Box();
}

Vector3 ShapeScale(ProductShape shape, Vector3 size) {
    // The capsule mesh is two units tall where the others are one, so its height scale is halved:
    // 0.3 high needs 0.15.
    return shape == ProductShape::Capsule ? Vector3{size.x, size.y / 2, size.z} : size;
}

void ShelfItem(const ProductTemplate& product, Transform& parent, Vector3 position, float scale) {
    const Vector3 size = product.size * scale;
    SceneObject& item = Group(product.name, &parent, position);
    Part("Body", item.GetTransform(), ShapeMesh(product.shape), product.mainColor, {0, size.y / 2, 0},
         ShapeScale(product.shape, size));
    // Only straight-sided shapes get the band, since it reuses the body's mesh. At 2% wider it
    // stands just proud of the body instead of sharing its surface, and it covers the height from
    // 46% to 64%.
    if (product.shape == ProductShape::Box || product.shape == ProductShape::Cylinder)
        Part("Band", item.GetTransform(), ShapeMesh(product.shape), product.accentColor,
             {0, size.y * 0.55f, 0}, Vector3{size.x * 1.02f, size.y * 0.18f, size.z * 1.02f});
}

} // namespace scene_parts
