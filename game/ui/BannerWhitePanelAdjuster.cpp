// The banner strip's size.
#include "game/ui/BannerWhitePanelAdjuster.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiRect.h"

// Gives the strip a fixed width and a height chosen by platform and screen, once at Start; an
// object without a UiRect is left alone.
float BannerWhitePanelAdjuster::BannerHeight() {
#if defined(__ANDROID__)
    return 150.0f;
#else
    return engine::Screen::Height() == 1334 ? 150.0f : 200.0f;
#endif
}

void BannerWhitePanelAdjuster::Start() {
    if (auto* rect = GetComponent<engine::UiRect>())
        rect->SetSize({Width, BannerHeight()});
}
