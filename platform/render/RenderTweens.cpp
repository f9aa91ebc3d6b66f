// Render tweens as getter/setter tweens on the component they change.
#include "platform/render/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace engine::tween {

namespace {
// Each function hands To a target component, a getter and a setter for one field, an end value and
// a duration. The Fade and ColorTo overloads only pick the colour field and leave the lambdas to
// two shared templates. Those lambdas capture the field by reference, so the colour passed in must
// live inside the target, whose life bounds the tween.
template <class T>
TweenHandle FadeOf(T& target, Color& color, float alpha, float duration) {
    return To(
        target, [&color] { return color.a; }, [&color](float a) { color.a = a; }, alpha, duration);
}
// The setter writes the whole colour, so a Fade running on the same field competes with it for the
// alpha.
template <class T>
TweenHandle ColorOf(T& target, Color& color, Color end, float duration) {
    return To(
        target, [&color] { return color; }, [&color](Color c) { color = c; }, end, duration);
}
} // namespace

TweenHandle FieldOfView(Camera& camera, float end, float duration) {
    return To(
        camera, [&camera] { return camera.fieldOfView; }, [&camera](float v) { camera.fieldOfView = v; }, end,
        duration);
}

TweenHandle Fade(MeshRenderer& renderer, float alpha, float duration) {
    return FadeOf(renderer, renderer.material.color, alpha, duration);
}
TweenHandle Fade(TextMesh& text, float alpha, float duration) {
    return FadeOf(text, text.color, alpha, duration);
}
TweenHandle ColorTo(MeshRenderer& renderer, engine::Color end, float duration) {
    return ColorOf(renderer, renderer.material.color, end, duration);
}
TweenHandle ColorTo(TextMesh& text, engine::Color end, float duration) {
    return ColorOf(text, text.color, end, duration);
}

} // namespace engine::tween
