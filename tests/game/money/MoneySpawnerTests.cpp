// Making money from the scene's looks, dressing banknotes in the selected skin, and the spawner's
// denomination questions.
#include "game/money/Denominations.h"
#include "game/money/MoneySpawner.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "tests/support/Amount.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Decimal;
using engine::World;

namespace {

using testing_support::D;

// A skin whose banknote colours tell the values apart.
BanknoteMaterials Skin(float shade) {
    // Green carries the banknote's value divided by 100, so a 20 has 0.20, and red carries the
    // shade shared by the whole skin. A test can therefore tell from one colour both which
    // banknote look was applied and which skin it came from.
    BanknoteMaterials skin;
    skin.Dollar1 = engine::Material::Colored({shade, 0.01f, 0, 1});
    skin.Dollar5 = engine::Material::Colored({shade, 0.05f, 0, 1});
    skin.Dollar10 = engine::Material::Colored({shade, 0.10f, 0, 1});
    skin.Dollar20 = engine::Material::Colored({shade, 0.20f, 0, 1});
    skin.Dollar50 = engine::Material::Colored({shade, 0.50f, 0, 1});
    return skin;
}

Color ColorOf(const Money& money) {
    // The piece must have a MeshRenderer, so this suits pieces made by the fixture's factory and
    // not the bare ones.
    return money.GetComponent<engine::MeshRenderer>()->material.color;
}

class MoneySpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, since the spawner created next has to belong to the fresh world.
        World::Reset();
        spawner = &engine::CreateObject("Spawner").AddComponent<MoneySpawner>();
        // The look: a renderer of the template colour and a collider, like the scene's pieces.
        spawner->moneyFactory = [this](const Decimal& value,
                                       engine::Transform& parent) -> engine::SceneObject& {
            // Records each request to the factory, so a test can check which values were asked for
            // and in what order.
            built.push_back(value);
            engine::SceneObject& piece = engine::CreateObject("Piece " + value.ToString(), &parent);
            piece.AddComponent<engine::MeshRenderer>(engine::MeshHandle{},
                                                     engine::Material::Colored(kTemplate));
            // The look brings its own collider, which lets a test see that spawning does not add a
            // second one.
            piece.AddComponent<engine::BoxCollider>();
            return piece;
        };
        // Reads the member at call time, so a test changes the selected skin by assigning to it,
        // or clears the selection by resetting it.
        spawner->selectedMoneySkin = [this]() -> std::optional<BanknoteMaterials> { return skin; };
    }
    void TearDown() override { World::Reset(); }

    // Neither its red nor its green occurs in the skins used here, so a piece still showing 0.3
    // was never dressed.
    static constexpr Color kTemplate{0.3f, 0.3f, 0.3f, 1};
    MoneySpawner* spawner = nullptr;
    std::vector<Decimal> built;
    std::optional<BanknoteMaterials> skin = Skin(1);
};

} // namespace

