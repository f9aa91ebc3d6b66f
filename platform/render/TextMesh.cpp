// Text in the scene: a textured quad whose texture follows the on-screen size.
#include "platform/render/TextMesh.h"

#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/ScenePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixel sizes come in steps, so a slow zoom does not rasterise every frame.
int QuantizedSize(float pixels) {
    int size = static_cast<int>(std::ceil(pixels));
    int step = size < 16 ? 1 : size < 48 ? 2 : size < 128 ? 4 : 8;
    size = (size + step - 1) / step * step;
    return std::clamp(size, 6, 256);
}

Vector2 AnchorOffset(TextAnchor anchor, Vector2 size) {
    int column = static_cast<int>(anchor) % 3; // left, centre, right
    int row = static_cast<int>(anchor) / 3;    // upper, middle, lower
    return {(1 - column) * 0.5f * size.x, (row - 1) * 0.5f * size.y};
}

} // namespace

const RasterizedText& TextMesh::Rasterize(int pixelSize) {
    if (text.empty()) {
        _rasterized = {};
        _renderedText.clear();
        _pixelSize = 0;
        return _rasterized;
    }
    if (pixelSize != _pixelSize || text != _renderedText || fontStyle != _renderedStyle ||
        alignment != _renderedAlignment) {
        _rasterized = FontCache::Render(text, fontStyle, pixelSize, alignment);
        _renderedText = text;
        _renderedStyle = fontStyle;
        _renderedAlignment = alignment;
        _pixelSize = pixelSize;
    }
    return _rasterized;
}

Vector2 TextMesh::LocalSize() const {
    if (!_rasterized || _pixelSize <= 0)
        return {};
    float unitsPerPixel = characterSize / static_cast<float>(_pixelSize);
    return {static_cast<float>(_rasterized.width) * unitsPerPixel,
            static_cast<float>(_rasterized.height) * unitsPerPixel};
}

void TextMesh::Paint(ScenePainter& painter) {
    if (text.empty())
        Rasterize(0); // lets go of the old texture
    if (text.empty() || color.a <= 0.001f)
        return;
    const Transform& transform = GetTransform();
    Vector3 scale = transform.LossyScale();
    float onScreen = painter.PixelsPerUnit(transform.Position()) * characterSize * std::fabs(scale.y);
    if (onScreen <= 0)
        return;
    int wanted = QuantizedSize(onScreen);
    // Keep the texture while it is within a few steps of the wanted size; sharper is fine, softer less so.
    if (_pixelSize == 0 || text != _renderedText || wanted > _pixelSize * 1.15f || wanted < _pixelSize * 0.7f)
        Rasterize(wanted);
    else
        Rasterize(_pixelSize);
    if (!_rasterized)
        return;

    Vector2 size = LocalSize();
    Vector2 offset = AnchorOffset(anchor, size);
    Matrix4x4 quad = transform.LocalToWorldMatrix() *
                     Matrix4x4::TRS({offset.x, offset.y, 0}, Quaternion::Identity(), {size.x, size.y, 1});
    Material material = Material::Textured(_rasterized.texture, color, Shading::Unlit);
    painter.AddMesh(Mesh::Quad(), quad, material, sortingOrder);
}

} // namespace engine
