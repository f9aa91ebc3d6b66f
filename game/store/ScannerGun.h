// The hand scanner of the scanner station: the player drags it (the input handler moves it) and holds its
// beam on a product's price tag until its progress lights have filled up. Leaving the tag before that
// restarts the scan from zero; letting go puts the gun back on its stand, and after a completed scan that
// release is what the station reports.
//
// Its trigger box (the beam) must be on the gun's own object: the physics' trigger step tells it what it
// touches. Contact counts only while a finger holds the gun, so a gun let go just before the lights are
// full cannot finish on its way back.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TriggerListener.h"

#include <string_view>
#include <vector>

class ScannerGun : public engine::Component, public engine::TriggerListener {
public:
    // The tag name of the colliders the gun scans.
    static constexpr std::string_view PriceTagTag = "PriceTag";
    static constexpr float PlaceBackDuration = 0.3f;

    // Raised to the station.
    engine::Event<> onStartScan;
    engine::Event<> onCompleteScan;
    engine::Event<> onReleasedBack;

    // Scene-wired: the progress lights in order, their three looks, the scan's length (1 unless set) and,
    // optionally, what shows while the gun is held (its beam).
    std::vector<engine::Ref<engine::MeshRenderer>> progressLeds;
    engine::Material ledOffMaterial;
    engine::Material ledOnMaterial;
    engine::Material ledAllCompletedMaterial;
    float totalScanDuration = 1;
    engine::Ref<engine::SceneObject> heldLook;

    // A finger took the gun: remembers where it rests on its stand.
    void StartMoving();
    // Moves it by a world offset at once.
    void MoveBy(engine::Vector3 offset);
    // The finger let go: back to the rest in PlaceBackDuration; after a completed scan its beam goes off and
    // onReleasedBack is raised.
    void PlaceBack();
    // A fresh gun: no scan, beam on, lights off (between the items of a rush hour).
    void ResetScanner();

    bool IsScanCompleted() const { return _isScanCompleted; }
    bool IsHeld() const { return _held; }
    bool IsScanning() const { return _scanning; }
    // Lights on in the current scan.
    int LitLeds() const { return _litLeds; }
    // Where it rests, in its stand's frame.
    engine::Vector3 RestPosition() const { return _initialPosition; }

protected:
    void Awake() override;
    void OnTriggerStay(engine::BoxCollider& other) override;
    void OnTriggerExit(engine::BoxCollider& other) override;

private:
    void Scan();
    void ResetScan();
    void ShowLights(int lit, const engine::Material& on);

    engine::Ref<engine::BoxCollider> _boxCollider;
    float _perLedWaitDuration = 0.2f;
    double _scanStartedAt = 0;
    bool _scanning = false;
    int _ledIndex = 0;
    int _litLeds = 0;
    bool _isScanCompleted = false;
    bool _held = false;
    bool _hasInitialPosition = false;
    engine::Vector3 _initialPosition{};
};
