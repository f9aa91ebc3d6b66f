// The exchange lesson's panel, shown once to a new player whose drawer lacks the piece the change needs.
//
// Page 1 says which banknote is missing (its compartment's count circled) and that a larger one can be
// broken; Next turns to page 2, which says which piece to drag onto which compartment while the hand shows
// the move and a green light runs along arrows between the two compartments. Page 2 covers nothing the
// player must touch: the drawer stays playable under it. The panel opens on page 1 every time it opens.
//
// While shown it listens to Next; hiding it stops the arrows, the hand's movement and the listening.
#pragma once

#include "game/ui/MoneyExchangeArrowAnimation.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <functional>
#include <vector>

class MoneyExchangeTutorialView : public engine::Component {
public:
    // [SECTION] Hand movement on page 2
    static constexpr float HandMoveDuration = 1.0f;
    static constexpr float HandPressScale = 1.3f;
    static constexpr float HandPressDuration = 0.2f;
    static constexpr float HandHold = 1.0f;
    // The arrows run this far (canvas units) above the line between the two compartments.
    static constexpr float ArrowLift = 70.0f;

    // [SECTION] Scene-wired
    engine::Ref<engine::SceneObject> Step1;
    engine::Ref<engine::SceneObject> Step2;
    engine::Ref<engine::Label> Step1Body;
    engine::Ref<engine::Label> Step1Footer;
    engine::Ref<engine::Label> Step2Body;
    engine::Ref<engine::Button> Next;
    // One per banknote value: 1, 5, 10, 20, 50.
    std::vector<engine::Ref<engine::UiRect>> MoneyCountMasks;
    engine::Ref<MoneyExchangeArrowAnimation> arrowAnimation;
    engine::Ref<engine::SceneObject> arrows;

    // Opens the panel on page 1 for breaking a piece worth `exchangeValue` into the missing
    // `lackingValue`. `from` and `to` are the screen points of the two compartments; `onStep1Finished`
    // runs when Next is tapped.
    void ShowTutorial(engine::Ref<engine::UiRect> hand, const engine::Decimal& exchangeValue,
                      const engine::Decimal& lackingValue, engine::Vector2 from, engine::Vector2 to,
                      std::function<void()> onStep1Finished);
    void Hide();

    bool IsShown() const;
    bool IsOnFirstPage() const;
    const engine::Decimal& ExchangeValue() const { return _exchangeValue; }
    const engine::Decimal& LackingValue() const { return _lackingValue; }

    // The mask over the count of a banknote value (0 for 1, 1 for 5, 2 for 10, 3 for 20, 4 for 50; 0 for
    // any other value).
    static int MaskIndexFor(const engine::Decimal& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNext();
    void StartHandMovement();
    // Spreads the arrows along the way from `_from` to `_to`, pointing that way.
    void LayOutArrows();

    engine::Ref<engine::UiRect> _hand;
    engine::Vector2 _from{};
    engine::Vector2 _to{};
    engine::Decimal _exchangeValue;
    engine::Decimal _lackingValue;
    engine::Sequence _sequence;
    std::function<void()> _onStep1Finished;
    engine::ListenerId _nextListener = 0;
};
