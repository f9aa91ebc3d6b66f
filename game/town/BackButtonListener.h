// BackButtonListener: the town's close button. Reports "town_close_clicked", fades the blackout in and,
// once it covers the screen, loads the level scene. Taps after the first are ignored.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class FadeInOutBehaviour;

class BackButtonListener : public engine::Component {
public:
    engine::Ref<FadeInOutBehaviour> Blackout;

    void HandleCloseClicked();
    bool IsClosing() const { return _closing; }

private:
    bool _closing = false;
};
