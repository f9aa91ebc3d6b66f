// SkinClaimedView: the popup that announces a cosmetic won outside the shop — a title, the item's picture
// on a slowly turning shine, "New banknotes unlocked!" (or background, or drawer) and Next. Next calls the
// caller back and fades the popup out.
#pragma once

#include "game/progression/CosmeticSpriteHelper.h"
#include "game/progression/CosmeticType.h"
#include "game/services/LocalisationKey.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Image;
class Label;
} // namespace engine

class SkinClaimedView : public FadeInOutBehaviour {
public:
    // The shine turns half a turn in this time, without end.
    static constexpr float ShineHalfTurnSeconds = 4.0f;

    // [SECTION] Scene-wired
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::SceneObject> Shine;
    engine::Ref<engine::Label> UnlockInfo;
    ::CosmeticSpriteHelper CosmeticSpriteHelper;

    // Draws the item `id` of `type` under the title of `titleKey` and fades in; `onCloseTapped` runs on Next.
    void Render(LocalisationKey titleKey, CosmeticType type, int id, std::function<void()> onCloseTapped);
    // Bound to the Next button.
    void HandleNextTapped();

protected:
    void OnHidden() override;

private:
    std::function<void()> _onCloseTapped;
    engine::TweenHandle _shineTween;
};
