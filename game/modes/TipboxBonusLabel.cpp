// One slot of the tip-box bonus panel.
#include "game/modes/TipboxBonusLabel.h"

#include "game/services/Localiser.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <string>

// Fills in one slot and switches it between a reached and a not-yet-reached look. SetBonus,
// SetNewStore and SetComingSoon write the same label, so the last one called wins. SetActive and
// SetPassive change only colours, sprite and the flag behind IsActiveSlot, so they can come before
// or after the texts.
void TipboxBonusLabel::SetLevel(int level) {
    if (levelText)
        levelText->text = std::to_string(level);
}

void TipboxBonusLabel::SetBonus(int percentage) {
    if (bonusText)
        bonusText->text = Localiser::Get(LocalisationKey::TIPBOX_BONUS_PERCENTAGE, percentage) + " ";
}

void TipboxBonusLabel::SetNewStore() {
    if (bonusText)
        bonusText->text = Localiser::Get(LocalisationKey::NEW_STORE);
}

void TipboxBonusLabel::SetComingSoon() {
    if (bonusText)
        bonusText->text = Localiser::Get(LocalisationKey::COMING_SOON);
}

void TipboxBonusLabel::SetActive() {
    // Set whether or not the plate and text are wired, so IsActiveSlot does not depend on the
    // scene references.
    _active = true;
    if (indexBg) {
        indexBg->sprite = activeSprite;
        indexBg->color = activeColor;
    }
    if (bonusText)
        bonusText->color = ActiveTextColor;
}

void TipboxBonusLabel::SetPassive() {
    _active = false;
    if (indexBg) {
        indexBg->sprite = passiveSprite;
        indexBg->color = passiveColor;
    }
    if (bonusText)
        bonusText->color = engine::Color::White();
}

void TipboxBonusLabel::Animate() {
    engine::Transform& transform = GetTransform();
    // The sequence below belongs to the same scene object, so this stops a pop still running.
    // Resetting the scale then starts the new pop from 1, not from wherever the old one stopped.
    engine::tween::Kill(GetSceneObject());
    transform.SetLocalScale({1, 1, 1});
    engine::tween::CreateSequence(GetSceneObject())
        .Append(engine::tween::Scale(transform, PopScale, PopUp))
        .Append(engine::tween::Scale(transform, 1.0f, PopDown));
}
