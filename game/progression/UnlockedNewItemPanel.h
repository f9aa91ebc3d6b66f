// UnlockedNewItemPanel: announces a newly unlocked product category with its picture. Next closes it: the
// button goes inert, and 1 s later onClosed (once) and a 0.25 s fade-out.
#pragma once

#include "game/config/UnlockCategoryData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class SceneObject;
} // namespace engine

class UnlockedNewItemPanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float FadeDuration = 0.25f;
    static constexpr float CloseDelay = 1.0f;
    // A little air between the body's lines (a multiple of the font's line height).
    static constexpr float BodyLineSpacing = 1.15f;

    // Scene-wired.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> header;
    engine::Ref<engine::Label> nextLabel;
    engine::Ref<engine::Label> unlockedCategoryBody;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> shine1;
    engine::Ref<engine::SceneObject> shine2;

    void Render(const UnlockCategoryData& data, Callback onClosed);
    // Bound to the next button.
    void HandleNextTapped();

protected:
    void Start() override;

private:
    void StartDecorations();

    Callback _onClosed;
    bool _decorating = false;
    bool _closing = false;
    engine::TweenHandle _close;
};
