// The screen: the size of what is drawn, and the one coordinate convention every screen point uses.
//
// Screen points are pixels of the render target, with the origin at the BOTTOM-LEFT corner and y pointing
// up: (0, 0) is the bottom-left pixel corner, (Width(), Height()) the top-right. The pointer (Input), the
// camera's screen conversions (Camera), raycasts through screen points and the overlay draw list (DrawList)
// all use it. A window's size is its drawable size in pixels (which a high-density display may make larger
// than the window's size in points); the offscreen target of a headless run is 1080 × 1920.
//
// Interfaces are laid out on a 1080 × 1920 portrait reference canvas and scaled to the screen: multiply
// reference units by ReferenceScale() to get screen pixels.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // In pixels; 1080 × 1920 until a display opens (and for tests that never open one).
    static int Width();
    static int Height();
    // Width / height.
    static float Aspect();
    // Screen pixels per reference-canvas unit: the canvas fits inside the screen, whole and centred
    // (min of width / 1080 and height / 1920).
    static float ReferenceScale();

    // For the display backend (window opened or resized) and for tests. Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
};

} // namespace engine
