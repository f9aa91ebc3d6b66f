// The level-end panels' shared opening and closing.
#include "game/ui/PanelFade.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

void PanelFade::Prepare(engine::CanvasGroup* group) {
    if (!group)
        return;
    engine::tween::Kill(*group);
    group->alpha = 0;
    group->interactable = true;
    group->blocksRaycasts = true;
}

void PanelFade::Close(engine::Component& panel, engine::CanvasGroup* group, std::function<void()>& onClosed,
                      float duration) {
    // Taken out before the call: the level flow may show the next panel, or reload the scene, from it.
    std::function<void()> callback = std::move(onClosed);
    onClosed = {};
    engine::Ref<engine::Component> alive = panel;
    if (callback)
        callback();
    if (!alive)
        return;
    if (!group) {
        panel.GetSceneObject().SetActive(false);
        return;
    }
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::tween::Fade(*group, 0, duration).OnComplete([&panel] {
        panel.GetSceneObject().SetActive(false);
    });
}
