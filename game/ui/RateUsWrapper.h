// RateUsWrapper: decides, at the end of a level, whether to ask the player to rate the game, and asks only
// once in the life of the install.
//
// The prompt is due when it was never shown ("is_rate_us_shown" is not 1), the device reports a network
// connection and the connectivity check verifies it, "is_rate_us_enabled" is on (default off) and the
// cumulative level is exactly "rate_us_after_level" (default 2). The level flow listens to
// onAndroidRateRequest and opens the panel.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class RateUsWrapper : public engine::Component {
public:
    static constexpr const char* RateUsShownKey = "is_rate_us_shown";

    // Raised when the prompt is due; the level flow shows the panel.
    engine::Event<> onAndroidRateRequest;

    // Raises onAndroidRateRequest and stores "is_rate_us_shown" = 1 when the prompt is due; true then.
    bool TryShowingRateUsBox(int cumulativeLevel);
    // The conditions above, without showing anything.
    static bool IsRateUsDue(int cumulativeLevel);
};
