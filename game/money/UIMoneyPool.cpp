// The money icons' flight.
#include "game/money/UIMoneyPool.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

// Flies a set of reusable icons from a source point to a target. The first call to
// AnimateMoneyIncome fills moneyList through BuildIcons; each call then restarts the icons with
// random offsets and timings, and each icon deactivates itself at the end of its own sequence.
// Without a template the list stays empty, nothing flies, and the next call tries to build again.
void UIMoneyPool::BuildIcons() {
    if (!moneyIconTemplate)
        return;
    for (int i = 0; i < IconCount; ++i) {
        engine::SceneObject& icon = moneyIconTemplate(GetTransform());
        icon.SetActive(false);
        moneyList.emplace_back(icon);
    }
}

void UIMoneyPool::AnimateMoneyIncome(engine::Vector2 source, float targetOffset) {
    if (moneyList.empty())
        BuildIcons();
    const float scale = engine::Canvas::ScaleFactor();
    engine::Vector3 target{source.x, source.y, 0};
    if (moneyTarget) {
        const engine::Vector2 screen = moneyTarget->ScreenPosition();
        // The offset is in canvas units, the position in pixels: 20 units at a scale of 1.5 raise
        // the target by 30.
        target = {screen.x, screen.y + targetOffset * scale, 0};
    }
    for (const auto& ref : moneyList) {
        engine::SceneObject* icon = ref.Get();
        if (!icon)
            continue;
        // The icon may still be in the previous flight, whose sequence would otherwise keep moving
        // it and hide it partway through this one.
        engine::tween::Kill(*icon);
        engine::Transform& transform = icon->GetTransform();
        const float dx = static_cast<float>(engine::Random::Range(-SpreadX, SpreadX));
        const float dy = static_cast<float>(engine::Random::Range(-SpreadY, SpreadY));
        icon->SetActive(true);
        transform.SetLocalScale({0, 0, 0});
        if (auto* rect = icon->GetComponent<engine::UiRect>())
            rect->SetScreenPosition({source.x + dx * scale, source.y + dy * scale});
        const float flight = engine::Random::Range(FlightMin, FlightMax);
        const float wait = engine::Random::Range(0.0f, MaxWait);
        const float grow = engine::Random::Range(GrowMin, GrowMax);
        engine::Ref<engine::SceneObject> hide = *icon;
        // Join starts the shrinking together with the move, but it lasts 0.2 seconds longer, and
        // the icon hides only after both. The longest case is 1 + 0.2 + 0.85 + 0.2 = 2.25 seconds.
        engine::tween::CreateSequence(*icon)
            .AppendInterval(wait)
            .Append(engine::tween::Scale(transform, GrowScale, grow))
            .Append(engine::tween::Move(transform, target, flight))
            .Join(engine::tween::Scale(transform, ArrivalScale, flight + ArrivalScaleExtra))
            .AppendCallback([hide] {
                if (hide)
                    hide->SetActive(false);
            });
    }
}

// Icons still waiting to grow are counted as well, since they are activated at scale 0 before
// their wait.
int UIMoneyPool::VisibleIconCount() const {
    int visible = 0;
    for (const auto& ref : moneyList)
        if (ref && ref->ActiveInHierarchy())
            ++visible;
    return visible;
}
