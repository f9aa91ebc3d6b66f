// The rate-us prompt's conditions.
#include "game/ui/RateUsWrapper.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/ui/ConnectivityVerifier.h"
#include "platform/base/KeyValueStore.h"

// Tests the stored flag, then the network, then the remote settings, leaving at the first that
// fails; TryShowingRateUsBox repeats the whole test itself before it raises the event.
bool RateUsWrapper::IsRateUsDue(int cumulativeLevel) {
    if (engine::KeyValueStore::Instance().GetInt(RateUsShownKey, 0) == 1)
        return false;
    if (!ConnectivityVerifier::IsNetworkVerified())
        return false;
    // Equality, not a minimum: with a setting of 2, level 3 does not qualify.
    return RemoteConfigAPI::IsRateUsEnabled() && cumulativeLevel == RemoteConfigAPI::RateUsAfterLevel();
}

bool RateUsWrapper::TryShowingRateUsBox(int cumulativeLevel) {
    if (!IsRateUsDue(cumulativeLevel))
        return false;
    onAndroidRateRequest.Invoke();
    engine::KeyValueStore::Instance().SetInt(RateUsShownKey, 1);
    return true;
}
