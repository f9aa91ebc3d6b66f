// Buying career ranks on the main menu.
#include "game/progression/CareerUpgradeProcessor.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

// Keeps the saved career rank, sells the next one and drives the button and the popup.
// RefreshUpgradeButton reads rank, price and balance, draws the button and hooks up its tap;
// HandleTapped checks them again, buys, and redraws everything that depends on them. A negative
// price means there is no next rank to sell. The rank lives in the key-value store and is read
// anew each time, so no copy here can go stale.
int CareerUpgradeProcessor::Rank() {
    return std::max(0, engine::KeyValueStore::Instance().GetInt(RankKey, 0));
}

void CareerUpgradeProcessor::Rank(int rank) {
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt(RankKey, std::max(0, rank));
    store.Save();
}

LocalisationKey CareerUpgradeProcessor::TitleKey(int rank) {
    static constexpr LocalisationKey kTitles[] = {
        LocalisationKey::CAREER_UPGRATE_RANK_0, LocalisationKey::CAREER_UPGRATE_RANK_1,
        LocalisationKey::CAREER_UPGRATE_RANK_2, LocalisationKey::CAREER_UPGRATE_RANK_3};
    // Integer division groups the ranks by five: rank 4 gives title 0, rank 7 title 1, and rank 23
    // would give 4, which the clamp brings back to 3.
    const int index = std::clamp(rank / RanksPerTitle, 0, static_cast<int>(std::size(kTitles)) - 1);
    return kTitles[index];
}

bool CareerUpgradeProcessor::IsUpgradeAvailable() {
    return RemoteConfigAPI::IsCareerActive() && RemoteConfigAPI::GetCareerUpgradeCost(Rank() + 1) >= 0;
}

void CareerUpgradeProcessor::OnEnable() {
    RefreshUpgradeButton();
}

void CareerUpgradeProcessor::OnDisable() {
    if (UpgradeButtonView && _tapListener)
        UpgradeButtonView->OnTapped.RemoveListener(_tapListener);
    _tapListener = 0;
}

void CareerUpgradeProcessor::SetButtonShown(bool shown) {
    if (!UpgradeButtonView)
        return;
    auto* fade = UpgradeButtonView->GetComponent<FadeInOutBehaviour>();
    // Without a fade behaviour the whole object is switched on or off at once.
    if (!fade) {
        UpgradeButtonView->GetSceneObject().SetActive(shown);
        return;
    }
    // Asks for a fade only when the state changes, so repeated refreshes do not start it again.
    if (shown && !fade->IsShown())
        fade->Show();
    else if (!shown && fade->IsShown())
        fade->Hide();
}

void CareerUpgradeProcessor::RefreshUpgradeButton() {
    if (!RemoteConfigAPI::IsCareerActive()) {
        _cost = -1;
        SetButtonShown(false);
        return;
    }
    const int rank = Rank();
    _cost = RemoteConfigAPI::GetCareerUpgradeCost(rank + 1);
    if (_cost < 0) {
        SetButtonShown(false);
        return;
    }
    if (!UpgradeButtonView)
        return;
    // Every refresh adds a listener, so the previous one goes first; otherwise one tap would buy
    // several ranks after several refreshes.
    if (_tapListener)
        UpgradeButtonView->OnTapped.RemoveListener(_tapListener);
    _tapListener = UpgradeButtonView->OnTapped.AddListener(*this, [this] { HandleTapped(); });
    UpgradeButtonView->SetIsEnabled(engine::Decimal(_cost) <= ApplicationManager::CurrentMoney());
    UpgradeButtonView->Render(rank, _cost);
    SetButtonShown(true);
}

void CareerUpgradeProcessor::HandleTapped() {
    const int rank = Rank();
    // Read afresh from the config instead of taken from _cost, which holds only the price last
    // drawn.
    const int cost = RemoteConfigAPI::GetCareerUpgradeCost(rank + 1);
    if (cost < 0 || engine::Decimal(cost) > ApplicationManager::CurrentMoney()) {
        RefreshUpgradeButton();
        return;
    }
    const int newRank = rank + 1;
    // Rank and balance both change before anything is redrawn: the money label then shows the
    // reduced balance, and the button compares it with the price of the rank after newRank.
    Rank(newRank);
    DeductMoney(cost);
    RefreshTotalMoneyView();
    RenderUpgradePopup(newRank);
    RefreshUpgradeButton();
    Tracker::TrackUpgradeCareer(newRank);
    FadeMainPanel(0);
}

void CareerUpgradeProcessor::DeductMoney(int cost) {
    if (ApplicationManager* manager = ApplicationManager::instance.Get())
        manager->DecreaseTotalRevenue(engine::Decimal(cost));
}

void CareerUpgradeProcessor::RefreshTotalMoneyView() {
    // The HUD's balance keeps its money icon.
    if (CurrentMoneyLabel)
        CurrentMoneyLabel->text = FormatText("<sprite=0> {0:0.00}", {ApplicationManager::CurrentMoney()});
}

std::vector<std::string> CareerUpgradeProcessor::GenerateBonusTexts(int bottomRank) {
    std::vector<std::string> texts;
    // One text fewer than the group has ranks, because the popup's top row shows the next title
    // instead of a bonus.
    for (int i = 0; i < RanksPerTitle - 1; ++i)
        texts.push_back(Localiser::Get(LocalisationKey::CAREER_UPGRADE_POPUP_BONUS,
                                       RemoteConfigAPI::GetCareerUpgradeBonuses(bottomRank + i)));
    return texts;
}

void CareerUpgradeProcessor::RenderUpgradePopup(int rank) {
    if (!CareerUpgradePopupView || rank < 1)
        return;
    // Ranks count from 1, hence the shift. Rank 7 gives position 1 and bottom 6, and the title
    // comes from rank 10, index 2. Rank 5 gives position 4 and bottom 1, so the top row is lit.
    const int position = (rank - 1) % RanksPerTitle;
    const int bottom = rank - position;
    const std::string nextTitle = Localiser::Get(TitleKey(bottom + RanksPerTitle - 1));
    CareerUpgradePopupView->Render(bottom, GenerateBonusTexts(bottom), nextTitle, position, [this] {
        FadeMainPanel(1);
        if (CareerUpgradePopupView)
            CareerUpgradePopupView->Hide();
    });
}

void CareerUpgradeProcessor::FadeMainPanel(float alpha) {
    if (!MainPanel)
        return;
    // Stops a fade still running, so that two tweens do not pull the alpha in opposite directions.
    engine::tween::Kill(*MainPanel);
    engine::tween::Fade(*MainPanel, alpha, MainPanelFadeDuration);
}
