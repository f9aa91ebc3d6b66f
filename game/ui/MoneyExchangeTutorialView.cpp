// The exchange lesson's panel: its two pages, the circled count, and the hand and arrows of page 2.
#include "game/ui/MoneyExchangeTutorialView.h"

#include "game/services/Localiser.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace tween = engine::tween;
using engine::Decimal;
using engine::Vector2;

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A value as the panel writes it: whole units ("20").
std::string Whole(const Decimal& value) {
    return engine::Format("{0:0}", value);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

int MoneyExchangeTutorialView::MaskIndexFor(const Decimal& value) {
    if (value == Decimal(5))
        return 1;
    if (value == Decimal(10))
        return 2;
    if (value == Decimal(20))
        return 3;
    if (value == Decimal(50))
        return 4;
    return 0;
}

void MoneyExchangeTutorialView::ShowTutorial(engine::Ref<engine::UiRect> hand, const Decimal& exchangeValue,
                                             const Decimal& lackingValue, Vector2 from, Vector2 to,
                                             std::function<void()> onStep1Finished) {
    // The localised texts carry the sample amounts 20 (the piece to break) and 5 (the missing one) where the
    // values go.
    if (Step1Body)
        Step1Body->text = ReplaceAll(Localiser::Get(LocalisationKey::TUTORIAL_MONEY_EXCHANGE_BODY_1), "5",
                                     Whole(lackingValue));
    if (Step2Body)
        Step2Body->text =
            FormatText(ReplaceAll(ReplaceAll(Localiser::Get(LocalisationKey::TUTORIAL_MONEY_EXCHANGE_BODY_2),
                                             "20", "{0}"),
                                  "5", "{1}"),
                       {Whole(exchangeValue), Whole(lackingValue)});
    if (Step1Footer)
        Step1Footer->text = Localiser::Get(LocalisationKey::TUTORIAL_MONEY_EXCHANGE_FOOTER_1);

    _onStep1Finished = std::move(onStep1Finished);
    _hand = std::move(hand);
    _from = from;
    _to = to;
    _exchangeValue = exchangeValue;
    _lackingValue = lackingValue;

    // Only the missing value's count is circled: a mask left from an earlier opening for another value
    // would point at a compartment that is not empty.
    const int mask = MaskIndexFor(lackingValue);
    for (std::size_t i = 0; i < MoneyCountMasks.size(); ++i)
        if (MoneyCountMasks[i])
            MoneyCountMasks[i]->GetSceneObject().SetActive(static_cast<int>(i) == mask);

    // Every opening starts on page 1, whose Next gives the touch input back: reopened on page 2, the
    // panel would leave the player with no way to go on.
    _sequence.Kill();
    if (arrowAnimation)
        arrowAnimation->StopAnimation();
    SetShown(arrows, false);
    SetShown(Step1, true);
    SetShown(Step2, false);
    GetSceneObject().SetActive(true);
}

void MoneyExchangeTutorialView::Hide() {
    GetSceneObject().SetActive(false);
}

bool MoneyExchangeTutorialView::IsShown() const {
    return GetSceneObject().ActiveInHierarchy();
}

bool MoneyExchangeTutorialView::IsOnFirstPage() const {
    return IsShown() && Step1 && Step1->ActiveSelf();
}

void MoneyExchangeTutorialView::OnEnable() {
    if (Next && _nextListener == 0)
        _nextListener = Next->onClick.AddListener(*this, [this] { OnNext(); });
}

void MoneyExchangeTutorialView::OnDisable() {
    if (arrowAnimation)
        arrowAnimation->StopAnimation();
    _sequence.Kill();
    if (Next && _nextListener != 0)
        Next->onClick.RemoveListener(_nextListener);
    _nextListener = 0;
}

void MoneyExchangeTutorialView::OnNext() {
    if (!IsOnFirstPage())
        return;
    SetShown(Step1, false);
    SetShown(Step2, true);
    StartHandMovement();
    LayOutArrows();
    SetShown(arrows, true);
    if (arrowAnimation)
        arrowAnimation->StartAnimation();
    // A copy: the action may open the panel again, which replaces it.
    if (std::function<void()> action = _onStep1Finished)
        action();
}

void MoneyExchangeTutorialView::StartHandMovement() {
    engine::UiRect* hand = _hand.Get();
    if (!hand)
        return;
    hand->GetSceneObject().SetActive(true);
    engine::Transform& transform = hand->GetTransform();
    tween::Kill(hand->GetSceneObject());
    transform.SetLocalScale({1, 1, 1});
    hand->SetScreenPosition(_from);
    const engine::Vector3 end{_to.x, _to.y, transform.Position().z};
    _sequence = tween::CreateSequence(hand->GetSceneObject());
    _sequence.Append(tween::Move(transform, end, HandMoveDuration).SetEase(engine::Ease::InSine))
        .Append(tween::Scale(transform, HandPressScale, HandPressDuration))
        .AppendInterval(HandHold)
        .SetLoops(-1, engine::LoopType::Restart);
}

void MoneyExchangeTutorialView::LayOutArrows() {
    if (!arrowAnimation)
        return;
    const std::vector<engine::Ref<engine::Image>>& images = arrowAnimation->arrows;
    const Vector2 way = _to - _from;
    const float degrees = std::atan2(way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
    const Vector2 lift{0, ArrowLift * engine::Canvas::ScaleFactor()};
    const float parts = static_cast<float>(images.size() + 1);
    for (std::size_t i = 0; i < images.size(); ++i) {
        engine::Image* arrow = images[i].Get();
        if (!arrow)
            continue;
        auto* rect = arrow->GetSceneObject().GetComponent<engine::UiRect>();
        if (!rect)
            continue;
        rect->SetScreenPosition(_from + way * (static_cast<float>(i + 1) / parts) + lift);
        arrow->GetTransform().SetLocalEulerAngles({0, 0, degrees});
    }
}
