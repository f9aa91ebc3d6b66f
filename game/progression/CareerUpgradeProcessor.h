// CareerUpgradeProcessor: career ranks bought with cash on the main menu. Each rank raises the income of
// every ordinary sale by its bonus; every fifth rank is a promotion to a new career title. After a purchase
// a popup shows the group of five ranks the new one belongs to, the ranks reached lit.
//
// The rank is saved under "CareerRank" (0: none bought) and never lost; the whole feature is switched on by
// "is_career_active", but the bonus of the saved rank keeps applying to sales while it is off. The prices
// and bonuses come from "career_upgrade_costs" and "career_upgrade_bonuses"; the highest rank is the length
// of the price list.
//
// It lives on the main menu in Lobby. Its tap handler is added when it is enabled and removed when it is
// disabled, with the processor as owner.
#pragma once

#include "game/progression/CareerUpgradeButtonView.h"
#include "game/progression/CareerUpgradePopupView.h"
#include "game/services/LocalisationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

class CareerUpgradeProcessor : public engine::Component {
public:
    static constexpr const char* RankKey = "CareerRank";
    static constexpr int RanksPerTitle = 5;
    static constexpr float MainPanelFadeDuration = 0.25f;

    // Scene-wired: the button, the popup, the HUD's balance label, and the main menu's fade group.
    engine::Ref<CareerUpgradeButtonView> UpgradeButtonView;
    engine::Ref<::CareerUpgradePopupView> CareerUpgradePopupView;
    engine::Ref<engine::Label> CurrentMoneyLabel;
    engine::Ref<engine::CanvasGroup> MainPanel;

    // The saved rank; a stored value below 0 reads 0.
    static int Rank();
    static void Rank(int rank);
    // The title of a rank: a new one every five ranks; ranks past the last title keep the last.
    static LocalisationKey TitleKey(int rank);
    // The feature is on and a next rank exists (the button belongs on the main menu).
    static bool IsUpgradeAvailable();

    // Hidden when the feature is off or every rank is owned; else drawn with the next rank's price,
    // enabled while the balance covers it.
    void RefreshUpgradeButton();
    // The button was tapped: buys the next rank when the balance still covers it (a store upgrade bought
    // meanwhile may have spent it), else only redraws the button.
    void HandleTapped();
    // The popup for rank `rank` (just bought).
    void RenderUpgradePopup(int rank);
    void RefreshTotalMoneyView();
    void DeductMoney(int cost);
    // "+N% income" for the four ranks from `bottomRank`.
    static std::vector<std::string> GenerateBonusTexts(int bottomRank);

    // The price of the next rank as last drawn; -1 when there is none.
    int Cost() const { return _cost; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetButtonShown(bool shown);
    void FadeMainPanel(float alpha);

    int _cost = -1;
    engine::ListenerId _tapListener = 0;
};
