// Texture: an image the renderer can draw, kept as RGBA pixels on the CPU and uploaded by the display backend
// the first time it is drawn (and again after every change).
//
// A painted texture makes its pixels the first time anything asks for them (the first draw, usually): a
// picture that is not on screen yet costs nothing while a scene is built.
//
// Textures are shared through TextureHandle; the backend frees its copy once the last handle is gone. Pixels
// are 8-bit R, G, B, A in memory order, straight (not premultiplied) alpha, rows from the top of the image.
// Creating and changing textures needs no display, so tests and the CPU side of rendering run without one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    // `rgba` holds width × height × 4 bytes; missing bytes are transparent black. Sizes below 1 become 1.
    static std::shared_ptr<Texture> Create(int width, int height, std::span<const std::uint8_t> rgba,
                                           TextureFilter filter = TextureFilter::Linear);
    // One colour everywhere (a tint source for flat quads).
    static std::shared_ptr<Texture> CreateSolid(int width, int height, std::uint32_t rgba);
    // `paint` returns the width × height × 4 bytes (as for Create); it runs once, when the pixels are first
    // needed, and is then dropped.
    static std::shared_ptr<Texture> CreatePainted(int width, int height,
                                                  std::function<std::vector<std::uint8_t>()> paint,
                                                  TextureFilter filter = TextureFilter::Linear);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFilter Filter() const { return _filter; }
    const std::vector<std::uint8_t>& Pixels() const {
        if (_paint)
            PaintNow();
        return _pixels;
    }
    // Unique for the run of the program; the backend's key for its copy.
    std::uint64_t Id() const { return _id; }
    // Grows with every change of the pixels.
    std::uint32_t Version() const { return _version; }
    // Whether any pixel is less than fully opaque (such textures are drawn blended).
    bool HasTransparency() const {
        if (_paint)
            PaintNow();
        return _hasTransparency;
    }

    // Replaces the pixels (same size); the backend uploads them again before the next draw.
    void SetPixels(std::span<const std::uint8_t> rgba);

    Texture(int width, int height, TextureFilter filter);
    // No pixels until `paint` makes them (see CreatePainted).
    Texture(int width, int height, TextureFilter filter, std::function<std::vector<std::uint8_t>()> paint);

private:
    void Store(std::span<const std::uint8_t> rgba);
    // Const for painting on first use: the pixels and what is known of them are mutable.
    void PaintNow() const;
    void FindTransparency() const;

    int _width;
    int _height;
    TextureFilter _filter;
    mutable std::function<std::vector<std::uint8_t>()> _paint;
    mutable std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint32_t _version = 1;
    mutable bool _hasTransparency = true;
};

using TextureHandle = std::shared_ptr<const Texture>;

} // namespace engine
