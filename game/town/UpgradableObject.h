// UpgradableObject: one aspect of the plot (building, income, landscape) and its upgrade button.
//
// Upgrade: nothing at the highest level; with enough gems the cost is removed and the aspect levels up
// (source gems); otherwise, with a rewarded video available, the video plays and, watched to the end, the
// aspect levels up for free (source rewarded_video) unless it reached its highest level meanwhile; a video
// that fails only redraws. A tap while a video plays is ignored.
// Level up: the saved level + 1, "town_upgrade", the income recomputed, then the aspect redrawn.
// Redraw: the panel, then OnInvisibleUpgrade for the income aspect or OnVisibleUpgrade for the others.
// The panel (OnUpgradeRender with the type, the cost text and the level) is drawn 0.01 s after the start and
// again whenever the gem balance changes. The cost text: "MAX" at the highest level; below the cost
// "<sprite=0> FREE" after OnAdSpriteNeeded; else "     <sprite=0>  " and the cost after OnGemSpriteNeeded.
#pragma once

#include "game/town/TownUpgradeSource.h"
#include "game/town/TownUpgradeType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <string>

class ConfigAPI;
class GemWallet;
class IncomeManager;

class UpgradableObject : public engine::Component {
public:
    static constexpr float FirstDrawDelay = 0.01f;
    static constexpr const char* MaxText = "MAX";
    static constexpr const char* FreeText = "<sprite=0> FREE";
    static constexpr const char* CostPrefix = "     <sprite=0>  ";

    TownUpgradeType townUpgradeType = TownUpgradeType::Building;
    engine::Ref<ConfigAPI> configAPI;
    engine::Ref<GemWallet> gemWallet;
    engine::Ref<IncomeManager> incomeManager;

    engine::Event<> OnVisibleUpgrade;
    engine::Event<> OnInvisibleUpgrade;
    engine::Event<> OnAdSpriteNeeded;
    engine::Event<> OnGemSpriteNeeded;
    // Raised with the level reached, after it was saved and before the redraw (the fanfare).
    engine::Event<int> OnLevelReached;
    // The type, the cost text and the current level as a decimal number.
    engine::Event<TownUpgradeType, const std::string&, const std::string&> OnUpgradeRender;

    void Upgrade();
    void Render();
    void RenderUpgradePanel();
    int GetCurrentLevel() const;
    bool IsMaxLevel() const;
    // The cost text the panel shows now.
    std::string CostText() const;

protected:
    void Start() override;

private:
    void LevelUp(TownUpgradeSource source);

    bool _videoPending = false;
};
