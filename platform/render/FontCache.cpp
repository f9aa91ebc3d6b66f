// SDL_ttf behind the font cache: one open font per style and size, and an LRU cache of rendered texts.
#include "platform/render/FontCache.h"

#include "platform/base/Log.h"
#include "platform/base/TextResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Turns text into textures and sizes through SDL_ttf and keeps the results for reuse. All calls
// share one FontState, created on first use. Render and MeasureText look in their own cache first
// and ask FontFor for a font only on a miss; FontFor starts the library, loads the style's file
// and opens the font when needed. Failures are not cached, so a later call tries again. Clear
// empties every cache and closes the fonts, after which they fill again on demand.
constexpr std::size_t kMaxCachedTexts = 384;
// Measurements are a few bytes each; the cache is simply emptied when it grows this large.
constexpr std::size_t kMaxMeasuredTexts = 4096;
// Counts every style and size together; each size of a style is a font of its own.
constexpr std::size_t kMaxOpenFonts = 24;

// Everything that affects the cached result. The size is stored after clamping, so requests beyond
// the limits share one entry.
struct CacheKey {
    std::string text;
    FontStyle style;
    int size;
    TextAlignment alignment;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

struct CacheKeyHash {
    std::size_t operator()(const CacheKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        return h ^ (static_cast<std::size_t>(k.size) * 131 + static_cast<std::size_t>(k.style) * 7 +
                    static_cast<std::size_t>(k.alignment));
    }
};

// Two pairs must change together: fonts and fontOrder hold the same keys, and index points at the
// nodes of texts. A list is used because its iterators stay valid while other nodes are added,
// moved or removed.
struct FontState {
    bool ttfReady = false;
    std::string directory;
    std::map<std::pair<FontStyle, int>, TTF_Font*> fonts;
    // Each style's font file, read once: fonts of every size open from it, and glyphs load from memory
    // rather than through a seek and a read of the file each.
    std::vector<std::uint8_t> files[2];
    std::vector<std::pair<FontStyle, int>> fontOrder; // oldest first, for closing
    bool warned[2] = {false, false};
    std::list<std::pair<CacheKey, RasterizedText>> texts; // most recently used first
    std::unordered_map<CacheKey, decltype(texts)::iterator, CacheKeyHash> index;
    // Labels lay out again whenever their on-screen size changes (a pulsing button: every frame), and
    // measuring through the font library is most of a layout.
    std::unordered_map<CacheKey, TextSize, CacheKeyHash> measured;

    ~FontState() { CloseFonts(); }
    void CloseFonts() {
        for (auto& [key, font] : fonts)
            TTF_CloseFont(font);
        fonts.clear();
        fontOrder.clear();
        // Open fonts read glyphs straight from these bytes, so the bytes may go only after the
        // fonts are closed.
        files[0].clear();
        files[1].clear();
    }
};

FontState& State() {
    static FontState state;
    return state;
}

std::string FontPath(FontStyle style) {
    const FontState& s = State();
    const std::string directory = s.directory.empty() ? TextResources::PathOf("fonts") : s.directory;
    return directory + (style == FontStyle::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

// The whole file, or nothing (with SDL's error set) when it cannot be read.
void ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream)
        return;
    const Sint64 size = SDL_RWsize(stream);
    // SDL reports an unknown size as a negative number, which must not reach resize.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        // A short read counts as a failure; callers recognise one by the empty vector.
        if (SDL_RWread(stream, bytes.data(), 1, bytes.size()) != bytes.size())
            bytes.clear();
    }
    SDL_RWclose(stream);
}

int ClampSize(int size) {
    return std::clamp(size, FontCache::kMinPixelSize, FontCache::kMaxPixelSize);
}

// Returns a font owned by the cache, or null. A later call may close it to make room, so use the
// pointer at once and do not store it.
TTF_Font* FontFor(FontStyle style, int size) {
    FontState& s = State();
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Warning("Text cannot be drawn: the font library failed to start ({})", TTF_GetError());
            return nullptr;
        }
        s.ttfReady = true;
    }
    auto key = std::make_pair(style, size);
    if (auto found = s.fonts.find(key); found != s.fonts.end())
        return found->second;
    std::vector<std::uint8_t>& file = s.files[style == FontStyle::Bold ? 1 : 0];
    const std::string path = FontPath(style);
    // Filled only while empty, when no font of this style is open; resizing it later would move
    // the bytes under open fonts.
    if (file.empty())
        ReadFile(path, file);
    // The stream refers to the bytes without copying them, and the argument 1 hands the stream to
    // SDL_ttf, which closes it.
    TTF_Font* font =
        file.empty()
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size);
    if (!font) {
        // One warning per style, as a missing font would otherwise be reported at every text
        // drawn.
        bool& warned = s.warned[style == FontStyle::Bold ? 1 : 0];
        if (!warned)
            Log::Warning("Font {} could not be opened: {}", path, TTF_GetError());
        warned = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Closes the font opened longest ago, however recently it was used. This comes after the new
    // font has opened, so a failed open costs no existing font. Texts already rendered are
    // unaffected, since their pixels were copied.
    if (s.fonts.size() >= kMaxOpenFonts) {
        auto oldest = s.fontOrder.front();
        TTF_CloseFont(s.fonts[oldest]);
        s.fonts.erase(oldest);
        s.fontOrder.erase(s.fontOrder.begin());
    }
    s.fonts[key] = font;
    s.fontOrder.push_back(key);
    return font;
}

