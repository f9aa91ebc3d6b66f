// The 3D view on the CPU: per-vertex lighting, near-plane clipping, back-face culling and a depth sort.
#include "platform/render/ScenePainter.h"

#include "platform/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Vector3 Column(const Matrix4x4& m, int column) {
    return {m.m[column * 4 + 0], m.m[column * 4 + 1], m.m[column * 4 + 2]};
}

// Lower order first, then the larger depth first.
std::uint64_t SortKey(int sortingOrder, float depth) {
    auto order = static_cast<std::uint32_t>(static_cast<std::int64_t>(sortingOrder) + 0x80000000LL);
    // Depths are positive here, and positive floats order like their bit patterns.
    auto depthBits = std::bit_cast<std::uint32_t>(std::max(depth, 0.0f));
    return (static_cast<std::uint64_t>(order) << 32) | static_cast<std::uint64_t>(~depthBits);
}

} // namespace

void ScenePainter::Begin(const Camera& camera, int width, int height, const SceneLighting& lighting) {
    _view = camera.WorldToCameraMatrix();
    _cameraPosition = camera.GetTransform().Position();
    _cameraRotation = camera.GetTransform().Rotation();
    _width = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
    _tanHalfY = camera.TanHalfFieldOfView();
    _tanHalfX = _tanHalfY * _width / _height;
    _scaleX = 1.0f / _tanHalfX;
    _scaleY = 1.0f / _tanHalfY;
    _near = std::max(camera.nearClipPlane, 1e-4f);
    _far = std::max(camera.farClipPlane, _near * 2);
    _lighting = lighting;
    _towardsLight = -lighting.direction.Normalized();
    _vertices.clear();
    _triangles.clear();
    _order.clear();
    _textures.clear();
    _meshes = _culledMeshes = 0;
}

float ScenePainter::PixelsPerUnit(Vector3 world) const {
    float depth = _view.MultiplyPoint(world).z;
    return depth <= _near ? 0.0f : _height / (2.0f * depth * _tanHalfY);
}

bool ScenePainter::IsOutside(Vector3 c, float r) const {
    if (c.z + r < _near || c.z - r > _far)
        return true;
    // Side planes of the view through the camera, as unit normals pointing out of the view.
    auto outside = [&](float across, float tanHalf) {
        float length = std::sqrt(1 + tanHalf * tanHalf);
        return (across - c.z * tanHalf) / length > r;
    };
    return outside(c.x, _tanHalfX) || outside(-c.x, _tanHalfX) || outside(c.y, _tanHalfY) ||
           outside(-c.y, _tanHalfY);
}

Vector2 ScenePainter::Project(Vector3 v) const {
    float invZ = 1.0f / v.z;
    return {(v.x * invZ * _scaleX * 0.5f + 0.5f) * _width, (v.y * invZ * _scaleY * 0.5f + 0.5f) * _height};
}

Color ScenePainter::Shade(Vector3 n, const Material& material) const {
    const Color& base = material.color;
    const Color& e = material.emission;
    if (material.shading == Shading::Unlit)
        return {base.r + e.r, base.g + e.g, base.b + e.b, base.a};
    float lambert = std::max(0.0f, Vector3::Dot(n, _towardsLight)) * _lighting.intensity;
    const Color& a = _lighting.ambient;
    const Color& l = _lighting.color;
    return {base.r * (a.r + l.r * lambert) + e.r, base.g * (a.g + l.g * lambert) + e.g,
            base.b * (a.b + l.b * lambert) + e.b, base.a};
}

std::uint32_t ScenePainter::TextureSlot(const TextureHandle& texture) {
    if (!_textures.empty() && _textures.back() == texture)
        return static_cast<std::uint32_t>(_textures.size() - 1);
    _textures.push_back(texture);
    return static_cast<std::uint32_t>(_textures.size() - 1);
}

void ScenePainter::Emit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t texture,
                        bool cullBack, bool mirrored, int sortingOrder, float depth) {
    Vector2 pa = _vertices[a].position, pb = _vertices[b].position, pc = _vertices[c].position;
    float area = Cross2(pa, pb, pc);
    if (area == 0)
        return;
    // Fronts run clockwise on screen (negative area, y up); a mirroring transform turns that around.
    if (cullBack && ((area > 0) != mirrored))
        return;
    if ((pa.x < 0 && pb.x < 0 && pc.x < 0) || (pa.x > _width && pb.x > _width && pc.x > _width) ||
        (pa.y < 0 && pb.y < 0 && pc.y < 0) || (pa.y > _height && pb.y > _height && pc.y > _height))
        return;
    _order.push_back({SortKey(sortingOrder, depth), static_cast<std::uint32_t>(_triangles.size())});
    _triangles.push_back({a, b, c, texture});
}

