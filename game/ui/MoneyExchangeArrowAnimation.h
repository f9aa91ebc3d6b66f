// The light running along the exchange panel's arrows: one arrow is green at a time, the green moves on to
// the next arrow every `pace` seconds, and before each new pass from the first arrow every arrow stays white
// for `interval` seconds.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <vector>

class MoneyExchangeArrowAnimation : public engine::Component {
public:
    // [SECTION] Scene-wired
    // In the order the light runs along them.
    std::vector<engine::Ref<engine::Image>> arrows;
    engine::Sprite greenArrow;
    engine::Sprite whiteArrow;
    // Seconds each arrow stays green; seconds of all-white before each pass.
    float pace = 0.15f;
    float interval = 0.4f;
    // The arrow that turns green next.
    int index = 0;

    // Starts the light where it stopped (a running light goes on as it was).
    void StartAnimation();
    // Stops the light; the arrows keep their sprites.
    void StopAnimation();
    bool IsAnimating() const;

private:
    engine::Routine Animate();
    void SetArrow(int at, const engine::Sprite& sprite);

    engine::RoutineHandle _routine;
};
