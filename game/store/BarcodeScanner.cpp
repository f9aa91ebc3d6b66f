// The scanner station's slide in and out, and the relay of its gun's scan.
#include "game/store/BarcodeScanner.h"

#include "game/services/AudioController.h"
#include "game/ui/HapticFeedback.h"
#include "platform/engine/Tween.h"

// Slides the station onto the counter at its first activation and passes its gun's events on as
// its own, adding haptics and sound on the way. GoBack slides it off and then deactivates it,
// while ResetScanner only hands the reset to the gun.
void BarcodeScanner::OnEnable() {
    if (_hasSlidIn)
        return;
    // Never cleared, so a later activation neither repeats the slide nor adds the gun's listeners
    // twice.
    _hasSlidIn = true;
    engine::tween::MoveZ(GetTransform(), CounterZ, SlideInDuration);
    ScannerGun* gun = scannerGun.Get();
    if (!gun)
        return;
    gun->onStartScan.AddListener(*this, [this] {
        HapticFeedback::Play(HapticPattern::Warning);
        onScanStart();
    });
    gun->onCompleteScan.AddListener(*this, [this] {
        HapticFeedback::Play(HapticPattern::Success);
        if (AudioController* audio = AudioController::instance.Get())
            audio->PlayBarcodeScannerSuccess();
        onScanComplete();
    });
    gun->onReleasedBack.AddListener(*this, [this] { onReleaseBack(); });
}

void BarcodeScanner::GoBack() {
    engine::tween::MoveZ(GetTransform(), RestZ, GoBackDuration).OnComplete([this] {
        GetSceneObject().SetActive(false);
    });
}

void BarcodeScanner::ResetScanner() {
    if (ScannerGun* gun = scannerGun.Get())
        gun->ResetScanner();
}
