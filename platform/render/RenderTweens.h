// Tweens of the renderer's values: the camera's field of view, and the colour and alpha of what is drawn.
// Each tween's target is the component it changes, so it dies with that component.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {

class Camera;
class MeshRenderer;
class TextMesh;

namespace tween {

TweenHandle FieldOfView(Camera& camera, float end, float duration);
// The material's alpha (colour unchanged).
TweenHandle Fade(MeshRenderer& renderer, float alpha, float duration);
TweenHandle Fade(TextMesh& text, float alpha, float duration);
// The material's base colour, alpha included.
TweenHandle ColorTo(MeshRenderer& renderer, engine::Color end, float duration);
TweenHandle ColorTo(TextMesh& text, engine::Color end, float duration);

} // namespace tween
} // namespace engine
