// The stores' furniture.
#include "game/scenes/stores/StoreFurniture.h"

#include "game/scenes/SceneParts.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Block;
using scene_parts::Group;
using scene_parts::Lighter;
using scene_parts::Part;

namespace store_furniture {

namespace {

// Makes the textures and furniture that stores are put together from. The pattern functions supply
// a colour formula to PatternTexture, which caches by key and paints on first drawing. Most
// furniture functions create a group at the given position and place parts in its local
// coordinates. Shelves, fridges and goods rows draw from the same running position in the
// StoreBuilder's catalogue, so building them in another order changes which goods appear where.
const Color kCord = Color::FromHex("#4A4F57");
const Color kBulb = Color::FromHex("#FFF4C2");

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// [SECTION] Textures

engine::TextureHandle PatternTexture(const std::string& key, int size,
                                     const std::function<Color(float u, float v)>& paint,
                                     engine::TextureFilter filter) {
    // The key alone identifies a texture: a second call with the same key but other colours or
    // another size gets the first one back. Each distinct look therefore needs its own key.
    static std::map<std::string, engine::TextureHandle> cache;
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    // Painted when first drawn: the stores not shown, and their unlockable parts, cost nothing.
    engine::TextureHandle texture = engine::Texture::CreatePainted(
        size, size,
        [size, paint] {
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Samples at pixel centres, so u and v never reach 0 or 1 exactly and a
                    // pattern's last tile index stays below its count.
                    const Color c = paint((x + 0.5f) / size, (y + 0.5f) / size);
                    std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
                }
            return rgba;
        },
        filter);
    cache.emplace(key, texture);
    return texture;
}

// Up to 16 tiles a side get the full 16 pixels each, so 8 tiles make 128 pixels. Beyond that the
// size stays at 256 and tiles shrink.
engine::TextureHandle CheckerTexture(const std::string& key, Color a, Color b, int count, Color grout) {
    // Sixteen pixels a tile, one of them grout, drawn crisp.
    const int size = std::clamp(count * 16, 16, 256);
    return PatternTexture(
        key, size,
        [=](float u, float v) {
            const float fu = u * count, fv = v * count;
            const float eu = fu - std::floor(fu), ev = fv - std::floor(fv);
            // Grout lies only on the low edge of each tile in u and v; the next tile's grout
            // closes the other side. At 16 pixels a tile the first pixel centre is at 1/32, inside
            // the limit, and the second at 3/32, outside it.
            if (eu < 1.0f / 16 || ev < 1.0f / 16)
                return grout;
            // The parity of column plus row alternates the colours: tile (0, 0) takes b, tile (1,
            // 0) takes a.
            return ((static_cast<int>(fu) + static_cast<int>(fv)) & 1) ? a : b;
        },
        engine::TextureFilter::Nearest);
}

engine::TextureHandle PlankTexture(const std::string& key, Color wood, int count) {
    return PatternTexture(key, 128, [=](float u, float v) {
        const float fu = u * count;
        const int board = static_cast<int>(fu);
        const float edge = fu - std::floor(fu);
        // Boards of staggered lengths: a seam every so often along each board.
        const float along = v * 3.0f + (board % 3) * 0.37f;
        // Each board has three seams over the texture, shifted by 0, 0.37 or 0.74 of a length, so
        // seams of neighbouring boards do not line up.
        const float seam = along - std::floor(along);
        if (edge < 0.05f || seam < 0.015f)
            return scene_parts::Darker(wood, 0.3f);
        // Gives a fixed shade per board without random numbers: boards 0 to 4 get -0.12, 0, 0.12,
        // -0.06 and 0.06, then it repeats.
        const float shade = 0.06f * static_cast<float>((board * 7) % 5) - 0.12f;
        const float grain = 0.04f * std::sin(v * 90.0f + board * 2.0f);
        // The sign picks the function, so the amount passed is never negative: -0.12 shade with
        // 0.04 grain darkens by 0.08.
        return shade + grain > 0 ? Lighter(wood, shade + grain) : scene_parts::Darker(wood, -(shade + grain));
    });
}

engine::TextureHandle MarbleTexture(const std::string& key, Color base, Color vein, int squares) {
    return PatternTexture(key, 128, [=](float u, float v) {
        const float fu = u * squares, fv = v * squares;
        if (fu - std::floor(fu) < 0.02f || fv - std::floor(fv) < 0.02f)
            return scene_parts::Darker(base, 0.12f);
        // A different phase for each square breaks the veins at the joints, as if separate slabs
        // had been laid.
        const float cell = std::floor(fu) * 3.1f + std::floor(fv) * 1.7f;
        const float wave = std::sin(u * 23.0f + std::sin(v * 17.0f + cell) * 2.5f + cell);
        // A vein shows only where the wave passes near zero: at 1/6 or more the strength is 0,
        // while 0.05 gives 0.7. The factor 0.6 below then keeps even the strongest vein a blend
        // with the base.
        const float strength = std::clamp(1.0f - std::fabs(wave) * 6.0f, 0.0f, 1.0f);
        return Color::Lerp(base, vein, strength * 0.6f);
    });
}

engine::TextureHandle StripeTexture(const std::string& key, Color a, Color b, int count) {
    // Four pixels a pair make two per stripe, and nearest filtering keeps the edges sharp.
    return PatternTexture(
        key, std::clamp(count * 4, 8, 256),
        [=](float u, float) {
            const float f = u * count;
            return (f - std::floor(f)) < 0.5f ? a : b;
        },
        engine::TextureFilter::Nearest);
}

// [SECTION] Shell

SceneObject& Floor(const std::string& name, Transform& parent, engine::TextureHandle texture, Color tint) {
    // Square, so square tiles stay square: it reaches under the counter and to the back wall.
    SceneObject& floor = Part(name, parent, Mesh::Box(), Material::Textured(std::move(texture), tint),
                              {0, -0.05f, 1.3f}, {5.6f, 0.1f, 5.6f}, {}, -10);
    // The tag goes on the slab itself, which is also what is returned. Its top lies at y = 0, the
    // level furniture stands on, since it is 0.1 thick and centred at -0.05.
    floor.SetTag(kFloorTag);
    return floor;
}

SceneObject& BackWall(const std::string& name, Transform& parent, Color wall, Color skirting,
                      engine::TextureHandle texture) {
    SceneObject& root = Group(name, &parent);
    // With a texture, the wall colour serves as its tint, so white is the choice for showing the
    // texture's own colours.
    const Material face = texture ? Material::Textured(std::move(texture), wall) : Material::Colored(wall);
    // Centred at 4.1 and 0.2 thick, so the face is at z = 4.0 and must stay equal to kWallZ. Only
    // this part is tagged; the skirting is left out of restyling.
    Part("Wall", root.GetTransform(), Mesh::Box(), face, {0, 1.75f, 4.1f}, {9, 3.5f, 0.2f}, {}, -8)
        .SetTag(kWallTag);
    Part("Skirting", root.GetTransform(), Mesh::Box(), skirting, {0, 0.09f, 3.98f}, {9, 0.18f, 0.05f}, {},
         -7);
    return root;
}

void SideWalls(Transform& parent, Color colour) {
    Part("Left Wall", parent, Mesh::Box(), colour, {-3.2f, 1.75f, 1.0f}, {0.2f, 3.5f, 7}, {}, -8)
        .SetTag(kWallTag);
    Part("Right Wall", parent, Mesh::Box(), colour, {3.2f, 1.75f, 1.0f}, {0.2f, 3.5f, 7}, {}, -8)
        .SetTag(kWallTag);
}

// [SECTION] Furniture

SceneObject& ShelfUnit(Transform& parent, StoreBuilder& store, Vector3 position, float width, int boards,
                       Color frame, float fill, Color board) {
    SceneObject& unit = Group("Shelf", &parent, position);
    Transform& t = unit.GetTransform();
    // The height follows from the boards: three give 3 * 0.42 + 0.12 = 1.38, with boards at 0.1,
    // 0.52 and 0.94.
    const float depth = 0.4f, spacing = 0.42f, height = spacing * boards + 0.12f;
    Block("Back", t, Lighter(frame, 0.35f), {0, 0, depth / 2 - 0.02f}, {width, height, 0.04f}, -2);
    Block("Left", t, frame, {-width / 2, 0, 0}, {0.05f, height, depth});
    Block("Right", t, frame, {width / 2, 0, 0}, {0.05f, height, depth});
    for (int b = 0; b < boards; ++b) {
        const float y = 0.1f + spacing * b;
        Block("Board", t, board, {0, y, 0}, {width, 0.035f, depth});
        // Goods in a row along the board, as many as `fill` of its room.
        const float room = (width - 0.14f) * std::clamp(fill, 0.0f, 1.0f);
        float x = -width / 2 + 0.08f;
        // HasProducts does not change during the loop, so with a catalogue only the break ends it.
        // The product that no longer fits has already been taken and is skipped, not carried to
        // the next board.
        while (store.HasProducts()) {
            const ProductTemplate& p = store.NextProduct();
            // Fits the larger of width and height to 0.28 but enlarges by 1.6 at most: 0.1 by 0.2
            // is scaled by 1.4 to 0.14 by 0.28. The 0.05 prevents division by zero.
            const float scale = std::min(1.6f, 0.28f / std::max({p.size.x, p.size.y, 0.05f}));
            const float w = p.size.x * scale;
            if (x + w > -width / 2 + 0.08f + room)
                break;
            scene_parts::ShelfItem(p, t, {x + w / 2, y + 0.035f, 0.02f}, scale);
            x += w + 0.03f;
        }
    }
    Block("Top", t, frame, {0, height, 0}, {width + 0.06f, 0.04f, depth + 0.04f});
    return unit;
}

SceneObject& Plant(Transform& parent, Vector3 position, float size, Color pot, Color leaves) {
    SceneObject& plant = Group("Plant", &parent, position);
    Transform& t = plant.GetTransform();
    // Offsets and sizes are both multiplied by size, so the pot stays on the ground at any scale.
    Part("Pot", t, Mesh::Cylinder(16), pot, {0, 0.15f * size, 0}, Vector3{0.3f, 0.3f, 0.3f} * size);
    const Vector3 clumps[] = {
        {0, 0.5f, 0}, {-0.12f, 0.42f, 0.05f}, {0.12f, 0.45f, -0.04f}, {0.02f, 0.62f, 0.02f}};
    int i = 0;
    for (const Vector3& clump : clumps)
        Part("Leaves", t, Mesh::Sphere(6, 10), (i++ & 1) ? Lighter(leaves, 0.15f) : leaves, clump * size,
             Vector3{0.3f, 0.26f, 0.3f} * size);
    return plant;
}

SceneObject& Sign(Transform& parent, Vector3 position, const std::string& words, Color board, Color ink,
                  float width, float height, float characterSize) {
    SceneObject& sign = Group("Sign", &parent, position);
    // The corner radius is held to a third of the height, so low boards keep a straight edge: a
    // height of 0.12 gives 0.04.
    Part("Board", sign.GetTransform(), Mesh::RoundedSlab({width, 0.05f, height}, std::min(0.08f, height / 3)),
         board, {}, {1, 1, 1}, {-90, 0, 0});
    SceneObject& label = Group("Words", &sign.GetTransform(), {0, 0, -0.035f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = words;
    text.color = ink;
    text.characterSize = characterSize;
    text.fontStyle = engine::FontStyle::Bold;
    // Drawn after its board, which it lies on.
    text.sortingOrder = 1;
    return sign;
}

SceneObject& Lamp(Transform& parent, Vector3 position, Color shade, float cord) {
    SceneObject& lamp = Group("Lamp", &parent, position);
    // The given position is the centre of the shade; the cord rises from there to its full length
    // above.
    Part("Cord", lamp.GetTransform(), Mesh::Box(), kCord, {0, cord / 2, 0}, {0.015f, cord, 0.015f});
    Part("Shade", lamp.GetTransform(), Mesh::Sphere(6, 12), shade, {}, {0.34f, 0.2f, 0.34f});
    // The bulb reaches 0.145 below the centre and the shade only 0.1, so its lower part shows.
    Part("Bulb", lamp.GetTransform(), Mesh::Sphere(6, 10), Material::Colored(kBulb, engine::Shading::Unlit),
         {0, -0.08f, 0}, {0.13f, 0.13f, 0.13f});
    return lamp;
}

SceneObject& Fridge(Transform& parent, StoreBuilder& store, Vector3 position, float width, float height,
                    Color header) {
    SceneObject& fridge = Group("Fridge", &parent, position);
    Transform& t = fridge.GetTransform();
    Block("Body", t, Color::FromHex("#E9F4FB"), {0, 0, 0}, {width, height, 0.6f}, -2);
    Block("Inside", t, Color::FromHex("#CFE9F7"), {0, 0.12f, -0.05f}, {width - 0.1f, height - 0.4f, 0.5f},
          -1);
    // Whole rows and columns only, and at least one: a height of 1.8 gives 1.4 / 0.36, so 3 rows,
    // and a width of 1.05 gives 5 across.
    const int rows = std::max(1, static_cast<int>((height - 0.4f) / 0.36f));
    const int across = std::max(1, static_cast<int>((width - 0.1f) / 0.16f));
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < across && store.HasProducts(); ++i) {
            // Only the product's main colour is used, yet each drink still moves the catalogue
            // position on by one.
            const ProductTemplate& p = store.NextProduct();
            Part("Drink", t, Mesh::Cylinder(12), p.mainColor,
                 {-(width - 0.1f) / 2 + 0.08f + 0.16f * i, 0.3f + 0.36f * row, -0.15f},
                 {0.09f, 0.22f, 0.09f});
        }
    Part("Glass", t, Mesh::Box(), Color::FromHex("#BFE6FF").WithAlpha(0.3f), {0, height / 2 - 0.04f, -0.31f},
         {width - 0.04f, height - 0.3f, 0.02f});
    Block("Header", t, header, {0, height - 0.22f, -0.02f}, {width + 0.02f, 0.22f, 0.64f});
    return fridge;
}

SceneObject& Table(Transform& parent, Vector3 position, Vector3 size, Color top, Color legs) {
    SceneObject& table = Group("Table", &parent, position);
    Transform& t = table.GetTransform();
    // size.y is the full height including the top, so the legs end 0.05 lower.
    Block("Top", t, top, {0, size.y - 0.05f, 0}, {size.x, 0.05f, size.z});
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Block("Leg", t, legs, {sx * (size.x / 2 - 0.05f), 0, sz * (size.z / 2 - 0.05f)},
                  {0.05f, size.y - 0.05f, 0.05f});
    return table;
}

SceneObject& FruitStand(Transform& parent, Vector3 position, Color crate) {
    SceneObject& stand = Group("Fruit Stand", &parent, position);
    Transform& t = stand.GetTransform();
    Block("Crate", t, crate, {0, 0, 0}, {0.9f, 0.55f, 0.5f});
    Block("Slats", t, scene_parts::Darker(crate, 0.2f), {0, 0.18f, -0.26f}, {0.92f, 0.06f, 0.02f});
    const Color fruit[] = {Color::FromHex("#FF5A4E"), Color::FromHex("#FFB627"), Color::FromHex("#8BD346"),
                           Color::FromHex("#FFE45C")};
    for (int i = 0; i < 12; ++i) {
        // Two rows of six: i % 6 sets the place in the row and i / 6 the row. Colours change every
        // three fruits, so each row shows two.
        const float x = -0.33f + 0.12f * (i % 6), z = -0.1f + 0.2f * (i / 6);
        Part("Fruit", t, Mesh::Sphere(6, 10), fruit[(i / 3) % 4], {x, 0.6f, z}, {0.11f, 0.11f, 0.11f});
    }
    return stand;
}

SceneObject& Balloons(Transform& parent, Vector3 position) {
    SceneObject& bunch = Group("Balloons", &parent, position);
    const Color colours[] = {Color::FromHex("#FF6F91"), Color::FromHex("#FFC75F"), Color::FromHex("#4CB5F5")};
    for (int i = 0; i < 3; ++i) {
        // The middle balloon hangs 0.2 higher. Strings start 0.125 below a balloon's centre,
        // inside its half height of 0.135, so no gap shows.
        const Vector3 p{-0.15f + 0.15f * i, 0.2f * (i % 2), 0};
        Part("Balloon", bunch.GetTransform(), Mesh::Sphere(8, 12), colours[i], p, {0.22f, 0.27f, 0.22f});
        Part("String", bunch.GetTransform(), Mesh::Box(), Color::White(), p + Vector3{0, -0.45f, 0},
             {0.008f, 0.65f, 0.008f});
    }
    return bunch;
}

SceneObject& Rug(Transform& parent, Vector3 position, Vector3 size, Color colour) {
    SceneObject& rug = Group("Rug", &parent, position);
    Part("Rug", rug.GetTransform(), Mesh::RoundedSlab({size.x, 0.01f, size.z}, 0.2f), colour, {0, 0.006f, 0},
         {1, 1, 1}, {}, -9);
    // The lighter slab is the inner one, leaving 0.1 of the rug's own colour round it. It lies
    // 0.006 higher so that the two surfaces do not coincide. Both sides of the rug must be longer
    // than 0.2.
    Part("Border", rug.GetTransform(), Mesh::RoundedSlab({size.x - 0.2f, 0.01f, size.z - 0.2f}, 0.15f),
         Lighter(colour, 0.5f), {0, 0.012f, 0}, {1, 1, 1}, {}, -9);
    return rug;
}

SceneObject& Column(Transform& parent, Vector3 position, float height, float radius, Color colour,
                    Color capital) {
    SceneObject& column = Group("Column", &parent, position);
    Transform& t = column.GetTransform();
    Block("Base", t, capital, {0, 0, 0}, {radius * 2.6f, 0.12f, radius * 2.6f});
    // The shaft fills what the base and capital leave: a height of 2.2 gives 1.96, from 0.12 to
    // 2.08.
    Part("Shaft", t, Mesh::Cylinder(16), colour, {0, height / 2, 0},
         {radius * 2, height - 0.24f, radius * 2});
    Block("Capital", t, capital, {0, height - 0.12f, 0}, {radius * 2.6f, 0.12f, radius * 2.6f});
    return column;
}

// Fills from the left end until a product no longer fits, as ShelfUnit does, but position is the
// centre of the row in the parent's coordinates. With a width of 0.9 and goods 0.24 wide, three
// fit; a fourth would end at 0.6, past the limit of 0.45. That fourth product is used up.
void GoodsRow(Transform& parent, StoreBuilder& store, Vector3 position, float width, float maxHeight) {
    float x = position.x - width / 2;
    while (store.HasProducts()) {
        const ProductTemplate& p = store.NextProduct();
        const float scale = std::min(1.6f, maxHeight / std::max({p.size.x, p.size.y, 0.05f}));
        const float w = p.size.x * scale;
        if (x + w > position.x + width / 2)
            break;
        scene_parts::ShelfItem(p, parent, {x + w / 2, position.y, position.z}, scale);
        x += w + 0.03f;
    }
}

} // namespace store_furniture
