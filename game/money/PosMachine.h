// The card terminal of card levels: it slides onto the counter, takes the customer's card and waits for the
// player to key the price in cents, digit by digit, then the confirm key. A wrong key is refused with a red
// cross and remembered as a mistake; the expected key stays the same. After the confirm key every key is
// ignored.
#pragma once

#include "game/money/PosMachineButton.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <vector>

class TutorialCanvas;

class PosMachine : public engine::Component {
public:
    static constexpr float CounterZ = -1.65f;
    static constexpr float SlideInDuration = 0.5f;
    static constexpr float RestZ = -3.65f;
    static constexpr float GoBackDuration = 1.5f;
    // The hint's hand points this far in front of a key (toward the player).
    static constexpr float HintInFront = 0.03f;

    // The confirm key was pressed when due; true when a wrong key came before.
    engine::Event<bool> onPaymentComplete;

    // Scene-wired.
    engine::Ref<engine::TextMesh> prefix;
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::TextMesh> crossMarkText;
    engine::Ref<engine::MeshRenderer> moneyBackground;
    // The digit keys 0–9 at their own indices, the confirm key last.
    std::vector<engine::Ref<PosMachineButton>> buttons;
    engine::Ref<engine::SceneObject> creditCardTarget;

    void SetProductPrice(const engine::Decimal& price);
    void OnPress(PosMachineButton& button, int value);
    engine::SceneObject* GetCreditCardTarget() const { return creditCardTarget.Get(); }
    void ShowTutorial(TutorialCanvas& canvas);
    void AnimateGreen();
    void GoBack();
    void ShowCrossmark(engine::Vector3 position);

    // For the automated player and tests.
    int RequiredInput() const { return _requiredInput; }
    const std::vector<int>& RequiredDigits() const { return _requiredDigits; }
    bool IsCompleted() const { return _isCompleted; }
    bool HadMistake() const { return _hadMistake; }
    int WrongKeyCount() const { return _wrongKeys; }
    PosMachineButton* Button(int value) const;

protected:
    void OnEnable() override;

private:
    void PointHintAt(int value);

    engine::Ref<TutorialCanvas> _tutorialCanvas;
    engine::Decimal _totalValue;
    std::vector<int> _requiredDigits;
    std::size_t _digitIndex = 0;
    int _requiredInput = PosMachineButton::ConfirmValue;
    engine::Sequence crossmarkSeq;
    bool _hadMistake = false;
    int _wrongKeys = 0;
    bool _isCompleted = false;
    bool _isTutorialActive = false;
    bool _shown = false;
};
