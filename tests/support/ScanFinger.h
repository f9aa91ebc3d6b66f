// A finger on the scanner of a real level scene: grabs the gun, moves onto the product's price tag, holds,
// lets go, each step through the real input path on the stepped clock.
#pragma once

#include "platform/engine/Math.h"

class ScannerGun;

namespace testing_support {

class LevelSceneHarness;

class ScanFinger {
public:
    explicit ScanFinger(LevelSceneHarness& game);

    ScannerGun& Gun() const;
    engine::Vector2 GunPoint() const;
    engine::Vector2 TagPoint() const;

    // Press on the gun and move in frames straight to the tag's screen point, as a person would.
    void GrabAndMoveToTag(int steps = 12);
    // Moves the held finger by a screen offset in a few frames.
    void MoveBy(engine::Vector2 offset, int steps = 4);
    void Release();
    bool WaitForScanStart(float seconds = 1);
    // Until the beam has been on the tag for `seconds` since the scan started.
    void HoldFor(float seconds);

private:
    LevelSceneHarness& _game;
    engine::Vector2 _at{};
    double _scanStartedAt = 0;
};

} // namespace testing_support
