// NewStorePanel: the announcement of a new store, shown after the upgrade that moves the game into it:
// "Unlocked!", "New store", a welcome and Next, over a slowly turning shine.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
class Label;
} // namespace engine

class NewStorePanel : public engine::Component {
public:
    static constexpr float FadeDuration = 0.25f;
    // Next waits this long before the panel hands back.
    static constexpr float CloseDelay = 1.0f;
    // The shine turns half a turn in this time, without end.
    static constexpr float ShineHalfTurnSeconds = 4.0f;
    static constexpr float BodyLineSpacing = 1.15f;

    // [SECTION] Scene-wired
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Label> unlockedCategoryBody;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> newStore;
    engine::Ref<engine::Label> btnText;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::SceneObject> shine1;

    // Fades in with its texts; `onClosed` runs once, a second after Next.
    void Show(std::function<void()> onClosed);
    // Bound to the Next button.
    void HandleNextTapped();

protected:
    void Awake() override;

private:
    std::function<void()> _onClosed;
};