// Copies an SDL surface (any format) into a texture of straight-alpha RGBA bytes.
TextureHandle ToTexture(SDL_Surface* surface) {
    // This format means the byte order R, G, B, A on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) *
                                     4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded: a row 5 pixels wide has 20 bytes of pixels, but the next one
        // starts `pitch` bytes on. Copying row by row leaves the padding out.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy_n(row, static_cast<std::size_t>(rgba->w) * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = Texture::Create(rgba->w, rgba->h, pixels);
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace

void FontCache::SetFontsDirectory(std::string directory) {
    // Drops the loaded file bytes and open fonts too; otherwise text would go on using the old
    // directory's fonts.
    Clear();
    State().directory = std::move(directory);
    // Lets a missing font in the new directory be reported again.
    State().warned[0] = State().warned[1] = false;
}

FontMetrics FontCache::Metrics(FontStyle style, int pixelSize) {
    TTF_Font* font = FontFor(style, ClampSize(pixelSize));
    if (!font)
        return {};
    // SDL_ttf gives the descent as a negative offset from the baseline; -5 is returned as 5.
    // Without a font all metrics keep their defaults.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

TextSize FontCache::MeasureText(std::string_view utf8, FontStyle style, int pixelSize) {
    if (utf8.empty())
        return {};
    FontState& s = State();
    // Alignment does not change the size of a text, so a fixed value gives one entry for all
    // alignments.
    CacheKey key{std::string(utf8), style, ClampSize(pixelSize), TextAlignment::Left};
    if (auto found = s.measured.find(key); found != s.measured.end())
        return found->second;
    TTF_Font* font = FontFor(style, key.size);
    int w = 0, h = 0;
    // Measures the text as a single line; it does not break at newlines as Render does.
    if (!font || TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0)
        return {};
    // Emptied before the insertion, so the new measurement survives.
    if (s.measured.size() >= kMaxMeasuredTexts)
        s.measured.clear();
    s.measured.emplace(std::move(key), TextSize{w, h});
    return {w, h};
}

RasterizedText FontCache::Render(std::string_view utf8, FontStyle style, int pixelSize,
                                 TextAlignment alignment) {
    if (utf8.empty())
        return {};
    FontState& s = State();
    CacheKey key{std::string(utf8), style, ClampSize(pixelSize), alignment};
    if (auto found = s.index.find(key); found != s.index.end()) {
        // Moves the entry to the front as the most recently used; splice keeps the iterator in the
        // index valid.
        s.texts.splice(s.texts.begin(), s.texts, found->second);
        return found->second->second;
    }
    TTF_Font* font = FontFor(style, key.size);
    if (!font)
        return {};
    // Alignment is a setting of the shared font, so it is set before each rendering rather than
    // left from the last text.
    TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_LEFT);
    // Rendered white so that the vertex colour can tint it, which is why colour is not part of the
    // key.
    SDL_Color white{255, 255, 255, 255};
    // A wrap length of 0 breaks lines only at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, 0);
    if (!surface)
        return {};
    // The size is read from the surface, which must therefore be freed only afterwards.
    RasterizedText result{ToTexture(surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!result.texture)
        return {};
    s.texts.emplace_front(key, result);
    s.index[key] = s.texts.begin();
    // The new text is already at the front, so the 385th pushes out the one unused for longest.
    // Its index entry goes first, because the key is read from the node about to be removed.
    if (s.texts.size() > kMaxCachedTexts) {
        s.index.erase(s.texts.back().first);
        s.texts.pop_back();
    }
    return result;
}

// Tries both font files and returns the first problem, or nothing when both work. It uses its own
// bytes and fonts, leaving the caches untouched; only the library's started state is shared with
// FontFor.
std::optional<std::string> FontCache::CheckFontFiles() {
    FontState& s = State();
    if (!s.ttfReady) {
        if (TTF_Init() != 0)
            return fmt::format("the font library failed to start ({})", TTF_GetError());
        s.ttfReady = true;
    }
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const std::string path = FontPath(style);
        std::vector<std::uint8_t> bytes;
        ReadFile(path, bytes);
        if (bytes.empty())
            return fmt::format("{}: cannot be read ({})", path, SDL_GetError());
        TTF_Font* font =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
        if (!font)
            return fmt::format("{}: is no font ({})", path, TTF_GetError());
        // A font whose tables are damaged may open and still fail on its first text.
        int width = 0, height = 0;
        const bool measured = TTF_SizeUTF8(font, "0.00", &width, &height) == 0 && height > 0;
        // Closed before `bytes` goes out of scope at the end of the pass, since the font reads
        // from it.
        TTF_CloseFont(font);
        if (!measured)
            return fmt::format("{}: cannot draw text ({})", path, TTF_GetError());
    }
    return std::nullopt;
}

// Keeps the chosen directory and the started library, so the next text only has to read its file
// and open its font again.
void FontCache::Clear() {
    FontState& s = State();
    s.index.clear();
    s.texts.clear();
    s.measured.clear();
    s.CloseFonts();
}

// Counts rendered texts only, not measurements.
std::size_t FontCache::CachedTextCount() {
    return State().texts.size();
}

} // namespace engine
