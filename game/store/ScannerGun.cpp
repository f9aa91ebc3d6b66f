// The scanner gun's scan: lights filling while its beam stays on a price tag in a held gun.
#include "game/store/ScannerGun.h"

#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

#include <cmath>

void ScannerGun::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider>();
    const int lights = static_cast<int>(progressLeds.size());
    _perLedWaitDuration = totalScanDuration / static_cast<float>(lights > 0 ? lights : 1);
    ResetScanner();
}

void ScannerGun::StartMoving() {
    // Grabbed again while still on its way back: it rests where it rested before. The place is kept on the
    // stand, not in the world: the stand may still be sliding in (or out), and a place taken in the world
    // then would leave the gun off its stand for good, wherever it was when the finger took it.
    const bool returning = engine::tween::IsTweening(GetSceneObject());
    engine::tween::Kill(GetSceneObject());
    if (!returning || !_hasInitialPosition) {
        _initialPosition = GetTransform().LocalPosition();
        _hasInitialPosition = true;
    }
    _held = true;
    if (heldLook)
        heldLook->SetActive(true);
}

void ScannerGun::MoveBy(engine::Vector3 offset) {
    GetTransform().SetPosition(GetTransform().Position() + offset);
}

void ScannerGun::PlaceBack() {
    _held = false;
    if (heldLook)
        heldLook->SetActive(false);
    engine::tween::Kill(GetSceneObject());
    if (_hasInitialPosition)
        engine::tween::MoveLocal(GetTransform(), _initialPosition, PlaceBackDuration);
    if (!_isScanCompleted) {
        // Let go early: nothing happened, and the next grab starts a new scan.
        ResetScan();
        return;
    }
    if (_boxCollider)
        _boxCollider->SetEnabled(false);
    onReleasedBack();
}

void ScannerGun::ResetScanner() {
    _isScanCompleted = false;
    ResetScan();
}

void ScannerGun::ResetScan() {
    _scanning = false;
    _scanStartedAt = 0;
    _ledIndex = 0;
    ShowLights(0, ledOnMaterial);
    if (_boxCollider)
        _boxCollider->SetEnabled(true);
}

void ScannerGun::OnTriggerStay(engine::BoxCollider& other) {
    if (_isScanCompleted || !_held || !other.GetSceneObject().CompareTag(PriceTagTag))
        return;
    Scan();
}

void ScannerGun::OnTriggerExit(engine::BoxCollider& other) {
    if (_isScanCompleted || !other.GetSceneObject().CompareTag(PriceTagTag))
        return;
    ResetScan();
}

// One frame of contact: the lights fill one per period; one period after the last light the scan is done,
// so L lights complete after (L + 1) × totalScanDuration / L of unbroken contact.
void ScannerGun::Scan() {
    const double now = engine::Time::GameTime();
    if (!_scanning) {
        ShowLights(0, ledOnMaterial);
        _scanning = true;
        _scanStartedAt = now;
        onStartScan();
    }
    const int lights = static_cast<int>(progressLeds.size());
    const int count = static_cast<int>(std::floor((now - _scanStartedAt) / _perLedWaitDuration + 1e-6));
    if (count >= _ledIndex && count <= lights) {
        ShowLights(count, ledOnMaterial);
        ++_ledIndex;
    }
    if (count > lights) {
        _isScanCompleted = true;
        _scanning = false;
        ShowLights(lights, ledAllCompletedMaterial);
        onCompleteScan();
    }
}

void ScannerGun::ShowLights(int lit, const engine::Material& on) {
    _litLeds = lit;
    for (std::size_t i = 0; i < progressLeds.size(); ++i)
        if (engine::MeshRenderer* led = progressLeds[i].Get())
            led->material = static_cast<int>(i) < lit ? on : ledOffMaterial;
}
