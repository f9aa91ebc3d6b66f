// The 3D view on the CPU: per-vertex lighting, near-plane clipping, back-face culling and a depth sort.
#include "platform/render/ScenePainter.h"

#include "platform/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <utility>

namespace engine {

namespace {

float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Vector3 Column(const Matrix4x4& m, int column) {
    return {m.m[column * 4 + 0], m.m[column * 4 + 1], m.m[column * 4 + 2]};
}

// The transforms of a scene are rotations, scales and translations: no projective part to divide by.
Vector3 AffinePoint(const Matrix4x4& m, Vector3 p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
            m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// Farther first: depths are positive here, and positive floats order like their bit patterns.
std::uint64_t DepthKey(float depth) {
    return static_cast<std::uint64_t>(~std::bit_cast<std::uint32_t>(std::max(depth, 0.0f))) << 32;
}

std::uint64_t g_lastSettings = 0;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f);
}

} // namespace

void ScenePainter::Begin(const Camera& camera, int width, int height, const SceneLighting& lighting) {
    _view = camera.WorldToCameraMatrix();
    _cameraPosition = camera.GetTransform().Position();
    _cameraRotation = camera.GetTransform().Rotation();
    const float oldWidth = _width, oldHeight = _height, oldTanHalfY = _tanHalfY, oldNear = _near,
                oldFar = _far;
    _width = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
    _tanHalfY = camera.TanHalfFieldOfView();
    _tanHalfX = _tanHalfY * _width / _height;
    _scaleX = 1.0f / _tanHalfX;
    _scaleY = 1.0f / _tanHalfY;
    _near = std::max(camera.nearClipPlane, 1e-4f);
    _far = std::max(camera.farClipPlane, _near * 2);
    if (_settings == 0 || !(lighting == _lighting) || _width != oldWidth || _height != oldHeight ||
        _tanHalfY != oldTanHalfY || _near != oldNear || _far != oldFar)
        _settings = ++g_lastSettings;
    _lighting = lighting;
    _towardsLight = -lighting.direction.Normalized();
    _vertices.clear();
    _triangles.clear();
    _order.clear();
    _textures.clear();
    _lowestOrder = _highestOrder = 0;
    _meshes = _culledMeshes = 0;
}

