// Building the exchange lesson's panel.
#include "game/scenes/MoneyExchangeTutorialPrefab.h"

#include "game/scenes/UiElements.h"
#include "game/services/Localiser.h"
#include "game/ui/MoneyExchangeArrowAnimation.h"
#include "game/ui/MoneyExchangeTutorialView.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;
using namespace level_ui;

namespace {

constexpr int kArrowCount = 3;
constexpr float kArrowSize = 104;
constexpr int kArrowTexture = 128;
// In texture pixels, not canvas units: a 128-pixel picture shown 104 units wide makes this 9 × 104
// / 128, about 7.3 units on the canvas.
constexpr int kArrowOutline = 9;
const Color kArrowGreen = Color::FromHex("#3BD16F");

// A thick chevron pointing right, filled with `fill` inside a navy outline so that it reads on the light
// compartments. Drawn by its distance from the chevron's middle line, smoothed over a pixel.
std::vector<std::uint8_t> PaintArrow(Color fill) {
    // The points and the half-width are fractions of the texture's side, so the shape follows
    // kArrowTexture; the outline alone is a fixed number of pixels. At 128 the tip is at (92.16,
    // 64), half is 14.08 and outline 23.08.
    const float n = static_cast<float>(kArrowTexture);
    const Vector2 a{0.30f * n, 0.12f * n}, tip{0.72f * n, 0.50f * n}, b{0.30f * n, 0.88f * n};
    const float half = 0.11f * n, outline = half + kArrowOutline;
    auto distanceTo = [](Vector2 p, Vector2 from, Vector2 to) {
        const Vector2 way = to - from;
        // The clamp keeps the nearest point on the segment itself, which rounds the arms' ends and
        // the tip. The division needs the two ends to differ, as they do for both arms.
        const float t = std::clamp(
            ((p.x - from.x) * way.x + (p.y - from.y) * way.y) / (way.x * way.x + way.y * way.y), 0.0f, 1.0f);
        return Vector2::Distance(p, from + way * t);
    };
    // Clamped before the cast, because converting an out-of-range float to an integer is
    // undefined.
    const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kArrowTexture * kArrowTexture * 4), 0);
    for (int y = 0; y < kArrowTexture; ++y)
        for (int x = 0; x < kArrowTexture; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = std::min(distanceTo(p, a, tip), distanceTo(p, tip, b));
            // Both ramps are one pixel wide: the fill is full up to d = 13.58 and gone at 14.58,
            // then plain navy runs to 22.58 and alpha reaches zero at 23.58.
            const float inside = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
            const float cover = std::clamp(outline - d + 0.5f, 0.0f, 1.0f);
            const std::size_t at = static_cast<std::size_t>((y * kArrowTexture + x) * 4);
            // Pixels beyond the outline keep navy under zero alpha, so filtering at the edge
            // brings in no foreign colour.
            rgba[at + 0] = to8(fill.r * inside + kNavy.r * (1 - inside));
            rgba[at + 1] = to8(fill.g * inside + kNavy.g * (1 - inside));
            rgba[at + 2] = to8(fill.b * inside + kNavy.b * (1 - inside));
            rgba[at + 3] = to8(cover);
        }
    return rgba;
}

// Painted when the lesson first shows it, then shared by every level scene.
engine::Sprite ArrowSprite(Color fill) {
    // The colour is captured by value because the painter can run after this function has
    // returned.
    return engine::Sprite::FromTexture(
        engine::Texture::CreatePainted(kArrowTexture, kArrowTexture, [fill] { return PaintArrow(fill); }));
}

// The label starts empty; callers keep the reference in the view so that its text can be set
// later.
engine::Label& Text(const char* name, Transform& parent, Vector2 position, Vector2 size, float fontSize,
                    Color color, engine::FontStyle style = engine::FontStyle::Bold) {
    return AddLabel(Element(name, parent, kCentre, position, size, kCentre), "", fontSize, color, style);
}

