// VessarSDKInitialiser: the ad manager's start-up with the unit lists of the scene or the settings.
#include "game/services/VessarSDKInitialiser.h"

#include "game/services/AdsAPI.h"
#include "platform/base/Json.h"
#include "platform/base/TextResources.h"
#include "platform/services/AdManager.h"

// Fills the empty ad unit lists from the settings text, then starts the ad manager with them.
// Awake drives this, loading the settings only when at least one list is empty.
void VessarSDKInitialiser::ReadAdUnits(std::string_view settingsText) {
    std::optional<engine::Json> settings = engine::ParseJson(settingsText);
    if (!settings || !settings->is_object() || !settings->contains("ad_units"))
        return;
    const engine::Json& units = (*settings)["ad_units"];
    auto fill = [&](std::vector<std::string>& list, const char* key) {
        // A list that already has entries wins over the settings; a missing key leaves the list
        // empty.
        if (list.empty() && units.is_object() && units.contains(key))
            list = engine::FromJson<std::vector<std::string>>(units[key]);
    };
    fill(rewardedAdUnits, "rewarded");
    fill(bannerAdUnits, "banner");
    fill(interstitialAdUnits, "interstitial");
}

void VessarSDKInitialiser::Awake() {
    if (rewardedAdUnits.empty() || bannerAdUnits.empty() || interstitialAdUnits.empty())
        if (auto text = engine::TextResources::Load("services"))
            ReadAdUnits(*text);
    // Runs even when the settings could not be loaded, so lists may still be empty here.
    engine::AdManager::Instance().Initialize(rewardedAdUnits, bannerAdUnits, interstitialAdUnits);
    AdsAPI::Init();
}
