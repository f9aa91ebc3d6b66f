// PanelFade: the opening and closing steps the level-end panels share: a panel starts transparent but
// catching touches, and its close is reported once before it fades out and deactivates.
#pragma once

#include <functional>

namespace engine {
class CanvasGroup;
class Component;
} // namespace engine

class PanelFade {
public:
    // Alpha 0, interactive and catching touches, any fade of the group stopped. Null: nothing.
    static void Prepare(engine::CanvasGroup* group);
    // Calls `onClosed` (taken out first, so a second close calls nothing), then makes the group inert
    // and fades it to 0 over `duration`, then deactivates the panel's object (at once without a group).
    static void Close(engine::Component& panel, engine::CanvasGroup* group, std::function<void()>& onClosed,
                      float duration);
};
