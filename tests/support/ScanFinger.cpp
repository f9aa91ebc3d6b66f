// The scanner finger's presses, moves and holds.
#include "tests/support/ScanFinger.h"

#include "game/level/GameController.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/MapController.h"
#include "game/store/ScannerGun.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "tests/support/LevelSceneHarness.h"

using engine::Vector2;

namespace testing_support {

// Injects finger events and steps the scene a frame after each one. GrabAndMoveToTag comes first,
// since it sets the position that MoveBy and Release continue from. The listener notes when each
// scan starts, for HoldFor to count from, and it captures this, so the finger must outlive any
// scan that follows.
ScanFinger::ScanFinger(LevelSceneHarness& game) : _game(game) {
    Gun().onStartScan.AddListener([this] { _scanStartedAt = engine::Time::GameTime(); });
}

ScannerGun& ScanFinger::Gun() const {
    return *_game.Controller().barcodeScanner->scannerGun;
}

Vector2 ScanFinger::GunPoint() const {
    const engine::Transform& gun = Gun().GetTransform();
    return _game.ScreenOf(gun.TransformPoint({0, -0.04f, -0.04f}));
}

Vector2 ScanFinger::TagPoint() const {
    return _game.ScreenOf(_game.Map().GetProductPricePos());
}

void ScanFinger::GrabAndMoveToTag(int steps) {
    const Vector2 from = GunPoint(), to = TagPoint();
    engine::Input::InjectPress(from);
    _game.StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 12 steps the first move covers a twelfth of the way and the last lands exactly on
        // the tag.
        engine::Input::InjectMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        _game.StepFrames(1);
    }
    _at = to;
}

void ScanFinger::MoveBy(Vector2 offset, int steps) {
    const Vector2 from = _at;
    _at = from + offset;
    for (int i = 1; i <= steps; ++i) {
        engine::Input::InjectMove(Vector2::Lerp(from, _at, static_cast<float>(i) / steps));
        _game.StepFrames(1);
    }
}

void ScanFinger::Release() {
    engine::Input::InjectRelease(_at);
    _game.StepFrames(1);
}

bool ScanFinger::WaitForScanStart(float seconds) {
    // A completed scan counts too, so one that has already finished does not wait for the timeout.
    return _game.StepUntil([this] { return Gun().IsScanning() || Gun().IsScanCompleted(); }, seconds);
}

void ScanFinger::HoldFor(float seconds) {
    // Counted from the scan's start, not from this call: with a start at 10.0, HoldFor(2) called
    // at 10.5 waits until 12.0.
    _game.StepUntil([&] { return engine::Time::GameTime() >= _scanStartedAt + seconds; }, seconds + 1);
}

} // namespace testing_support
