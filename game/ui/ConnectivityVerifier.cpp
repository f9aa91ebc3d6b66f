// The connectivity stand-in: device reachability and a remote switch.
#include "game/ui/ConnectivityVerifier.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/services/DeviceInfo.h"

bool ConnectivityVerifier::IsNetworkVerified() {
    return engine::DeviceInfo::IsNetworkReachable() && RemoteConfigAPI::IsTrue(VerifiedKey, true);
}
