// The chest key counter of the HUD.
#include "game/progression/KeyView.h"

#include "game/progression/ChestKey.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

// Displays the held chest keys, sliding the counter in and out and pulsing it for a new key. Show
// sets _totalKeyCount, and AnimateNewKey counts on from there to decide which icon to light. Awake
// records the resting scale, which each pulse starts from and returns to.
void KeyView::Awake() {
    _rect = GetSceneObject().GetComponent<engine::UiRect>();
    _baseScale = GetTransform().LocalScale().x;
}

engine::UiRect* KeyView::Rect() {
    // Looked up on demand, so Show and Hide also work before Awake has run.
    if (!_rect)
        _rect = GetSceneObject().GetComponent<engine::UiRect>();
    return _rect.Get();
}

void KeyView::Show(int collectedKeyCount, bool withAnim) {
    GetSceneObject().SetActive(true);
    // A Hide still sliding out would deactivate the object when it finished, even after this Show.
    _slide.Kill();
    if (engine::UiRect* rect = Rect()) {
        if (withAnim)
            _slide =
                engine::tween::AnchorPositionX(*rect, ShownX, SlideSeconds).SetEase(engine::Ease::OutQuad);
        else
            rect->SetAnchoredPositionX(ShownX);
    }
    _totalKeyCount = collectedKeyCount;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i])
            continue;
        // Icon i stands for key i + 1: a count of 2 lights icons 0 and 1 and greys icon 2.
        if (static_cast<int>(i) + 1 > collectedKeyCount)
            keys[i]->Disable();
        else
            keys[i]->Enable();
    }
}

void KeyView::Hide() {
    _slide.Kill();
    engine::UiRect* rect = Rect();
    // A counter that is not visible has nothing to slide, so it is switched off directly.
    if (!rect || !GetSceneObject().ActiveInHierarchy()) {
        GetSceneObject().SetActive(false);
        return;
    }
    _slide = engine::tween::AnchorPositionX(*rect, HiddenX, SlideSeconds)
                 .SetEase(engine::Ease::InQuad)
                 .OnComplete([this] { GetSceneObject().SetActive(false); });
}

void KeyView::AnimateNewKey() {
    ++_totalKeyCount;
    engine::Transform& transform = GetTransform();
    _pulse.Kill();
    // A pulse killed midway leaves the counter enlarged; the next one must start from the resting
    // scale.
    transform.SetLocalScale({_baseScale, _baseScale, _baseScale});
    // Captured by value, so the callback 0.6 s later lights this key even if Show has changed the
    // total meanwhile.
    const int count = _totalKeyCount;
    if (!GetSceneObject().ActiveInHierarchy()) {
        // Off screen: the key is lit at once for the next Show.
        LightKey(count);
        return;
    }
    _pulse = engine::tween::CreateSequence(*this);
    _pulse.AppendInterval(NewKeyDelay)
        .Append(engine::tween::Scale(transform, _baseScale * PulseScale, PulseUpSeconds))
        .AppendCallback([this, count] { LightKey(count); })
        .Append(engine::tween::Scale(transform, _baseScale, PulseDownSeconds));
}

void KeyView::LightKey(int number) {
    if (number < 1 || number > static_cast<int>(keys.size()))
        return;
    if (ChestKey* key = keys[static_cast<size_t>(number - 1)].Get())
        key->Enable();
}