void ScenePainter::ClipAndEmit(const ClipVertex (&corners)[3], std::uint32_t texture, bool cullBack,
                               bool mirrored, int sortingOrder) {
    // Sutherland–Hodgman against z = near keeps the corners' order, so the winding survives.
    ClipVertex kept[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& p = corners[i];
        const ClipVertex& q = corners[(i + 1) % 3];
        bool pIn = p.view.z >= _near, qIn = q.view.z >= _near;
        if (pIn)
            kept[count++] = p;
        if (pIn != qIn) {
            float t = (_near - p.view.z) / (q.view.z - p.view.z);
            kept[count++] = {Vector3::Lerp(p.view, q.view, t), Color::Lerp(p.color, q.color, t),
                             Vector2::Lerp(p.uv, q.uv, t)};
        }
    }
    if (count < 3)
        return;
    auto first = static_cast<std::uint32_t>(_vertices.size());
    float depth = 0;
    for (int i = 0; i < count; ++i) {
        _vertices.push_back({Project(kept[i].view), Rgba8::From(kept[i].color), kept[i].uv});
        depth = std::max(depth, kept[i].view.z);
    }
    for (int i = 1; i + 1 < count; ++i)
        Emit(first, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1), texture,
             cullBack, mirrored, sortingOrder, depth);
}

void ScenePainter::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material,
                           int sortingOrder) {
    if (mesh.indices.empty() || material.color.a <= 0.001f)
        return;
    ++_meshes;
    Matrix4x4 toView = _view * localToWorld;
    Vector3 axisX = Column(localToWorld, 0), axisY = Column(localToWorld, 1), axisZ = Column(localToWorld, 2);
    float scale = std::max({axisX.Magnitude(), axisY.Magnitude(), axisZ.Magnitude()});
    if (IsOutside(toView.MultiplyPoint(mesh.boundsCenter), mesh.boundsRadius * scale)) {
        ++_culledMeshes;
        return;
    }
    // Normals go through the inverse transpose, which is the cofactor matrix over the determinant; only
    // the determinant's sign matters once they are normalised. A negative one also mirrors the winding.
    Vector3 cofX = Vector3::Cross(axisY, axisZ), cofY = Vector3::Cross(axisZ, axisX),
            cofZ = Vector3::Cross(axisX, axisY);
    float determinant = Vector3::Dot(axisX, cofX);
    bool mirrored = determinant < 0;
    float sign = mirrored ? -1.0f : 1.0f;

    const std::size_t count = mesh.vertices.size();
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.resize(base + count);
    _scratch.resize(count);
    bool anyBehind = false;
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& v = mesh.vertices[i];
        Vector3 view = toView.MultiplyPoint(v.position);
        Vector3 normal = ((cofX * v.normal.x + cofY * v.normal.y + cofZ * v.normal.z) * sign).Normalized();
        Color color = Shade(normal, material);
        _scratch[i] = {view, color, v.uv};
        anyBehind |= view.z < _near;
        _vertices[base + i] = {view.z >= _near ? Project(view) : Vector2{}, Rgba8::From(color), v.uv};
    }

    std::uint32_t texture = TextureSlot(material.texture);
    bool cullBack = material.cull == CullMode::Back;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        float za = _scratch[a].view.z, zb = _scratch[b].view.z, zc = _scratch[c].view.z;
        float far = std::max({za, zb, zc});
        if (far < _near || std::min({za, zb, zc}) > _far)
            continue;
        if (anyBehind && std::min({za, zb, zc}) < _near) {
            const ClipVertex corners[3] = {_scratch[a], _scratch[b], _scratch[c]};
            ClipAndEmit(corners, texture, cullBack, mirrored, sortingOrder);
            continue;
        }
        Emit(base + a, base + b, base + c, texture, cullBack, mirrored, sortingOrder, far);
    }
}

void ScenePainter::Finish(DrawList& out) {
    std::sort(_order.begin(), _order.end(), [](const SortEntry& p, const SortEntry& q) {
        return p.key != q.key ? p.key < q.key : p.triangle < q.triangle;
    });
    out.Clear();
    out.Reserve(_vertices.size(), _order.size() * 3);
    out.AddVertices(_vertices);
    for (const SortEntry& entry : _order) {
        const Triangle& t = _triangles[entry.triangle];
        const std::uint32_t indices[3] = {t.a, t.b, t.c};
        out.AddIndices(indices, _textures[t.texture]);
    }
}

} // namespace engine
