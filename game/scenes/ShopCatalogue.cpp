// Painting the cosmetics catalogue.
#include "game/scenes/ShopCatalogue.h"

#include "game/scenes/CashRegisterPrefab.h"
#include "game/scenes/MoneyPrefab.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/stores/StoreFurniture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

using engine::Color;
using engine::TextureHandle;

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds down rather than towards zero, so negative input also lands in 0–1: −0.25 gives 0.75.
float Fraction(float x) {
    return x - std::floor(x);
}

// A repeatable pseudo-random number in 0–1 for a grid cell.
float CellNoise(int x, int y, int salt) {
    // The arithmetic is unsigned so that overflow wraps in a defined way. A different salt gives
    // the same cell another number, which is how one chip gets its place, size, turn and colour.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the result can be exactly 0 and exactly 1. Callers that turn it
    // into an index must allow for the 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Chips of three colours set in a pale ground, one chip a cell at most.
TextureHandle TerrazzoTexture(const std::string& key, Color ground, Color chip1, Color chip2) {
    const std::array<Color, 3> chips{chip1, chip2, scene_parts::Darker(ground, 0.35f)};
    return store_furniture::PatternTexture(key, 192, [=](float u, float v) {
        constexpr int cells = 16;
        const float fu = u * cells, fv = v * cells;
        const int cu = static_cast<int>(fu), cv = static_cast<int>(fv);
        // A chip's centre stays 0.2 inside its cell and its radius is below 0.5, so it can spill
        // into a neighbour by up to 0.28. Looking at the eight cells around the point is therefore
        // enough to find each chip that may cover it.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // The noise is read from the wrapped cell, so column −1 repeats column 15 and
                // chips cut by one edge of the texture continue at the opposite one. The centre
                // below uses the unwrapped cell, or the distance would be wrong at the edges.
                const int x = (cu + dx + cells) % cells, y = (cv + dy + cells) % cells;
                // Leaves about a quarter of the cells without a chip.
                if (CellNoise(x, y, 1) < 0.25f)
                    continue;
                const float px = static_cast<float>(cu + dx) + 0.2f + 0.6f * CellNoise(x, y, 2);
                const float py = static_cast<float>(cv + dy) + 0.2f + 0.6f * CellNoise(x, y, 3);
                const float r = 0.18f + 0.3f * CellNoise(x, y, 4);
                // A squashed, turned chip.
                const float a = CellNoise(x, y, 5) * kPi;
                const float ex = (fu - px) * std::cos(a) + (fv - py) * std::sin(a);
                const float ey = -(fu - px) * std::sin(a) + (fv - py) * std::cos(a);
                // The 2.2 shortens the chip's second axis to about two thirds of the first. Where
                // chips overlap, the first one in scan order wins. Scaling by 2.999 rather than 3
                // keeps a noise value of 1 at index 2, the last colour.
                if (ex * ex + ey * ey * 2.2f < r * r)
                    return chips[static_cast<std::size_t>(CellNoise(x, y, 6) * 2.999f)];
            }
        return ground;
    });
}

// Whether (x, y), relative to a star's centre, lies inside a five-pointed star of outer radius 1.
bool InStar(float x, float y) {
    const float rho = std::sqrt(x * x + y * y);
    if (rho > 1)
        return false;
    const float sector = 2 * kPi / 5;
    // Folds the whole star onto half of one point, 0 to 36° from its axis. The full turn added
    // first keeps the remainder from being negative. A direction of 80° becomes 476°, leaves 44°
    // after whole sectors of 72°, and ends as 8°. Passing x before y measures the angle from the y
    // axis, so one point lies along +y.
    const float a = std::fabs(std::fmod(std::atan2(x, y) + 2 * kPi + sector / 2, sector) - sector / 2);
    const float inner = 0.42f;
    // Inside the edge from the outer point (1, 0) to the inner corner at 36°.
    const float ix = inner * std::cos(sector / 2), iy = inner * std::sin(sector / 2);
    const float px = rho * std::cos(a), py = rho * std::sin(a);
    // The sign of a cross product tells the side of the edge. The star's centre gives iy, which is
    // positive, so zero and above count as inside.
    return (ix - 1) * py - iy * (px - 1) >= 0;
}

