// CPU-side images with an id and a version for the backend's upload cache.
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {

namespace {
// One atomic counter serves both constructors, so textures created on different threads still get
// different ids.
std::atomic<std::uint64_t> g_nextId{1};
}

// The buffer size comes from the clamped members, not the arguments, so the class must declare
// _width and _height before _pixels. A 0 × 5 request becomes 1 × 5, with 20 zero bytes.
Texture::Texture(int width, int height, TextureFilter filter)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _filter(filter),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0), _id(g_nextId++) {}

// Allocates no pixels; the painter is kept until PaintNow runs it.
Texture::Texture(int width, int height, TextureFilter filter,
                 std::function<std::vector<std::uint8_t>()> paint)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _filter(filter), _paint(std::move(paint)),
      _id(g_nextId++) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureFilter filter) {
    auto texture = std::make_shared<Texture>(width, height, filter);
    texture->SetPixels(rgba);
    return texture;
}

// Red is the highest byte of `rgba` and alpha the lowest: 0xFF800040 fills each pixel with 255,
// 128, 0, 64.
std::shared_ptr<Texture> Texture::CreateSolid(int width, int height, std::uint32_t rgba) {
    auto texture = std::make_shared<Texture>(width, height, TextureFilter::Linear);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgba >> 24),
                                   static_cast<std::uint8_t>(rgba >> 16),
                                   static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < texture->_pixels.size(); ++i)
        texture->_pixels[i] = bytes[i % 4];
    // Every pixel has the same alpha, so one byte answers what FindTransparency would scan for.
    texture->_hasTransparency = bytes[3] < 255;
    return texture;
}

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height,
                                                std::function<std::vector<std::uint8_t>()> paint,
                                                TextureFilter filter) {
    return std::make_shared<Texture>(width, height, filter, std::move(paint));
}

// Needs a pending painter: calling an empty std::function throws.
void Texture::PaintNow() const {
    // Taken out before it runs: the painter runs once.
    _pixels = std::exchange(_paint, nullptr)();
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    FindTransparency();
}

void Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    // A painter still pending would otherwise overwrite these pixels later.
    _paint = nullptr;
    Store(rgba);
    ++_version;
}

// Accepts any length: for a 2 × 2 texture, 12 bytes leave the last pixel zero, and bytes past 16
// are ignored.
void Texture::Store(std::span<const std::uint8_t> rgba) {
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    std::size_t count = std::min(rgba.size(), _pixels.size());
    std::copy_n(rgba.begin(), count, _pixels.begin());
    std::fill(_pixels.begin() + static_cast<std::ptrdiff_t>(count), _pixels.end(), std::uint8_t{0});
    FindTransparency();
}

// Checks alpha bytes only, stopping at the first below 255.
void Texture::FindTransparency() const {
    _hasTransparency = false;
    for (std::size_t i = 3; i < _pixels.size() && !_hasTransparency; i += 4)
        _hasTransparency = _pixels[i] < 255;
}

} // namespace engine
