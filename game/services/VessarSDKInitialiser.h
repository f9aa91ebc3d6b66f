// VessarSDKInitialiser: starts the ad manager with the game's ad units when it is created, then AdsAPI.
// The unit lists are settings: any list the scene leaves empty is read from the "ad_units" object of the
// services settings (assets/services.json): {"ad_units": {"rewarded": […], "banner": […],
// "interstitial": […]}}.
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

class VessarSDKInitialiser : public engine::Component {
public:
    std::vector<std::string> rewardedAdUnits;
    std::vector<std::string> bannerAdUnits;
    std::vector<std::string> interstitialAdUnits;

    // Fills the empty lists from a settings text; lists already set are kept.
    void ReadAdUnits(std::string_view settingsText);

protected:
    void Awake() override;
};
