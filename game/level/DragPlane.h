// DragPlane: where the finger points on a level (horizontal) plane — the plane a dragged piece moves in.
//
// Following this point moves a piece exactly as far as the finger on screen, whatever the camera's angle
// and distance, so the piece stays under the finger for the whole drag.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

class DragPlane {
public:
    // World height of the plane.
    float height = 0;

    // The plane's point under the screen point, with y = height; false when the ray through it runs
    // parallel to the plane or away from it (the point is then unchanged).
    bool PointUnder(const engine::Camera& camera, engine::Vector2 screen, engine::Vector3& point) const;
};
