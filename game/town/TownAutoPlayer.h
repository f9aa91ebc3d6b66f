// TownAutoPlayer: the automated player's visit of the town, by touch like the level's player. Once the
// blackout has lifted it collects the idle income (town-collect: plain, or video when one is available and
// has not failed already), then upgrades (town-upgrade: gems buys the plot and then the cheapest upgrade it
// can pay, again and again; video also takes the upgrades offered for a video; none touches nothing), then
// taps the close cross and prints "town: gems 40 → 5, 3/h, levels 0/1/0, collected 0".
//
// The town's scene puts one in while an automated-player session runs.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class UiRect;
} // namespace engine
class FadeInOutBehaviour;
class IncomeManager;
class ReturnIncomeCalculator;
class UpgradableObject;

class TownAutoPlayer : public engine::Component {
public:
    static constexpr float FirstLook = 2.0f;
    static constexpr float ThinkMin = 0.3f;
    static constexpr float ThinkMax = 0.6f;
    static constexpr float TapHold = 0.08f;
    // Upgrades tried through videos at most (a flaky advert can fail every other time).
    static constexpr int MostVideoUpgrades = 12;

    engine::Ref<ReturnIncomeCalculator> returnIncomeCalculator;
    engine::Ref<IncomeManager> incomeManager;
    engine::Ref<FadeInOutBehaviour> blackout;
    engine::Ref<engine::UiRect> collectButton;
    engine::Ref<engine::UiRect> collectVideoButton;
    engine::Ref<engine::UiRect> buyButton;
    engine::Ref<engine::UiRect> closeButton;
    // Building, Income, Landscape, with their upgrade buttons in the same order.
    std::vector<engine::Ref<UpgradableObject>> upgradables;
    std::vector<engine::Ref<engine::UiRect>> upgradeButtons;
    // Where the visit's line goes (the session's printer when empty).
    std::function<void(std::string_view)> print;

    // "town: gems 40 → 5, 3/h, levels 0/1/0, collected 0"
    std::string VisitLine() const;
    bool HasClosed() const { return _closed; }

protected:
    void Start() override;
    void Update() override;

private:
    void Act();
    bool Collect();
    bool UpgradeSomething();
    void Close();
    void Tap(engine::UiRect& button);

    engine::RandomGenerator _random{0x70E7u};
    double _nextLook = 0;
    bool _waiting = false;
    bool _closed = false;
    bool _videoFailed = false;
    bool _videoAsked = false;
    int _videoUpgrades = 0;
    int _startGems = 0;
};
