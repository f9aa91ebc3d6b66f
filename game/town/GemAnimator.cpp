// The gem flight.
#include "game/town/GemAnimator.h"

#include "game/town/ReturnIncomeCalculator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

// Sends a shower of pooled gem images from a reward button to the balance. Start ties the
// calculator's two reward events to Animate, which fills the pool on first use and gives each gem
// its own random tween sequence, ending with the gem being hidden. The gems are reused, so a new
// flight takes over those still in the air.
void GemAnimator::Start() {
    if (!returnIncomeCalculator)
        return;
    returnIncomeCalculator->OnDefaultReward.AddListener(*this, [this] {
        if (defaultBtn)
            Animate(*defaultBtn);
    });
    returnIncomeCalculator->OnAdReward.AddListener(*this, [this] {
        if (adBtn)
            Animate(*adBtn);
    });
}

void GemAnimator::FillPool() {
    // Later flights find the pool filled and reuse it. Without a template the pool stays empty and
    // Animate moves nothing.
    if (!_pool.empty() || !gemTemplate)
        return;
    const engine::Image& model = *gemTemplate;
    const engine::Vector2 size = model.GetComponent<engine::UiRect>()
                                     ? model.GetComponent<engine::UiRect>()->Size()
                                     : engine::Vector2{64, 64};
    for (int i = 0; i < PoolSize; ++i) {
        engine::SceneObject& gem = engine::CreateObject("Gem", &GetTransform());
        auto& rect = gem.AddComponent<engine::UiRect>();
        rect.sizeDelta = size;
        auto& image = gem.AddComponent<engine::Image>();
        image.sprite = model.sprite;
        image.color = model.color;
        image.preserveAspect = true;
        // Keeps the flying gems from catching taps meant for the buttons beneath.
        image.raycastTarget = false;
        gem.SetActive(false);
        _pool.push_back(gem);
    }
}

void GemAnimator::Animate(engine::UiRect& source) {
    FillPool();
    if (!target)
        return;
    const engine::Vector2 from = source.ScreenPosition();
    const engine::Vector2 to = target->ScreenPosition();
    // Scales the scatter to screen positions: at a factor of 2, an offset of 150 becomes 300.
    const float unit = engine::Canvas::ScaleFactor();
    for (const auto& ref : _pool) {
        engine::SceneObject* gem = ref.Get();
        if (!gem)
            continue;
        // Ends a flight still running, whose closing callback would otherwise hide the gem in the
        // middle of the new one.
        engine::tween::Kill(*gem);
        gem->SetActive(true);
        engine::Transform& t = gem->GetTransform();
        t.SetLocalScale({0, 0, 0});
        const float dx = static_cast<float>(_random.Range(-150, 150)) * unit;
        const float dy = static_cast<float>(_random.Range(-50, 50)) * unit;
        gem->GetComponent<engine::UiRect>()->SetScreenPosition({from.x + dx, from.y + dy});
        // Kept in a variable because the move and the scaling joined to it share it; the scaling
        // lasts 0.2 s longer.
        const float flight = _random.Range(0.45f, 0.85f);
        // The callback runs later, so it holds a reference it can test instead of the raw pointer,
        // which may no longer be valid by then.
        engine::Ref<engine::SceneObject> handle = ref;
        engine::tween::CreateSequence(*gem)
            .AppendInterval(_random.Range(0.0f, 1.0f))
            .Append(engine::tween::Scale(t, 1.7f, _random.Range(0.02f, 0.2f)))
            .Append(engine::tween::Move(t, {to.x, to.y, 0}, flight))
            .Join(engine::tween::Scale(t, 1.1f, flight + 0.2f))
            .AppendCallback([handle] {
                if (handle)
                    handle->SetActive(false);
            });
    }
}
