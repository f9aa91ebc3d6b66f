// The stations of the product checks: the barcode scanner on its stand, with its hand scanner and five
// progress lights, and the rush hour's price label.
#pragma once

struct LevelSceneObjects;

struct ScannerLayout {
    // The gun's rest relative to the station (the station slides in to the counter's z −1.65): in front of
    // the product's lane, low on the counter, where both camera views show it.
    static constexpr float GunRestX = 0.02f;
    static constexpr float GunRestY = 0.25f;
    static constexpr float GunRestZ = 0.42f;
    // The gun points its nose forward and down at the counter by this much.
    static constexpr float GunPitch = 48.0f;
    // The scan beam reaches this far out of the nose; it is this wide and thick.
    static constexpr float BeamLength = 0.55f;
    static constexpr float BeamWidth = 0.14f;
    static constexpr int LightCount = 5;
};

// Builds the stations into `objects` (after the floor, before the level flow).
void BuildProductChecks(LevelSceneObjects& objects);
