// Fading popups.
#include "game/ui/FadeInOutBehaviour.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

// Fades a popup through its CanvasGroup, which is found or added on demand, so Show and Hide do
// not rely on Awake having run. Both kill the running tween, set the touch flags at once and leave
// the last steps to the new tween's completion. _shown follows the latest request, so it is
// already false while the popup is still fading out.
engine::CanvasGroup& FadeInOutBehaviour::Group() {
    if (auto* group = GetComponent<engine::CanvasGroup>())
        return *group;
    return GetSceneObject().AddComponent<engine::CanvasGroup>();
}

void FadeInOutBehaviour::Awake() {
    Group();
}

void FadeInOutBehaviour::Show(std::function<void()> onShown) {
    engine::CanvasGroup& group = Group();
    _fade.Kill();
    _shown = true;
    // A Show that cuts into a fade-out starts again from 0, while Hide sets no starting alpha.
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = true;
    GetSceneObject().SetActive(true);
    _fade = engine::tween::Fade(group, 1.0f, FadeDuration)
                .SetEase(engine::Ease::Linear)
                .OnComplete([&group, onShown = std::move(onShown)] {
                    group.interactable = true;
                    if (onShown)
                        onShown();
                });
}

void FadeInOutBehaviour::Hide(std::function<void()> onHidden) {
    engine::CanvasGroup& group = Group();
    _fade.Kill();
    _shown = false;
    group.interactable = false;
    group.blocksRaycasts = false;
    // The tween belongs to the group, a component of this object: it dies with us.
    _fade = engine::tween::Fade(group, 0.0f, FadeDuration)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, onHidden = std::move(onHidden)] {
                    if (onHidden)
                        onHidden();
                    OnHidden();
                    GetSceneObject().SetActive(false);
                });
}