float ScenePainter::PixelsPerUnit(Vector3 world) const {
    float depth = AffinePoint(_view, world).z;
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
    if (_triangles.empty()) {
        _lowestOrder = _highestOrder = sortingOrder;
    } else {
        _lowestOrder = std::min(_lowestOrder, sortingOrder);
        _highestOrder = std::max(_highestOrder, sortingOrder);
    }
    _order.push_back(DepthKey(depth) | _triangles.size());
    _triangles.push_back({a, b, c, texture, sortingOrder});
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
    const Matrix4x4 toView = _view * localToWorld;
    Vector3 axisX = Column(localToWorld, 0), axisY = Column(localToWorld, 1), axisZ = Column(localToWorld, 2);
    float scale = std::max({axisX.Magnitude(), axisY.Magnitude(), axisZ.Magnitude()});
    if (IsOutside(AffinePoint(toView, mesh.boundsCenter), mesh.boundsRadius * scale)) {
        ++_culledMeshes;
        return;
    }
    // Normals go through the inverse transpose, which is the cofactor matrix over the determinant; only
    // the determinant's sign matters once they are normalised. A negative one also mirrors the winding.
    Vector3 cofX = Vector3::Cross(axisY, axisZ), cofY = Vector3::Cross(axisZ, axisX),
            cofZ = Vector3::Cross(axisX, axisY);
    float determinant = Vector3::Dot(axisX, cofX);
    bool mirrored = determinant < 0;
    if (mirrored) {
        cofX = -cofX;
        cofY = -cofY;
        cofZ = -cofZ;
    }

    const std::size_t count = mesh.vertices.size();
    const MeshVertex* source = mesh.vertices.data();
    _views.resize(count);
    bool anyBehind = false;
    for (std::size_t i = 0; i < count; ++i) {
        _views[i] = AffinePoint(toView, source[i].position);
        anyBehind |= _views[i].z < _near;
    }

    // Shade(n) = base × (ambient + light × max(0, n·L)) + emission, with n the normalised transformed
    // normal: the parts that do not depend on the vertex are worked out once for the mesh.
    const bool lit = material.shading == Shading::Lit;
    const Color& baseColor = material.color;
    const Color unlit = Shade({}, material);
    const Color& ambient = _lighting.ambient;
    const Color& light = _lighting.color;
    const float intensity = _lighting.intensity;
    const Color constant = lit ? Color{baseColor.r * ambient.r + material.emission.r,
                                       baseColor.g * ambient.g + material.emission.g,
                                       baseColor.b * ambient.b + material.emission.b, baseColor.a}
                               : unlit;
    const Color perLight = {baseColor.r * light.r * intensity, baseColor.g * light.g * intensity,
                            baseColor.b * light.b * intensity, 0};
    // The transformed normal's turn towards the light, before normalising, is n · (cof · L).
    const Vector3 towards{Vector3::Dot(cofX, _towardsLight), Vector3::Dot(cofY, _towardsLight),
                          Vector3::Dot(cofZ, _towardsLight)};
    const Rgba8 unlitBytes = Rgba8::From(unlit);
    const std::uint8_t alpha = Byte(baseColor.a);
    // Colours are kept as floats only where the near plane cuts triangles, to blend them along the cut.
    if (anyBehind)
        _colors.resize(count);

    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.resize(base + count);
    DrawVertex* out = _vertices.data() + base;
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& v = source[i];
        Color color = constant;
        Rgba8 bytes = unlitBytes;
        if (lit) {
            const Vector3 normal = cofX * v.normal.x + cofY * v.normal.y + cofZ * v.normal.z;
            const float length = normal.Magnitude();
            const float turn = Vector3::Dot(v.normal, towards);
            const float lambert = length > 1e-6f && turn > 0 ? turn / length : 0.0f;
            color = {constant.r + perLight.r * lambert, constant.g + perLight.g * lambert,
                     constant.b + perLight.b * lambert, baseColor.a};
            bytes = {Byte(color.r), Byte(color.g), Byte(color.b), alpha};
        }
        if (anyBehind)
            _colors[i] = color;
        const Vector3 view = _views[i];
        out[i] = {view.z < _near ? Vector2{} : Project(view), bytes, v.uv};
    }

    std::uint32_t texture = TextureSlot(material.texture);
    bool cullBack = material.cull == CullMode::Back;
    const std::uint32_t* indices = mesh.indices.data();
    for (std::size_t i = 0, n = mesh.indices.size(); i + 2 < n; i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        float za = _views[a].z, zb = _views[b].z, zc = _views[c].z;
        float far = std::max({za, zb, zc});
        float nearest = std::min({za, zb, zc});
        if (far < _near || nearest > _far)
            continue;
        if (anyBehind && nearest < _near) {
            const ClipVertex corners[3] = {{_views[a], _colors[a], source[a].uv},
                                           {_views[b], _colors[b], source[b].uv},
                                           {_views[c], _colors[c], source[c].uv}};
            ClipAndEmit(corners, texture, cullBack, mirrored, sortingOrder);
            continue;
        }
        Emit(base + a, base + b, base + c, texture, cullBack, mirrored, sortingOrder, far);
    }
}

void ScenePainter::AddMesh(const MeshHandle& mesh, const Matrix4x4& localToWorld, const Material& material,
                           int sortingOrder, PaintedMesh& kept) {
    if (!mesh || mesh->indices.empty() || material.color.a <= 0.001f)
        return;
    const Matrix4x4 toView = _view * localToWorld;
    if (kept._settings == _settings && kept._mesh == mesh && kept._sortingOrder == sortingOrder &&
        std::equal(std::begin(toView.m), std::end(toView.m), std::begin(kept._toView.m)) &&
        std::equal(std::begin(localToWorld.m), std::end(localToWorld.m), std::begin(kept._localToWorld.m)) &&
        kept._material == material) {
        AddKept(kept);
        return;
    }
    const std::size_t firstVertex = _vertices.size(), firstTriangle = _triangles.size();
    const std::size_t culled = _culledMeshes;
    // Everything made here, the vertices of triangles cut by the near plane too, depends only on what is
    // compared above.
    AddMesh(*mesh, localToWorld, material, sortingOrder);
    kept._culled = _culledMeshes != culled;
    Keep(kept, firstVertex, firstTriangle);
    kept._settings = _settings;
    kept._mesh = mesh;
    kept._toView = toView;
    kept._localToWorld = localToWorld;
    kept._material = material;
    kept._sortingOrder = sortingOrder;
}

