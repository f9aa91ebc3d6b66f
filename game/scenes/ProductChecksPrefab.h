// The stations of the product checks: the barcode scanner on its stand, with its hand scanner and five
// progress lights; the rush hour's price label; the scale station with its basket of produce, the scale
// and the bag.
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

struct ScaleLayout {
    // The basket's and the scale's places on the counter (the basket slides in along z to the counter).
    static constexpr float BasketX = -0.3f;
    static constexpr float ScaleX = 0.3f;
    static constexpr float StationZ = -1.65f;
    // Pieces lie in a 3 × 3 grid this far apart, in the basket and on the scale's plate.
    static constexpr float PlaceSpacing = 0.09f;
};

// Builds the stations into `objects` (after the floor, before the level flow).
void BuildProductChecks(LevelSceneObjects& objects);
