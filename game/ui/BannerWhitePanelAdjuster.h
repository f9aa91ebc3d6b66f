// BannerWhitePanelAdjuster: sizes the plain strip behind the banner advert to the banner's height when it
// starts, so the advert never covers the game.
#pragma once

#include "platform/engine/Component.h"

class BannerWhitePanelAdjuster : public engine::Component {
public:
    static constexpr float Width = 1920.0f;

    // The banner's height in canvas units: 150 on Android; elsewhere 150 on a screen 1334 pixels high (the
    // small phone the banner was laid out for) and 200 otherwise.
    static float BannerHeight();

protected:
    void Start() override;
};