// Gold stars on a night blue, in staggered rows.
TextureHandle StarTexture(const std::string& key, Color night, Color star) {
    return store_furniture::PatternTexture(key, 256, [=](float u, float v) {
        constexpr int rows = 11;
        const float fv = v * rows;
        const int row = static_cast<int>(fv);
        // Odd rows move by half a cell, which staggers the stars.
        const float fu = u * rows + (row % 2 ? 0.5f : 0.0f);
        // Puts the origin in the middle of the cell and makes a star's outer radius 0.32 of it.
        // That leaves 0.18 free on each side, so no star is cut at a cell's border.
        const float x = (Fraction(fu) - 0.5f) / 0.32f, y = (Fraction(fv) - 0.5f) / 0.32f;
        if (InStar(x, y))
            return star;
        // A faint dust of small dots between the stars.
        const float dx = Fraction(fu * 3 + 0.3f) - 0.5f, dy = Fraction(fv * 3 + 0.7f) - 0.5f;
        // Three dots fit across each star cell, each with a radius of about 0.06 of its own small
        // cell.
        return dx * dx + dy * dy < 0.004f ? Color::Lerp(night, star, 0.35f) : night;
    });
}

// One row of the table below, found by environment id, so the row order has to match the cases in
// FloorTexture. The name goes into the texture keys and must differ between rows.
struct Background {
    const char* name;
    Color floor1, floor2;
    Color wall1, wall2;
};

// Checker is the stores' own look; the others paint every floor and wall.
const std::array<Background, ShopConfig::EnvironmentCount> kBackgrounds{{
    {"checker", Color::FromHex("#F6E7CF"), Color::FromHex("#E2C9A4"), Color::FromHex("#FFF1DC"),
     Color::FromHex("#8A5A3B")},
    {"planks", Color::FromHex("#C98B4F"), Color::FromHex("#8E5A2E"), Color::FromHex("#E3EBD9"),
     Color::FromHex("#D3DFC6")},
    {"tiles", Color::FromHex("#BFE6DA"), Color::FromHex("#FFFFFF"), Color::FromHex("#E3F4EE"),
     Color::FromHex("#CBEADF")},
    {"marble", Color::FromHex("#F4F1EC"), Color::FromHex("#9E978C"), Color::FromHex("#EDE4D8"),
     Color::FromHex("#E2D6C6")},
    {"terrazzo", Color::FromHex("#EFE7DC"), Color::FromHex("#E07A5F"), Color::FromHex("#F6D5BF"),
     Color::FromHex("#EDC2A6")},
    {"stars", Color::FromHex("#24305E"), Color::FromHex("#F7C948"), Color::FromHex("#33407A"),
     Color::FromHex("#2A356A")},
}};

TextureHandle FloorTexture(int id) {
    // The id has to be a valid row, because this lookup runs before the switch and its default.
    const Background& b = kBackgrounds[static_cast<std::size_t>(id)];
    const std::string key = std::string("background floor ") + b.name;
    switch (id) {
    case 1:
        return store_furniture::PlankTexture(key, b.floor1, 9);
    case 2:
        return store_furniture::CheckerTexture(key, b.floor1, Color::Lerp(b.floor1, b.floor2, 0.55f), 14,
                                               b.floor2);
    case 3:
        return store_furniture::MarbleTexture(key, b.floor1, b.floor2, 5);
    case 4:
        // A row holds only two floor colours, so the second chip colour is given here.
        return TerrazzoTexture(key, b.floor1, b.floor2, Color::FromHex("#3D7EA6"));
    case 5:
        return StarTexture(key, b.floor1, b.floor2);
    default:
        // Reached by id 0. Only the shop picture uses this one, since the config below gives that
        // id no materials of its own.
        return store_furniture::CheckerTexture(key, b.floor1, Color::Lerp(b.floor1, b.floor2, 0.5f), 8,
                                               b.floor2);
    }
}

// Wide stripes of the two wall colours, like painted panels.
TextureHandle WallTexture(int id) {
    const Background& b = kBackgrounds[static_cast<std::size_t>(id)];
    return store_furniture::StripeTexture(std::string("background wall ") + b.name, b.wall1, b.wall2, 24);
}

