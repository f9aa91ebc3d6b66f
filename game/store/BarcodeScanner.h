// The scanner station: the stand with the hand scanner that slides onto the counter for a barcode level,
// relays its gun's scan to the level controller and is sent away once the scan is done.
//
// The station is inactive until a barcode level needs it. The first time it becomes active it slides in to
// the counter and connects its gun: a started scan plays the warning haptic, a completed one the success
// haptic and the scanner's beep, and each is then raised here for the level controller.
#pragma once

#include "game/store/ScannerGun.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class BarcodeScanner : public engine::Component {
public:
    static constexpr float CounterZ = -1.65f;
    static constexpr float SlideInDuration = 0.5f;
    static constexpr float RestZ = -3.65f;
    static constexpr float GoBackDuration = 1.5f;

    // Set by the level controller (ShowBarcode).
    engine::Event<> onScanStart;
    engine::Event<> onScanComplete;
    engine::Event<> onReleaseBack;

    // Scene-wired.
    engine::Ref<ScannerGun> scannerGun;

    // Back off the counter, then inactive.
    void GoBack();
    // The gun as new, for the next product.
    void ResetScanner();

protected:
    void OnEnable() override;

private:
    bool _hasSlidIn = false;
};