TEST_F(MoneySpawnerTest, EveryDenominationIsMadeFromItsLookWithItsValueAndTheSkinOnBanknotes) {
    for (const Decimal& value : Denominations::Values()) {
        SCOPED_TRACE(value);
        Money& money = spawner->SpawnMoney(value);
        EXPECT_EQ(money.value, value);
        EXPECT_EQ(money.GetTransform().Parent(), &spawner->GetTransform());
        // A new piece starts with its collider off, even though the factory's collider was just
        // added.
        EXPECT_FALSE(money.IsColliderEnabled());
        EXPECT_EQ(money.GetSceneObject().GetComponents<engine::BoxCollider>().size(), 1u);
        const Color expected =
            Denominations::IsBanknote(value) ? skin->GetMaterialFor(value).color : kTemplate;
        // Green is enough here: a dressed 5 shows 0.05, while a coin must still show the
        // template's 0.3.
        EXPECT_EQ(ColorOf(money).g, expected.g);
    }
    // The factory is called exactly once for each value, in table order.
    EXPECT_EQ(built, std::vector<Decimal>(Denominations::Values().begin(), Denominations::Values().end()));
    // Only banknotes are tracked. The offset of 5 below skips the coins, so entry 0 is the 1 and
    // entry 4 is the 50.
    ASSERT_EQ(spawner->allBanknoteSpawned.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(spawner->allBanknoteSpawned[i]->value, Denominations::At(static_cast<int>(i) + 5));
}

TEST_F(MoneySpawnerTest, ANewSkinReachesTheBanknotesInSightOnly) {
    Money& shown = spawner->SpawnMoney(D("20"));
    Money& hidden = spawner->SpawnMoney(D("10"));
    Money& coin = spawner->SpawnMoney(D("0.5"));
    // Hidden before the skin changes, so the update has to pass it over.
    hidden.GetSceneObject().SetActive(false);

    skin = Skin(0.5f);
    // The new skin comes from the callback; the number passed does not choose it in this test.
    spawner->Cosmetic_OnSelectionChange(3);
    EXPECT_EQ(ColorOf(shown).r, 0.5f);
    EXPECT_EQ(ColorOf(shown).g, 0.20f);
    // Still the red of the first skin, which it was given when spawned.
    EXPECT_EQ(ColorOf(hidden).r, 1.0f);
    EXPECT_EQ(ColorOf(coin).r, kTemplate.r);

    // Without a selected skin the pieces keep the look they have.
    skin.reset();
    // The callback now returns an empty optional. A new 50 stays in the template colour, and the
    // 20 already dressed keeps the 0.5 shade and is not turned back.
    spawner->Cosmetic_OnSelectionChange(0);
    EXPECT_EQ(ColorOf(spawner->SpawnMoney(D("50"))).r, kTemplate.r);
    EXPECT_EQ(ColorOf(shown).r, 0.5f);
}

TEST_F(MoneySpawnerTest, WithoutLooksPiecesAndCardsAreBareObjects) {
    // With no factory the spawner makes the object itself and names it after the value.
    spawner->moneyFactory = nullptr;
    Money& money = spawner->SpawnMoney(D("0.1"));
    EXPECT_EQ(money.GetSceneObject().Name(), "Money 0.1");
    EXPECT_FALSE(money.IsColliderEnabled());
    // Switching the collider on has to work even though no factory supplied one.
    money.EnableCollider(true);
    EXPECT_TRUE(money.IsColliderEnabled());

    // The capture must exist before the card is spawned, or the message would be missed.
    engine::LogCapture log;
    // A missing card factory is reported in the log, but the caller still gets an object under the
    // spawner.
    EXPECT_EQ(spawner->SpawnCard().GetTransform().Parent(), &spawner->GetTransform());
    EXPECT_TRUE(log.Contains("The money spawner has no card to make"));
    spawner->cardFactory = [](engine::Transform& parent) -> engine::SceneObject& {
        return engine::CreateObject("Card", &parent);
    };
    // The earlier message contains "no card" too, so without clearing it the last check would
    // fail.
    log.Clear();
    EXPECT_EQ(spawner->SpawnCard().Name(), "Card");
    EXPECT_FALSE(log.Contains("no card"));
}

TEST(BanknoteMaterialsTest, EachBanknoteValueHasItsLookAndEverythingElseTheDollar) {
    // Values below 1 fall back to the 1's look, and cents on top of a banknote value do not
    // matter: 20.99 is dressed as a 20.
    const BanknoteMaterials skin = Skin(1);
    const struct {
        const char* value;
        float g;
    } cases[] = {{"1", 0.01f},  {"5", 0.05f},   {"10", 0.10f},   {"20", 0.20f},
                 {"50", 0.50f}, {"0.5", 0.01f}, {"0.01", 0.01f}, {"20.99", 0.20f}};
    for (const auto& c : cases)
        EXPECT_EQ(skin.GetMaterialFor(D(c.value)).color.g, c.g) << c.value;
}

TEST(MoneySpawnerQuestionsTest, AnswerAsTheDenominationTable) {
    const struct {
        const char* value;
        const char* lower;
    } lower[] = {{"50", "20"}, {"10", "5"}, {"1", "0.5"}, {"0.1", "0.05"}, {"0.05", "0.01"}};
    // The step down crosses from banknotes to coins: below 1 comes 0.5.
    for (const auto& c : lower)
        EXPECT_EQ(MoneySpawner::GetNearestLowerMoney(D(c.value)), D(c.lower)) << c.value;
    // Called on the class, so these questions need neither a world nor a spawner object.
    EXPECT_EQ(MoneySpawner::GetHighestMoneyToPayBack(D("7")), D("5"));
    EXPECT_EQ(MoneySpawner::GetHighestMoneyToPayBack(D("0.30")), D("0.25"));
}
