// CrossPromotionHelper: shows the ad manager's cross-promotion widget on the main menu and hides it
// everywhere else.
//
// Where the ad manager cannot show the widget, the helper hides it and its canvas when created and does
// nothing more. Otherwise it shows the widget when nothing forbids it: the game is in Lobby, ads are
// initialised and `forceNotOpen` is clear. The scene connects the other components' events to the On…
// operations below: the level controller's state changes, the main menu's side elements being shown and
// hidden, and the settings panel opening and closing.
#pragma once

#include "game/level/GameState.h"
#include "game/services/TimeAPI.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class CrossPromotionHelper : public engine::Component {
public:
    engine::Ref<engine::SceneObject> crossPromotionCanvas;
    // Runs the one-second wait after ads start; without one the helper waits by itself.
    engine::Ref<TimeAPI> timeAPI;
    bool forceNotOpen = false;

    void OnGameStateChanged(GameState state);
    void OnSideElementsShown();
    void OnSideElementsHidden();
    void OnSettingsOpened();
    void OnSettingsClosed();

    // Shows the widget when nothing forbids it.
    void TryShow();
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfter(float seconds);

    GameState _gameState = GameState::Loading;
    bool _listening = false;
};
