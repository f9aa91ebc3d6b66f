// Interface tweens as getter/setter tweens.
#include "platform/ui/UiTweens.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace engine::tween {

namespace {
// The tween belongs to the object, which may outlive the rectangle: every step checks it is still there.
template <class T, class Get, class Set>
TweenHandle OnRect(UiRect& rect, T end, float duration, Get get, Set set) {
    Ref<UiRect> ref(rect);
    // Once the rectangle is gone the getter yields T{} and the setter drops the value; neither
    // stops the tween.
    return To(rect.GetSceneObject(),
              std::function<T()>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; }),
              std::function<void(T)>([ref, set](T value) {
                  if (UiRect* r = ref.Get())
                      set(*r, value);
              }),
              end, duration);
}
} // namespace

// The lambdas hold a plain reference, so they may run only while the group exists; the group
// itself is passed as the tween's target.
TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    return To(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    return To(
        graphic, [&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; }, alpha,
        duration);
}

// Writes the whole colour, alpha included, so it competes with a Fade running on the same graphic.
TweenHandle ColorTo(Graphic& graphic, Color end, float duration) {
    return To(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, end,
        duration);
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    return To(
        image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, end,
        duration);
}

// Both ends go through layout: the getter takes in moves made through the Transform, and the
// setter places the element at every step.
TweenHandle AnchorPosition(UiRect& rect, Vector2 end, float duration) {
    return OnRect<Vector2>(
        rect, end, duration, [](UiRect& r) { return r.AnchoredPosition(); },
        [](UiRect& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

TweenHandle AnchorPositionX(UiRect& rect, float end, float duration) {
    // The setter reads the current y again at each step, so an X and a Y tween can run side by
    // side without undoing each other.
    return OnRect<float>(
        rect, end, duration, [](UiRect& r) { return r.AnchoredPosition().x; },
        [](UiRect& r, float x) { r.SetAnchoredPositionX(x); });
}

TweenHandle AnchorPositionY(UiRect& rect, float end, float duration) {
    return OnRect<float>(
        rect, end, duration, [](UiRect& r) { return r.AnchoredPosition().y; },
        [](UiRect& r, float y) { r.SetAnchoredPositionY(y); });
}

TweenHandle SizeDelta(UiRect& rect, Vector2 end, float duration) {
    // Tweens sizeDelta, which equals the size only for pinned elements: stretched across a
    // 400-wide parent, an end of -40 gives a width of 360. The field is written without a layout,
    // as the element's own pivot position does not depend on its size; children stretched inside
    // it follow when they are next laid out.
    return OnRect<Vector2>(
        rect, end, duration, [](UiRect& r) { return r.sizeDelta; },
        [](UiRect& r, Vector2 v) { r.sizeDelta = v; });
}

} // namespace engine::tween