Color Sample(const engine::Texture& texture, float u, float v) {
    // Takes the nearest pixel without blending. The clamp matters at the far edge: with a width of
    // 128, u = 1 would give column 128 and becomes 127.
    const int x =
        std::clamp(static_cast<int>(u * static_cast<float>(texture.Width())), 0, texture.Width() - 1);
    const int y =
        std::clamp(static_cast<int>(v * static_cast<float>(texture.Height())), 0, texture.Height() - 1);
    // Pixels are four bytes each, stored row after row.
    const std::uint8_t* p = &texture.Pixels()[static_cast<std::size_t>((y * texture.Width() + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// A patch of wall over a patch of floor, with a skirting between.
engine::Sprite BackgroundPicture(int id) {
    // Both textures are made before the picture, because its painter reads their pixels. It
    // captures the handles by value and so keeps its own hold on them.
    const TextureHandle floor = FloorTexture(id), wall = WallTexture(id);
    const Background& b = kBackgrounds[static_cast<std::size_t>(id)];
    return engine::Sprite::FromTexture(store_furniture::PatternTexture(
        std::string("background picture ") + b.name, 128, [floor, wall, b](float u, float v) {
            // Small v is the wall: it runs to 0.36, the skirting to 0.4, and the floor fills the
            // rest.
            constexpr float horizon = 0.4f;
            if (v < horizon - 0.04f)
                return Sample(*wall, u * 0.35f, v);
            if (v < horizon)
                return scene_parts::Darker(b.wall2, 0.45f);
            // The floor is enlarged by the same factor both ways, so its pattern keeps its
            // proportions. The picture shows half of the texture's width and 0.3 of its height.
            return Sample(*floor, u * 0.5f, (v - horizon) * 0.5f);
        }));
}

// A small till: the body with a trim band, a dark screen on a stand, and the compartments.
engine::Sprite DrawerPicture(int id) {
    const Color body = DrawerSkinBodyColor(id), trim = DrawerSkinTrimColor(id);
    const Color glass = Color::FromHex("#121A21"), clear{0, 0, 0, 0};
    return engine::Sprite::FromTexture(
        store_furniture::PatternTexture("drawer picture " + std::to_string(id), 128, [=](float u, float v) {
            // The tests run from the screen down and the first match gives the colour. Here a lit
            // panel sits inside a dark frame 0.04 wide.
            if (u > 0.3f && u < 0.7f && v > 0.12f && v < 0.34f)
                return (u > 0.34f && u < 0.66f && v > 0.16f && v < 0.3f) ? Color::FromHex("#3DBFD0") : glass;
            if (u > 0.44f && u < 0.56f && v >= 0.34f && v < 0.42f)
                return scene_parts::Darker(body, 0.3f);
            // The body, its corners rounded.
            const float x0 = 0.08f, x1 = 0.92f, y0 = 0.42f, y1 = 0.88f, r = 0.08f;
            // Finds the nearest point of the body shrunk by the corner radius; anything farther
            // than the radius from it is outside. At the corner (0.08, 0.42) that point is (0.16,
            // 0.5), the squared distance 0.0128 exceeds 0.0064, and the pixel stays transparent.
            const float cx = std::clamp(u, x0 + r, x1 - r), cy = std::clamp(v, y0 + r, y1 - r);
            if ((u - cx) * (u - cx) + (v - cy) * (v - cy) > r * r)
                return clear;
            // Comes after the corner test, so the trim band follows the rounded top.
            if (v < y0 + 0.07f)
                return trim;
            // Splits the body's width into five columns and paints the middle 70% of each. At u =
            // 0.5 the value is 2.5, its fraction 0.5, so the pixel is in the third compartment.
            const float column = Fraction((u - x0) / (x1 - x0) * 5);
            if (v > 0.55f && v < 0.8f && column > 0.15f && column < 0.85f)
                return scene_parts::Lighter(body, 0.55f);
            return body;
        }));
}

} // namespace

ShopConfig ShippedShopConfig() {
    ShopConfig config = ShopConfig::Plain();
    for (ShopMoneyItem& item : config.moneyItems) {
        // The painters capture this copy of the id and not the item, because the loop's reference
        // into the local config must not outlive this function.
        const int id = item.id;
        item.material = PaintedOnce<BanknoteMaterials>([id] { return MoneySkin(id); });
        item.image = PaintedOnce<engine::Sprite>(
            [id] { return engine::Sprite::FromTexture(MoneyFaceTexture(engine::Decimal(20), id)); });
    }
    for (ShopEnvironmentItem& item : config.environmentItems) {
        const int id = item.id;
        item.image = PaintedOnce<engine::Sprite>([id] { return BackgroundPicture(id); });
        item.EnvironmentMaterials = PaintedOnce<EnvironmentMaterials>([id] {
            EnvironmentMaterials looks;
            // An empty list stands for no repainting.
            if (id == 0)
                return looks; // the stores' own floors and walls
            const Background& b = kBackgrounds[static_cast<std::size_t>(id)];
            // The floor's entry goes in before the wall's, each with its texture and the two
            // colours it was painted from.
            looks.materials.push_back({FloorTexture(id), b.floor1, b.floor2});
            looks.materials.push_back({WallTexture(id), b.wall1, b.wall2});
            return looks;
        });
    }
    for (ShopRegisterItem& item : config.registerItems) {
        const int id = item.id;
        item.image = PaintedOnce<engine::Sprite>([id] { return DrawerPicture(id); });
    }
    return config;
}