void BuildPage1(MoneyExchangeTutorialView& view, Transform& root) {
    SceneObject& page = Stretch("Step1", root);
    // The dimmed game behind swallows touches: the drawer waits for Next.
    AddImage(page, kDim);
    // The rows fit the card's half-height of 300 without overlapping: body 70 to 270, footer -85
    // to 65, button -255 to -125.
    SceneObject& card = Element("Card", page.GetTransform(), kCentre, {0, 300}, {920, 600});
    AddImage(card, kCard, 56);
    Transform& c = card.GetTransform();
    view.Step1Body = Text("Body", c, {0, 170}, {820, 200}, 60, kNavy);
    view.Step1Footer = Text("Footer", c, {0, -10}, {820, 150}, 44, kNavy, engine::FontStyle::Regular);
    SceneObject& next = Element("Next", c, kCentre, {0, -190}, {420, 130});
    view.Next = RoundButton(next, kGreen, 65);
    OneLine(AddLabel(Stretch("Text", next.GetTransform(), 12), Localiser::Get(LocalisationKey::NEXT), 60,
                     kWhite));
    // A ring round the count of each banknote compartment (1, 5, 10, 20, 50), over the dimmed drawer.
    for (int i = 0; i < 5; ++i) {
        SceneObject& mask =
            Element("MoneyCountMask", page.GetTransform(), kCentre, {0, 0}, {250, 240}, kCentre);
        engine::Image& ring = AddImage(mask, kGold, 0, UiIcon::Ring);
        // Lets the ring stretch to the 250 × 240 rectangle instead of staying circular.
        ring.preserveAspect = false;
        // The rings come after the card among the page's children, so a ring that took touches
        // could block Next.
        ring.raycastTarget = false;
        mask.SetActive(false);
        view.MoneyCountMasks.emplace_back(*mask.GetComponent<engine::UiRect>());
    }
    view.Step1 = page;
}

void BuildPage2(MoneyExchangeTutorialView& view, Transform& root) {
    SceneObject& page = Stretch("Step2", root);
    SceneObject& plate = Element("Plate", page.GetTransform(), kCentre, {0, 110}, {960, 250});
    AddImage(plate, kPlate, 40).raycastTarget = false;
    view.Step2Body = FillLabel("Body", plate.GetTransform(), 56, kWhite, 24);

    SceneObject& arrows = Stretch("Arrows", page.GetTransform());
    auto& animation = arrows.AddComponent<MoneyExchangeArrowAnimation>();
    // Function-local statics are made on the first call only; later builds reuse the same two
    // sprites.
    static const engine::Sprite green = ArrowSprite(kArrowGreen), white = ArrowSprite(kWhite);
    animation.greenArrow = green;
    animation.whiteArrow = white;
    animation.pace = 0.18f;
    animation.interval = 0.35f;
    for (int i = 0; i < kArrowCount; ++i) {
        SceneObject& arrow =
            Element("Arrow", arrows.GetTransform(), kCentre, {0, 0}, {kArrowSize, kArrowSize}, kCentre);
        engine::Image& image = arrow.AddComponent<engine::Image>();
        // Reads the sprite back from the animation, so whiteArrow must be assigned before this
        // loop. All the arrows start white and stacked at the centre.
        image.sprite = animation.whiteArrow;
        image.preserveAspect = true;
        image.raycastTarget = false;
        animation.arrows.emplace_back(image);
    }
    view.arrowAnimation = animation;
    view.arrows = arrows;
    // Page 1 stays active under the root, so showing the root brings up page 1 alone.
    page.SetActive(false);
    view.Step2 = page;
}

} // namespace

// Both pages hang from one root that carries the view, and each builder stores its parts in that
// view. The root is switched off last, once everything is wired, and the returned reference
// belongs to a component of that root.
MoneyExchangeTutorialView& BuildMoneyExchangeTutorialView(Transform& canvas) {
    SceneObject& root = Stretch("MoneyExchangeTutorial", canvas);
    auto& view = root.AddComponent<MoneyExchangeTutorialView>();
    BuildPage1(view, root.GetTransform());
    BuildPage2(view, root.GetTransform());
    root.SetActive(false);
    return view;
}
