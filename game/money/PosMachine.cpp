// The terminal's keying: the price's digits in cents, then confirm.
#include "game/money/PosMachine.h"

#include "game/money/TutorialCanvas.h"
#include "game/services/AudioController.h"
#include "game/services/Localiser.h"
#include "game/ui/HapticFeedback.h"
#include "platform/engine/Transform.h"

#include <fmt/format.h>

namespace {
// Runs the card terminal: the player keys the price digit by digit, then confirms. SetProductPrice
// turns the price into a list of expected digits, and OnPress compares each key with the one
// expected next, advancing the display, the expectation and the tutorial hint together. A wrong
// key only marks a mistake, which is reported when the payment completes. The price has to be set
// before keying starts, since it resets the digits and the total.
const engine::Color kScreenGreen = engine::Color::FromHex("#3DDC84");

std::string Dollars(const engine::Decimal& amount) {
    return fmt::format("${}", amount.ToString("0.00"));
}
} // namespace

void PosMachine::OnEnable() {
    // Runs the set-up once; a second pass would add the button listeners again and count each
    // press twice.
    if (_shown)
        return;
    _shown = true;
    if (prefix)
        prefix->text = Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_TOTAL);
    if (crossMarkText)
        crossMarkText->GetSceneObject().SetActive(false);
    engine::tween::MoveZ(GetTransform(), CounterZ, SlideInDuration);
    for (const auto& button : buttons)
        if (button)
            button->onPress.AddListener(*this,
                                        [this](PosMachineButton& key, int value) { OnPress(key, value); });
}

PosMachineButton* PosMachine::Button(int value) const {
    // Buttons are found by position: digit n at index n, confirm last. With an empty list size() -
    // 1 wraps around, which the check below catches before indexing.
    const std::size_t index =
        value == PosMachineButton::ConfirmValue ? buttons.size() - 1 : static_cast<std::size_t>(value);
    return !buttons.empty() && index < buttons.size() ? buttons[index].Get() : nullptr;
}

// The price in whole cents, written out: 12.35 is 1, 2, 3, 5; 0.05 is 5; 5 is 5, 0, 0.
void PosMachine::SetProductPrice(const engine::Decimal& price) {
    const std::string cents = (price * engine::Decimal(100)).ToString("0");
    _requiredDigits.clear();
    for (char c : cents)
        if (c >= '0' && c <= '9')
            _requiredDigits.push_back(c - '0');
    _digitIndex = 0;
    // Without any digits only confirm is expected.
    _requiredInput = _requiredDigits.empty() ? PosMachineButton::ConfirmValue : _requiredDigits.front();
    _totalValue = engine::Decimal::Zero();
    if (moneyText)
        moneyText->text = Dollars(_totalValue);
}

void PosMachine::OnPress(PosMachineButton& button, int value) {
    if (_isCompleted)
        return;
    AudioController* audio = AudioController::instance.Get();
    // Digit index and total stay untouched on a wrong key, so the same key is still expected
    // afterwards.
    if (value != _requiredInput) {
        if (audio)
            audio->PlayError();
        _hadMistake = true;
        ++_wrongKeys;
        ShowCrossmark(button.GetTransform().Position() + engine::Vector3{0, 0.01f, 0.01f});
        HapticFeedback::Play(HapticPattern::Failure);
        return;
    }
    if (audio)
        audio->PlayPosMachineButtonPressed();
    button.Glow();
    if (value == PosMachineButton::ConfirmValue) {
        // Set before the callback, so a press arriving during or after it is ignored.
        _isCompleted = true;
        if (_isTutorialActive && _tutorialCanvas)
            _tutorialCanvas->Hide();
        onPaymentComplete(_hadMistake);
        return;
    }
    // Digits enter from the right as cents: 1, 2, 3, 5 shows 0.01, 0.12, 1.23, 12.35.
    _totalValue = _totalValue * engine::Decimal(10) + engine::Decimal(value) * engine::Decimal::Parse("0.01");
    if (moneyText)
        moneyText->text = Dollars(_totalValue);
    ++_digitIndex;
    if (_digitIndex < _requiredDigits.size()) {
        _requiredInput = _requiredDigits[_digitIndex];
        HapticFeedback::Play(HapticStrength::Medium);
    } else {
        // All digits are in; the amount counts only once confirm is pressed.
        _requiredInput = PosMachineButton::ConfirmValue;
        HapticFeedback::Play(HapticStrength::Heavy);
    }
    PointHintAt(_requiredInput);
}

void PosMachine::ShowTutorial(TutorialCanvas& canvas) {
    _tutorialCanvas = canvas;
    _isTutorialActive = true;
    // Points at the key expected now, so the tutorial can also start partway through the digits.
    PointHintAt(_requiredInput);
}

void PosMachine::PointHintAt(int value) {
    if (!_isTutorialActive || !_tutorialCanvas)
        return;
    if (PosMachineButton* key = Button(value))
        _tutorialCanvas->ShowPressButton(key->GetTransform().Position() - engine::Vector3{0, 0, HintInFront});
}

void PosMachine::AnimateGreen() {
    if (moneyBackground)
        moneyBackground->material.color = kScreenGreen;
}

void PosMachine::GoBack() {
    // The object is switched off only on arrival, so the slide back stays visible.
    engine::tween::MoveZ(GetTransform(), RestZ, GoBackDuration).OnComplete([this] {
        GetSceneObject().SetActive(false);
    });
}

void PosMachine::ShowCrossmark(engine::Vector3 position) {
    engine::TextMesh* mark = crossMarkText.Get();
    if (!mark)
        return;
    // The previous sequence would otherwise go on fading this mark and hide it early.
    crossmarkSeq.Kill();
    mark->GetTransform().SetPosition(position);
    mark->GetSceneObject().SetActive(true);
    mark->color.a = 0;
    // The callbacks run later, so they look the mark up through a reference each time and do
    // nothing if it is gone.
    engine::Ref<engine::TextMesh> ref = mark;
    auto alpha = [ref](float a) {
        if (engine::TextMesh* m = ref.Get())
            m->color.a = a;
    };
    crossmarkSeq = engine::tween::CreateSequence(*mark);
    crossmarkSeq.Append(engine::tween::Float(*mark, 0, 1, 0.01f, alpha))
        .AppendInterval(0.5f)
        .Append(engine::tween::Float(*mark, 1, 0, 1.0f, alpha))
        .AppendCallback([ref] {
            if (engine::TextMesh* m = ref.Get())
                m->GetSceneObject().SetActive(false);
        });
}
