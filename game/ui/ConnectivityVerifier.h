// ConnectivityVerifier: whether the network really works, beyond the device saying it has a connection.
//
// The desktop has no verifier service to ask (one that fetches a known page and checks the answer), so
// this is a setting: the device's reachability, and the "network_verified" remote key (default true),
// which lets a test or a remote switch answer "not verified" while the device reports a connection.
#pragma once

class ConnectivityVerifier {
public:
    static constexpr const char* VerifiedKey = "network_verified";

    // The device reports a connection (DeviceInfo) and the verifier accepts it.
    static bool IsNetworkVerified();
};
