// Interface costs per frame at 1080 × 1920: routing the pointer through the canvases, and building the
// overlay of a busy screen (a HUD, a reward panel with a grid of items, labels with sprites and colours).
#include "BuildInfo.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiInput.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

// Two per-frame costs of the interface are timed on the same test screen: UiInput::Update with the
// pointer resting in the middle, and Renderer::BuildFrame. BuildScreen starts from an empty world
// and composes the screen from Element, which makes a sized rectangle under a parent, and Text,
// which lays a label over a whole rectangle. Both benchmarks build the screen before their timing
// loop, so setup is not in the figures.
UiRect& Element(UiRect& parent, Vector2 position, Vector2 size) {
    auto& rect = CreateObject("Element", &parent.GetTransform()).AddComponent<UiRect>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// The label takes its size from the parent's sizeDelta at this moment, so the parent must be sized
// first.
Label& Text(UiRect& parent, std::string text, float size) {
    auto& label = Element(parent, {0, 0}, parent.sizeDelta).GetSceneObject().AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    return label;
}

// About 250 elements: a top bar, side buttons, and a panel of 48 items with a price label each.
void BuildScreen() {
    // The library may run a benchmark function several times to settle its iteration count;
    // without the resets the screens would pile up.
    World::Reset();
    Renderer::Reset();
    Screen::SetSize(1080, 1920);
    TextResources::SetRoot(build::kAssetsDirectory);
    auto& hud = CreateObject("HUD").AddComponent<Canvas>();
    auto& bar = Element(hud, {0, 880}, {1000, 120});
    bar.GetSceneObject().AddComponent<Image>().cornerRadius = 30;
    Text(bar, "<sprite=0> 1234.50", 64);
    for (int i = 0; i < 4; ++i) {
        auto& side = Element(hud, {-430, 500.0f - i * 180.0f}, {160, 160});
        side.GetSceneObject().AddComponent<Image>().sprite = Sprite::FromIcon(UiIcon::Star);
        side.GetSceneObject().AddComponent<Button>();
    }
    auto& panels = CreateObject("Panels").AddComponent<Canvas>();
    panels.sortOrder = 1;
    auto& panel = Element(panels, {0, -100}, {960, 1400});
    panel.GetSceneObject().AddComponent<Image>().cornerRadius = 48;
    Text(Element(panel, {0, 620}, {900, 120}), "<b>LEVEL</b> <color=#F7B500>COMPLETED</color>", 72);
    for (int i = 0; i < 48; ++i) {
        // Six columns and eight rows, by remainder and integer division: item 13 is in column 1,
        // row 2, at (-216, 120).
        auto& item = Element(panel, {-360.0f + (i % 6) * 144.0f, 420.0f - (i / 6) * 150.0f}, {130, 140});
        item.GetSceneObject().AddComponent<Image>().cornerRadius = 16;
        item.GetSceneObject().AddComponent<Button>();
        auto& icon = Element(item, {0, 15}, {90, 90}).GetSceneObject().AddComponent<Image>();
        icon.sprite = Sprite::FromIcon(UiIcon::Coin);
        // The prices run from 0.00 to 235.00, so no two items share a label text.
        Text(Element(item, {0, -50}, {120, 40}), "<sprite=0> " + std::to_string(i * 5) + ".00", 26);
    }
}

void BM_PointerRouting(benchmark::State& state) {
    BuildScreen();
    Input::InjectMove({540, 960});
    // One frame runs untimed, to keep first-frame work on the new objects out of the loop.
    World::Get().StepFrames(1);
    for (auto _ : state)
        UiInput::Update();
}
BENCHMARK(BM_PointerRouting)->Unit(benchmark::kMicrosecond);

void BM_OverlayBuild(benchmark::State& state) {
    BuildScreen();
    Renderer::BuildFrame(); // lays out and rasterises once
    for (auto _ : state) {
        Renderer::BuildFrame();
        benchmark::DoNotOptimize(Renderer::OverlayList().TriangleCount());
    }
    // Read after the loop, so it describes the last list built.
    state.counters["triangles"] = static_cast<double>(Renderer::OverlayList().TriangleCount());
}
BENCHMARK(BM_OverlayBuild)->Unit(benchmark::kMicrosecond);

} // namespace
