// KeyView: the chest key counter at the right edge of the screen during a level: three keys, gold for
// each key held, grey for the rest.
//
// Show slides it in to anchored X = −105 (over 0.5 s, or at once) and colours the keys for the count;
// Hide slides it out to X = 150 over 0.5 s and then deactivates it. AnimateNewKey counts one key more and,
// after 0.5 s, pulses the counter (to 1.25 times its scale in 0.1 s, back in 0.25 s), lighting the new
// key at the pulse's top. A slide replaces a slide still running; the pulse and the slide are separate,
// so a key collected while the counter slides in still lights up. Every tween belongs to the view.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

#include <vector>

class ChestKey;

namespace engine {
class UiRect;
}

class KeyView : public engine::Component {
public:
    static constexpr float ShownX = -105.0f;
    static constexpr float HiddenX = 150.0f;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float NewKeyDelay = 0.5f;
    static constexpr float PulseScale = 1.25f;
    static constexpr float PulseUpSeconds = 0.1f;
    static constexpr float PulseDownSeconds = 0.25f;

    // Scene-wired: the three key icons, first to last.
    std::vector<engine::Ref<ChestKey>> keys;

    void Show(int collectedKeyCount, bool withAnim);
    void Hide();
    void AnimateNewKey();

    // The keys the counter shows as held.
    int TotalKeyCount() const { return _totalKeyCount; }

protected:
    void Awake() override;

private:
    engine::UiRect* Rect();
    // Key number 1–3 gold; other numbers change nothing.
    void LightKey(int number);

    int _totalKeyCount = 0;
    engine::Ref<engine::UiRect> _rect;
    engine::TweenHandle _slide;
    engine::Sequence _pulse;
    float _baseScale = 1;
};