void ScenePainter::Keep(PaintedMesh& kept, std::size_t firstVertex, std::size_t firstTriangle) const {
    kept._vertices.assign(_vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), _vertices.end());
    kept._triangles.clear();
    const auto base = static_cast<std::uint32_t>(firstVertex);
    for (std::size_t i = firstTriangle; i < _triangles.size(); ++i) {
        const Triangle& t = _triangles[i];
        kept._triangles.push_back(
            {t.a - base, t.b - base, t.c - base, static_cast<std::uint32_t>(_order[i] >> 32)});
    }
}

void ScenePainter::AddKept(const PaintedMesh& kept) {
    ++_meshes;
    if (kept._culled) {
        ++_culledMeshes;
        return;
    }
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), kept._vertices.begin(), kept._vertices.end());
    if (kept._triangles.empty())
        return;
    const std::uint32_t texture = TextureSlot(kept._material.texture);
    const int sortingOrder = kept._sortingOrder;
    if (_triangles.empty())
        _lowestOrder = _highestOrder = sortingOrder;
    _lowestOrder = std::min(_lowestOrder, sortingOrder);
    _highestOrder = std::max(_highestOrder, sortingOrder);
    for (const PaintedMesh::Triangle& t : kept._triangles) {
        _order.push_back((static_cast<std::uint64_t>(t.depthKey) << 32) | _triangles.size());
        _triangles.push_back({base + t.a, base + t.b, base + t.c, texture, sortingOrder});
    }
}

void ScenePainter::SortForDrawing() {
    // Stable radix sorts, a byte at a time: equal keys keep the order their triangles were added in, as the
    // contract says, and a frame's few thousand triangles sort in a handful of linear passes. Depth goes
    // first (the least significant key), skipping bytes that every triangle shares; then sorting order.
    const std::size_t n = _order.size();
    _sorted.resize(n);
    std::uint32_t counts[4][256] = {};
    for (std::uint64_t entry : _order)
        for (int digit = 0; digit < 4; ++digit)
            ++counts[digit][(entry >> (32 + 8 * digit)) & 0xFF];
    for (int digit = 0; digit < 4; ++digit) {
        const int shift = 32 + 8 * digit;
        std::uint32_t* count = counts[digit];
        if (count[(_order[0] >> shift) & 0xFF] == n)
            continue;
        std::uint32_t offset = 0;
        for (int value = 0; value < 256; ++value)
            offset += std::exchange(count[value], offset);
        for (std::uint64_t entry : _order)
            _sorted[count[(entry >> shift) & 0xFF]++] = entry;
        _order.swap(_sorted);
    }
    if (_lowestOrder == _highestOrder)
        return;
    auto rank = [this](std::uint64_t entry) {
        return static_cast<std::uint32_t>(
            static_cast<std::int64_t>(_triangles[entry & 0xFFFFFFFFu].sortingOrder) - _lowestOrder);
    };
    // Sorting orders are a few small numbers; a wide spread falls back to a comparison sort.
    constexpr std::uint32_t kCountedOrders = 4096;
    const auto spread =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(_highestOrder) - _lowestOrder) + 1;
    if (spread > kCountedOrders) {
        std::stable_sort(_order.begin(), _order.end(),
                         [&](std::uint64_t p, std::uint64_t q) { return rank(p) < rank(q); });
        return;
    }
    _orderCounts.assign(spread, 0);
    for (std::uint64_t entry : _order)
        ++_orderCounts[rank(entry)];
    std::uint32_t offset = 0;
    for (std::uint32_t& count : _orderCounts)
        offset += std::exchange(count, offset);
    for (std::uint64_t entry : _order)
        _sorted[_orderCounts[rank(entry)]++] = entry;
    _order.swap(_sorted);
}

void ScenePainter::Finish(DrawList& out) {
    out.Clear();
    if (!_order.empty())
        SortForDrawing();
    out.Reserve(_vertices.size(), _order.size() * 3);
    out.AddVertices(_vertices);
    // Triangles in drawing order; each run sharing a texture goes to the list at once.
    _indices.resize(_order.size() * 3);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const Triangle& t = _triangles[_order[i] & 0xFFFFFFFFu];
        _indices[i * 3] = t.a;
        _indices[i * 3 + 1] = t.b;
        _indices[i * 3 + 2] = t.c;
        if (i + 1 == _order.size() || _triangles[_order[i + 1] & 0xFFFFFFFFu].texture != t.texture) {
            out.AddIndices(std::span(_indices).subspan(runStart * 3, (i + 1 - runStart) * 3),
                           _textures[t.texture]);
            runStart = i + 1;
        }
    }
}

} // namespace engine
