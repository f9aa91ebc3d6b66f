// Tweens of the interface: fades, colours, anchored positions, sizes and fills, with the same handles,
// eases, loops and kills as every other tween.
//
// Targets, for killing by target: the rectangle tweens (anchored position, size) belong to the element's
// scene object, like the Transform tweens, so tween::Kill(object) stops a slide and a pulse together; the
// fades, colours and fills belong to the component they change (tween::Kill(group), tween::Kill(image)).
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class UiRect;

namespace tween {

TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
// The colour's alpha of an image or label (its colour otherwise unchanged).
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle ColorTo(Graphic& graphic, Color end, float duration);
TweenHandle FillAmount(Image& image, float end, float duration);

TweenHandle AnchorPosition(UiRect& rect, Vector2 end, float duration);
TweenHandle AnchorPositionX(UiRect& rect, float end, float duration);
TweenHandle AnchorPositionY(UiRect& rect, float end, float duration);
TweenHandle SizeDelta(UiRect& rect, Vector2 end, float duration);

} // namespace tween
} // namespace engine
