// The small spinning icon over a dragged piece while dropping it would exchange it in the drawer.
//
// The icon's object is shown and hidden by Show / Hide; while shown it turns a fixed step every frame, so
// its speed follows the frame rate.
#pragma once

#include "platform/engine/Component.h"

class ExchangeIcon : public engine::Component {
public:
    static constexpr float DegreesPerFrame = -5.0f;

    // Set by the first Show and never cleared.
    bool isAnimating = false;

    void Show();
    void Hide();
    bool IsShown() const;

protected:
    void Update() override;
};
