// A drawer compartment: inserts, refusals, the coin heap, counts and their animation, overlays, glow, key.
//
// [SECTION] Set-up and questions
// [SECTION] Pieces going in and out
// [SECTION] Count and overlays
// [SECTION] Glow, cross mark, highlight, key and refill
#include "game/money/CashRegisterSlot.h"

#include "game/level/MoneyLedger.h"
#include "game/services/Tracker.h"
#include "platform/base/Log.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTweens.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>

namespace tween = engine::tween;
using engine::Color;
using engine::Decimal;
using engine::Vector3;

namespace {

// The coin heaps: where the first two coins land next to the drop point, and how the rest pile up.
constexpr float kHeapDrop = -0.01f;
constexpr float kFirstHeapXMin = -0.025f, kFirstHeapXMax = -0.015f, kFirstHeapZMin = -0.036f;
constexpr float kSecondHeapXMin = 0.015f, kSecondHeapXMax = 0.025f, kSecondHeapZMin = -0.02f;
constexpr float kHeapJitter = 0.005f;
constexpr float kHeapStep = 0.01f;

// While glowing, the glow layer shows half-transparent grey under the green emission; at rest it is clear.
constexpr Color kGlowColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kGlowRestColor{0.5f, 0.5f, 0.5f, 0.0f};
constexpr Color kGlowEmission{0, 1, 0, 1};

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

// [SECTION] Set-up and questions

void CashRegisterSlot::Awake() {
    IsCoin = value < 1;
    const Decimal exact = GetValue();
    // Built with fmt rather than string concatenation, which GCC's optimiser misreads as overlapping copies.
    const std::string label =
        IsCoin ? fmt::format("{}c", (exact * 100).ToString("0")) : fmt::format("${}", exact.ToString("0"));
    if (moneyText)
        moneyText->text = label;
    if (moneyTextRewarded)
        moneyTextRewarded->text = label;
    if (countBg)
        countBgScale = countBg->GetTransform().LocalScale();
    // Shown only by their own moments: a wrong drop, a possible exchange, a key placed here.
    if (crossmark)
        crossmark->GetSceneObject().SetActive(false);
    SetActive(exchangeHighlighter, false);
    if (chestKey && !HasKey)
        chestKey->GetSceneObject().SetActive(false);
}

Decimal CashRegisterSlot::GetValue() const {
    // The float's shortest en-US text read back exactly: 0.1f is 0.1, 20.0f is 20.
    return Decimal::TryParse(fmt::format("{}", value)).value_or(Decimal::Zero());
}

bool CashRegisterSlot::IsCountAnimating() const {
    return engine::World::Get().Routines().IsRunning(_countRoutine);
}

bool CashRegisterSlot::IsGlowing() const {
    return engine::World::Get().Routines().IsRunning(_glowRoutine);
}

// [SECTION] Pieces going in and out

engine::Transform& CashRegisterSlot::PiecesParent() const {
    return contents ? contents->GetTransform() : GetTransform();
}

void CashRegisterSlot::AddInitialMoney(Money& money) {
    engine::Transform& transform = money.GetTransform();
    transform.SetParent(&PiecesParent(), false);
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    if (money.value < Decimal::One()) {
        transform.SetPosition(FindPositionForCoin(money));
    } else {
        transform.SetLocalPosition(InitialBanknotePosition);
    }
    _moneyStack.emplace_back(money);
}

bool CashRegisterSlot::InsertMoney(Money& money, InsertMoneyReason reason) {
    if (money.value != GetValue()) {
        ShowCrossmark();
        Tracker::TrackInsertIncorrectSlot();
        madeMistakeWhileInsertion.Invoke();
        return false;
    }
    PlaceInside(money);
    moneyCount = engine::SaturatingAdd(moneyCount, 1);
    _moneyStack.emplace_back(money);
    onMoneyInsert.Invoke(money, reason);
    UpdateScreen();
    StopGlow();
    _glowRoutine = StartRoutine(GlowRoutine());
    return true;
}

void CashRegisterSlot::PlaceInside(Money& money) {
    engine::Transform& transform = money.GetTransform();
    // A drop right after the pick-up must not be undone by the rest of the lift.
    tween::Kill(money.GetSceneObject());
    if (money.value < Decimal::One()) {
        const Vector3 target = FindPositionForCoin(money);
        // The heap belongs to the drawer; the coin keeps its place on the way there.
        transform.SetParent(&PiecesParent(), true);
        tween::Move(transform, target, PlaceDuration).OnComplete([&money] { money.SetRaised(false); });
    } else {
        transform.SetParent(&PiecesParent(), true);
        tween::MoveLocal(transform, InsertedBanknotePosition, PlaceDuration).OnComplete([&money] {
            money.SetRaised(false);
        });
        // Squared up with the compartment, however it lay on the counter.
        tween::RotateQuaternion(transform, GetTransform().Rotation(), PlaceDuration);
    }
}

Vector3 CashRegisterSlot::FindPositionForCoin(const Money& money) const {
    const std::size_t k = _moneyStack.size();
    const Vector3 here = money.GetTransform().Position();
    if (k == 0)
        return BehindLabel(money, here + Vector3{engine::Random::Range(kFirstHeapXMin, kFirstHeapXMax),
                                                 kHeapDrop, engine::Random::Range(kFirstHeapZMin, 0.0f)});
    if (k == 1)
        return BehindLabel(money, here + Vector3{engine::Random::Range(kSecondHeapXMin, kSecondHeapXMax),
                                                 kHeapDrop, engine::Random::Range(kSecondHeapZMin, 0.0f)});
    const engine::Ref<Money>& below = _moneyStack[k - 2];
    const Vector3 base = below ? below->GetTransform().Position() : here;
    const engine::Vector2 jitter = engine::Random::InsideUnitCircle() * kHeapJitter;
    return BehindLabel(money, base + Vector3{jitter.x, jitter.y, 0} + Vector3{0, kHeapStep, 0});
}

Vector3 CashRegisterSlot::BehindLabel(const Money& money, Vector3 world) const {
    const auto* renderer = money.GetComponent<engine::MeshRenderer>();
    if (!std::isfinite(piecesFrontZ) || !renderer || !renderer->mesh)
        return world;
    // The coin's mesh is drawn at its size, centred: its half depth is its radius.
    const float radius =
        renderer->mesh->boundsMax.z * money.GetTransform().LossyScale().z / GetTransform().LossyScale().z;
    Vector3 local = GetTransform().InverseTransformPoint(world);
    local.z = std::max(local.z, piecesFrontZ + radius);
    return GetTransform().TransformPoint(local);
}

Money& CashRegisterSlot::SpawnMoney() {
    Money* money = nullptr;
    if (_moneySpawner) {
        money = &_moneySpawner->SpawnMoney(GetValue());
    } else {
        engine::Log::Error("The drawer compartment {} has no money spawner", GetValue().ToString());
        money = &engine::CreateObject("Money " + GetValue().ToString()).AddComponent<Money>();
        money->value = GetValue();
    }
    engine::Transform& transform = money->GetTransform();
    transform.SetParent(&PiecesParent(), false);
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    if (IsCoin)
        transform.SetPosition(FindPositionForCoin(*money));
    return *money;
}

void CashRegisterSlot::ClickOnSlot() {
    if (HasKey) {
        HasKey = false;
        if (chestKey)
            chestKey->AnimateCollect();
        onCollectKey.Invoke();
        return;
    }
    // A count below zero is empty too: it offers the refill like zero does.
    if (willShowRewarded && moneyCount <= 0)
        onRewardedRequest.Invoke(*this);
}

void CashRegisterSlot::MoneyReleasedForRefund(CountRedraw redraw) {
    --moneyCount;
    if (redraw == CountRedraw::Now)
        UpdateScreen();
    onMoneyRelease.Invoke();
}

void CashRegisterSlot::TriggerExchange(Money& money) {
    onExchangeRequest.Invoke(*this, money);
}

// [SECTION] Count and overlays

void CashRegisterSlot::UpdateScreen() {
    RenderMoneyCount(moneyCount);
    ShowEmptyOverlay(moneyCount <= 0);
}

void CashRegisterSlot::ShowEmptyOverlay(bool empty) {
    if (countBg)
        countBg->material = empty ? bgPassiveSprite : bgActiveSprite;
    ShowOverlays(empty);
}

void CashRegisterSlot::ShowOverlays(bool empty) {
    SetActive(noMoneyLayer, empty && !willShowRewarded);
    if (videoLayer)
        videoLayer->GetSceneObject().SetActive(empty && willShowRewarded);
}

void CashRegisterSlot::HideOverlays() {
    SetActive(noMoneyLayer, false);
    if (videoLayer)
        videoLayer->GetSceneObject().SetActive(false);
}

void CashRegisterSlot::IncreaseCount(int n) {
    const int prev = moneyCount;
    RenderMoneyCount(prev);
    HideOverlays();
    moneyCount = engine::SaturatingAdd(moneyCount, n);
    // The number runs to the count as it is when the animation starts: the input lets go of the piece it
    // took out of this compartment just after asking for the exchange, and that piece must not show.
    tween::DelayedCall(*this, IncreaseCountDelay, [this, prev] { AnimateMoneyCount(prev, moneyCount); });
}

void CashRegisterSlot::AnimateMoneyCount(int prev, int target) {
    // An emptied compartment shows what UpdateScreen would show: the refill offer where there is one.
    ShowOverlays(target <= 0);
    StopRoutine(_countRoutine);
    _countRoutine = StartRoutine(CountRoutine(prev, target));
}

engine::Routine CashRegisterSlot::CountRoutine(int prev, int target) {
    RenderMoneyCount(prev);
    co_await engine::WaitForSeconds{CountStartDelay};
    if (countBg)
        countBg->material = bgActiveSprite;
    // Ten intermediate values, one per frame.
    const float step = static_cast<float>(target - prev) / static_cast<float>(CountSteps);
    if (prev != target)
        for (int i = 0; i < CountSteps; ++i) {
            RenderMoneyCount(
                static_cast<int>(std::floor(static_cast<float>(prev) + step * static_cast<float>(i))));
            co_await engine::NextFrame{};
        }
    RenderMoneyCount(target);
    if (countBg) {
        if (target <= 0)
            countBg->material = bgPassiveSprite;
        engine::Transform& bg = countBg->GetTransform();
        tween::Kill(bg.GetSceneObject());
        tween::CreateSequence(bg.GetSceneObject())
            .Append(tween::Scale(bg, countBgScale * CountPunchScale, CountPunchUp))
            .Append(tween::Scale(bg, countBgScale, CountPunchDown));
    }
}

void CashRegisterSlot::RenderMoneyCount(int count) {
    if (countText)
        countText->text = std::to_string(count);
}

// [SECTION] Glow, cross mark, highlight, key and refill

void CashRegisterSlot::SetGlow(Color emission, Color color) {
    if (!background)
        return;
    background->material.emission = emission;
    background->material.color = color;
}

void CashRegisterSlot::StopGlow() {
    // A glow cut short must not leave its green behind as the next glow's base.
    if (!IsGlowing())
        return;
    StopRoutine(_glowRoutine);
    SetGlow(_glowBaseEmission, kGlowRestColor);
}

engine::Routine CashRegisterSlot::GlowRoutine() {
    _glowBaseEmission = background ? background->material.emission : Color::Black();
    for (float elapsed = 0; elapsed < GlowHalf; elapsed += engine::Time::DeltaTime()) {
        SetGlow(Color::Lerp(_glowBaseEmission, kGlowEmission, elapsed / GlowHalf), kGlowColor);
        co_await engine::NextFrame{};
    }
    for (float elapsed = 0; elapsed < GlowHalf; elapsed += engine::Time::DeltaTime()) {
        SetGlow(Color::Lerp(kGlowEmission, _glowBaseEmission, elapsed / GlowHalf), kGlowColor);
        co_await engine::NextFrame{};
    }
    SetGlow(_glowBaseEmission, kGlowRestColor);
}

void CashRegisterSlot::ShowCrossmark() {
    if (!crossmark)
        return;
    engine::TextMesh& mark = *crossmark;
    engine::SceneObject& object = mark.GetSceneObject();
    tween::Kill(mark);
    object.SetActive(true);
    mark.color.a = 0;
    tween::CreateSequence(mark)
        .Append(tween::Fade(mark, 1, CrossmarkFadeIn))
        .Insert(CrossmarkHold, tween::Fade(mark, 0, CrossmarkFadeOut))
        .AppendCallback([&object] { object.SetActive(false); });
}

void CashRegisterSlot::HighlightExchange(bool on) {
    SetActive(exchangeHighlighter, on);
}

void CashRegisterSlot::LocateKey() {
    if (chestKey)
        chestKey->GetSceneObject().SetActive(true);
    HasKey = true;
}

void CashRegisterSlot::RewardedSucceed() {
    HideOverlays();
    // The video pays for pieces the compartment did not have.
    MoneyLedger::Credit(GetValue() * engine::Decimal(RewardedRefillCount - moneyCount));
    moneyCount = RewardedRefillCount;
    AnimateMoneyCount(0, RewardedRefillCount);
}
