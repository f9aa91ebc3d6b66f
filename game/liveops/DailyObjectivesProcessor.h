// DailyObjectivesProcessor: the chain of seven daily objectives — one opens per local calendar day, each
// asks for an amount of level income or a number of served customers, and is claimed from the popup for
// cash or a random skin the player does not own yet. After a claim the next objective opens at the next
// local midnight; unfinished progress does not outlive its day; after the seventh claim the chain is over.
//
// Switched by "are_daily_objectives_active" (off: nothing counted, the popup never opens) and configured
// by "daily_objectives" (DailyObjectivesConfig). Counts on the level controller's OnLevelCompleted.
#pragma once

#include "game/liveops/DailyObjectivesConfig.h"
#include "game/liveops/DailyObjectivesStorage.h"
#include "game/liveops/DailyObjectivesViewModel.h"
#include "game/progression/CosmeticType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <optional>

class CosmeticShopHelper;
class DailyObjectivesView;
class GameController;
class UIController;
struct LevelCompletionInfo;

class DailyObjectivesProcessor : public engine::Component {
public:
    // A skin reward whose kind is all owned pays this much instead.
    static constexpr int AllSkinsOwnedCash = 300;
    // After a cash claim the balance label and the rows are redrawn this long after the money starts flying.
    static constexpr float RedrawDelay = 1.0f;

    // Scene-wired.
    engine::Ref<DailyObjectivesView> View;
    DailyObjectivesStorage Storage;
    engine::Ref<UIController> uiController;
    engine::Ref<GameController> gameController;
    // The skins' owner (the level controller's when not wired).
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;

    // The feature is on and an objective remains: the popup can open (the menu hides its side buttons for
    // it only then).
    static bool CanOpen();

    // Wired to the main menu's daily objectives button: draws the rows and fades the popup in.
    void HandleDailyObjectivesButton();
    // Wired to the popup's close button: the menu's side buttons come back and the popup fades out.
    void CloseView();
    // Counts a finished level towards the current objective (income, or one customer).
    void HandleLevelCompleted(const LevelCompletionInfo& info);
    // The current objective's reward: cash, or a random locked skin of its kind (300 when all are owned).
    void HandleClaimTapped();
    // Rebuilds the rows and redraws the popup.
    void Refresh();

    // The seven rows for the saved state and the local time now.
    DailyObjectivesViewModel GenerateEntryViewModels();
    // The current objective's target is reached (never for index 7 or an objective without a target).
    bool IsCurrentTargetMet();
    // The kind of skin the objective pays, if it pays one (the first set flag).
    static std::optional<CosmeticType> SkinReward(const SingleObjectiveConfig& objective);
    // The configuration, read once per component.
    const DailyObjectivesConfig& Config();

protected:
    void Start() override;

private:
    void Pay(int rowIndex, int amount);

    std::optional<DailyObjectivesConfig> _config;
    engine::ListenerId _levelCompleted = 0;
    engine::ListenerId _claimTapped = 0;
};
