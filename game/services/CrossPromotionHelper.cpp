// CrossPromotionHelper: the cross-promotion widget follows the main menu.
#include "game/services/CrossPromotionHelper.h"

#include "game/services/AdsAPI.h"
#include "platform/services/AdManager.h"

namespace {
// Keeps the widget's visibility in step with the game state, the side elements and the settings
// panel. Each handler records its change, then calls TryShow, which tests all conditions together,
// or Hide. `_listening` is set only where the widget is supported and gates both calls.
constexpr float kShowDelayAfterAdsStart = 1.0f;
}

void CrossPromotionHelper::Awake() {
    if (!engine::AdManager::Instance().SupportsCrossPromotion()) {
        AdsAPI::ShowCrossPromo(false);
        if (crossPromotionCanvas)
            crossPromotionCanvas->SetActive(false);
        return;
    }
    _listening = true;
    AdsAPI::OnInitialized.AddListener(*this, [this] {
        // Outside the lobby nothing is lost: the next change to Lobby calls TryShow, and ads are
        // initialised by then.
        if (_gameState != GameState::Lobby)
            return;
        if (timeAPI) {
            // The wait belongs to the TimeAPI; the handle tells whether this helper still exists by then.
            timeAPI->NotifyIn(kShowDelayAfterAdsStart, [self = engine::Ref<CrossPromotionHelper>(this)] {
                if (self)
                    self->TryShow();
            });
        } else {
            StartRoutine(ShowAfter(kShowDelayAfterAdsStart));
        }
    });
}

engine::Routine CrossPromotionHelper::ShowAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Conditions are tested again after the wait, as the player may have left the lobby or opened
    // the settings.
    TryShow();
}

void CrossPromotionHelper::OnDestroy() {
    if (_listening)
        Hide();
}

void CrossPromotionHelper::OnGameStateChanged(GameState state) {
    // Recorded even when not listening; TryShow relies on the latest state.
    _gameState = state;
    if (!_listening)
        return;
    if (state == GameState::Lobby)
        TryShow();
    else
        Hide();
}

void CrossPromotionHelper::OnSideElementsShown() {
    forceNotOpen = false;
    TryShow();
}

void CrossPromotionHelper::OnSideElementsHidden() {
    forceNotOpen = true;
    Hide();
}

void CrossPromotionHelper::OnSettingsOpened() {
    forceNotOpen = true;
    Hide();
}

void CrossPromotionHelper::OnSettingsClosed() {
    forceNotOpen = false;
    TryShow();
}

void CrossPromotionHelper::TryShow() {
    if (_listening && !forceNotOpen && _gameState == GameState::Lobby && AdsAPI::IsInitialized())
        AdsAPI::ShowCrossPromo(true);
}

void CrossPromotionHelper::Hide() {
    if (_listening)
        AdsAPI::ShowCrossPromo(false);
}
