// One compartment of the cash drawer: a count of pieces of one denomination, its labels and overlays, the
// tidy heap of pieces lying in it, the refusal of pieces of another value, the chest key hidden in it and
// the video refill of an empty compartment.
//
// The input handling decides what the finger does and calls the compartment; the compartment reports back
// through its events, to which the drawer subscribes. The count, not the pieces lying in the compartment,
// is its content: pieces are decoration and proof of what went in.
//
// Every timed sequence (glow, counting, cross mark) belongs to the compartment or to the object it moves,
// so it stops with them. Durations are seconds of game time.
#pragma once

#include "game/money/InsertMoneyReason.h"
#include "game/money/Money.h"
#include "game/money/MoneySpawner.h"
#include "game/money/RegisterChestKey.h"
#include "game/money/RegisterSlotVideoButton.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <limits>
#include <vector>

// Whether taking a piece out redraws the count at once (an exchange into a larger piece redraws it when
// its counting animation runs instead).
enum class CountRedraw { Later, Now };

class CashRegisterSlot : public engine::Component {
public:
    static constexpr float PlaceDuration = 0.25f;
    static constexpr float CountStartDelay = 0.15f;
    static constexpr int CountSteps = 10;
    static constexpr float IncreaseCountDelay = 0.05f;
    static constexpr float CountPunchScale = 1.5f;
    static constexpr float CountPunchUp = 0.1f;
    static constexpr float CountPunchDown = 0.3f;
    static constexpr float GlowHalf = 0.15f;
    static constexpr float CrossmarkFadeIn = 0.01f;
    static constexpr float CrossmarkHold = 0.5f;
    static constexpr float CrossmarkFadeOut = 1.0f;
    static constexpr int RewardedRefillCount = 20;
    // Where a banknote lies in its compartment (local): laid at set-up, and put in by the player.
    static constexpr engine::Vector3 InitialBanknotePosition{0, 0.001f, -0.007f};
    static constexpr engine::Vector3 InsertedBanknotePosition{0, 0.0009f, -0.007f};

    engine::Event<Money&, InsertMoneyReason> onMoneyInsert;
    engine::Event<> onMoneyRelease;
    engine::Event<> madeMistakeWhileInsertion;
    engine::Event<> onCollectKey;
    engine::Event<CashRegisterSlot&, Money&> onExchangeRequest;
    engine::Event<CashRegisterSlot&> onRewardedRequest;

    // Scene-wired: the denomination (one of the ten).
    float value = 0;
    // Set when the compartment awakes: `value` below 1.
    bool IsCoin = false;
    // The level's chest key is hidden here and not collected yet.
    bool HasKey = false;
    // Pieces held; 0 or less is empty.
    int moneyCount = 0;
    // When empty, offer a video refill instead of showing the empty overlay (set by the drawer).
    bool willShowRewarded = false;

    // Scene-wired looks (each optional, so a bare compartment works in headless set-ups).
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::TextMesh> moneyTextRewarded;
    engine::Ref<engine::TextMesh> countText;
    engine::Ref<engine::MeshRenderer> countBg;
    engine::Material bgActiveSprite;
    engine::Material bgPassiveSprite;
    // The count background's scale when the compartment awoke; its punch returns to it.
    engine::Vector3 countBgScale = engine::Vector3::One();
    engine::Ref<engine::TextMesh> crossmark;
    // The compartment's glow layer: its emission flashes green when a piece goes in.
    engine::Ref<engine::MeshRenderer> background;
    engine::Ref<engine::SceneObject> noMoneyLayer;
    engine::Ref<RegisterSlotVideoButton> videoLayer;
    engine::Ref<engine::SceneObject> exchangeHighlighter;
    engine::Ref<RegisterChestKey> chestKey;
    // Where the pieces lie (a child of the compartment at its origin, so a cover can hide them with the
    // overlays); the compartment itself when unwired.
    engine::Ref<engine::SceneObject> contents;
    // Where the pieces' part of the compartment begins (local z), behind the strip that carries the label
    // and the count: a coin in the heap keeps its whole face behind it, however large it is drawn.
    float piecesFrontZ = -std::numeric_limits<float>::infinity();

    // `value` as an exact decimal (0.1f gives exactly 0.1); every comparison with money uses it.
    engine::Decimal GetValue() const;
    void SetMoneySpawner(MoneySpawner& spawner) { _moneySpawner = spawner; }

    // Lays a decorative piece at set-up: a child of the compartment, coins on the heap, banknotes flat in
    // place. The count is not changed.
    void AddInitialMoney(Money& money);
    // The player dropped `money` here. A piece of another value is refused (cross mark, "wrong drop"
    // reported, nothing touched; the caller sends it back) and false returned. Otherwise it is laid into the
    // compartment, counted and announced, and the compartment glows.
    bool InsertMoney(Money& money, InsertMoneyReason reason);
    // Where the next coin goes (world): the first two start a left and a right heap near `money`, every
    // later one lands a little above the coin two places before it; never over the label strip.
    engine::Vector3 FindPositionForCoin(const Money& money) const;
    // Count label and overlays from `moneyCount`.
    void UpdateScreen();
    // A new piece of this compartment's value lying in it, for the finger to take. The count is not
    // changed (the input takes it off when the piece is released). Valid this frame.
    Money& SpawnMoney();
    bool HasMoney() const { return moneyCount > 0; }
    // The player pressed the compartment while giving change: collects the key if it hides one, else
    // asks for a video refill when empty and offering one.
    void ClickOnSlot();
    // A piece taken out of here was released: one fewer.
    void MoneyReleasedForRefund(CountRedraw redraw);
    // A piece from another compartment was dropped here to be exchanged.
    void TriggerExchange(Money& money);
    // Adds `n` (negative takes away) and animates the number 0.05 s later, up to the count as it is then.
    void IncreaseCount(int n);
    // Shows the overlay of `target` and runs the number from `prev` to `target`.
    void AnimateMoneyCount(int prev, int target);
    void RenderMoneyCount(int count);
    void HighlightExchange(bool on);
    // Flashes the cross mark of a wrong drop: 1.5 s in all.
    void ShowCrossmark();
    // Shows the chest key here (level set-up).
    void LocateKey();
    // The refill video was watched: 20 pieces.
    void RewardedSucceed();

    // The pieces lying here, oldest first (decoration and inserted pieces).
    const std::vector<engine::Ref<Money>>& MoneyStack() const { return _moneyStack; }
    bool IsCountAnimating() const;
    bool IsGlowing() const;

protected:
    void Awake() override;

private:
    engine::Routine CountRoutine(int prev, int target);
    engine::Routine GlowRoutine();
    void StopGlow();
    void SetGlow(engine::Color emission, engine::Color color);
    void ShowEmptyOverlay(bool empty);
    void ShowOverlays(bool empty);
    void HideOverlays();
    void PlaceInside(Money& money);
    engine::Transform& PiecesParent() const;
    // `world` moved back (along the compartment's z) until the coin `money` lies clear of the label strip.
    engine::Vector3 BehindLabel(const Money& money, engine::Vector3 world) const;

    std::vector<engine::Ref<Money>> _moneyStack;
    engine::Ref<MoneySpawner> _moneySpawner;
    engine::RoutineHandle _countRoutine;
    engine::RoutineHandle _glowRoutine;
    engine::Color _glowBaseEmission = engine::Color::Black();
};
