// The sale on the store floor: where characters appear, the queue, which characters come, the cash's order
// and its lift toward the player.
#include "StoreFixture.h"
#include "game/money/Denominations.h"
#include "game/store/MapController.h"
#include "tests/support/Amount.h"

namespace {

using engine::Decimal;
using engine::Vector3;
using store_tests::ExpectNear;

using testing_support::D;

// Makes a level that sells one product. Each payment is written as count x value, so "2x20" stands
// for two pieces of 20; the pieces need not add up to the price.
LevelConfig Level(std::vector<std::string> payments, const char* price = "1", bool canKidPurchase = true) {
    LevelConfig level;
    ProductTemplate product;
    product.Id = 3;
    product.name = "Teddy";
    product.canKidPurchase = canKidPurchase;
    level.product = product;
    level.payments = std::move(payments);
    level.productPrice = price;
    return level;
}

// One map controller with its money spawner, a handful of characters and a payment area. Most
// tests first give the map a level through InitializeMap, then create customers or lay out the
// payment, and compare what appears with the positions wired here. CustomerPayment keeps the
// pieces in the order they were laid, which lets the tests address them by index.
class MapControllerTest : public store_tests::StoreTest {
protected:
    MapControllerTest() {
        world().BeginBuild();
        engine::SceneObject& object = engine::CreateObject("Map");
        object.AddComponent<MoneySpawner>();
        map = &object.AddComponent<MapController>();
        // The ids matter to the tests: 2 and 4 are the children, 1 and 3 the adults, and 9 is kept
        // out of the random pool, so only a request by id can bring it.
        map->customerTemplates = {store_tests::Character(1, false), store_tests::Character(2, true),
                                  store_tests::Character(3, false), store_tests::Character(4, true),
                                  store_tests::Character(9, false, false)};
        map->thiefTemplate = store_tests::Character(100, false, false);
        map->policeTemplate = store_tests::Character(101, false, false);

        engine::SceneObject& areaObject = engine::CreateObject("Payment Area");
        areaObject.GetTransform().SetPosition({0.15f, 1.1f, -1.0f});
        area = &areaObject.AddComponent<CustomerPaymentArea>();
        for (int i = 0; i < CustomerPaymentArea::MaxCoinSeats; ++i) {
            engine::SceneObject& seat = engine::CreateObject("Seat", &areaObject.GetTransform());
            // Coins get a row of seats 0.035 apart, starting at x = 0.33; notes are laid from the
            // cash position instead.
            seat.GetTransform().SetPosition({0.33f + 0.035f * i, 1.1f, -0.98f});
            area->coinPositions.emplace_back(seat);
        }
        engine::SceneObject& cash = engine::CreateObject("Cash", &areaObject.GetTransform());
        cash.GetTransform().SetPosition({-0.05f, 1.1f, -1.05f});
        area->cashPosition = cash;
        world().EndBuild();
    }

    std::vector<Decimal> Values() const {
        std::vector<Decimal> values;
        for (const auto& money : map->CustomerPayment())
            values.push_back(money->value);
        return values;
    }

    MapController* map = nullptr;
    CustomerPaymentArea* area = nullptr;
};

TEST_F(MapControllerTest, CharactersAppearOffScreenToTheLeftForTheScreensShape) {
    struct Case {
        int width, height;
        float x;
    };
    // The ratio of width to height decides. 1080 by 2160 (0.5) and anything narrower here starts
    // at -1.25, while 1080 by 1920 (0.5625) and the wide screen start at -2, so the change lies
    // between 0.5 and 0.5625.
    const Case cases[] = {{1080, 1920, -2}, {1080, 2340, -1.25f}, {1080, 2160, -1.25f}, {1920, 1080, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(MapController::SpawnX(c.width, c.height), c.x);
        engine::Screen::SetSize(c.width, c.height);
        map->InitializeMap(Level({"1x5"}));
        ExpectNear(map->CreateCustomer({{}})->GetTransform().Position(), {c.x, 0, 0});
        ExpectNear(map->CreateThief()->GetTransform().Position(), {c.x, 0, 0});
    }
}

TEST_F(MapControllerTest, TheQueueStandsBesideAndBehindTheMainCustomer) {
    map->InitializeMap(Level({"1x5"}));
    // Four entries: the first becomes the returned main customer, the other three go to
    // additionalCustomers in order.
    Customer* main = map->CreateCustomer({{}, {}, {}, {}});
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(map->additionalCustomers.size(), 3u);
    main->MoveToCheckOut();
    map->MoveAdditionalCustomersToCheckOut();
    // The walk to the counter takes 2 s; the rest is margin.
    world().StepSeconds(2.1f);
    ExpectNear(main->GetTransform().Position(), {0, 0, 0});
    ExpectNear(map->additionalCustomers[0]->GetTransform().Position(), {0.5f, 0, 0});
    ExpectNear(map->additionalCustomers[1]->GetTransform().Position(), {-0.5f, 0, 0});
    // The third additional customer shares the second one's place; only the first two have places
    // of their own.
    ExpectNear(map->additionalCustomers[2]->GetTransform().Position(), {-0.5f, 0, 0});
    for (const auto& customer : map->additionalCustomers)
        EXPECT_EQ(customer->GetAnimator()->GetInteger("CharacterState"), Customer::StateIdle);
    map->AdditionalCustomersHappy();
    // Each customer may take either cheer, and the alternative has the higher value, so the check
    // is a lower bound.
    for (const auto& customer : map->additionalCustomers)
        EXPECT_GE(customer->GetAnimator()->GetInteger("CharacterState"), Customer::StateCheer);
}

TEST_F(MapControllerTest, TheLevelsCustomerListChoosesTheCharacters) {
    struct Case {
        const char* name;
        CustomerData entry;
        bool kidsMayBuy;
        std::vector<int> allowedIds;
        // GetCustomer may rewrite the entry it is given. For a product children may not buy, both
        // RandomKid and RandomAll turn into RandomAdult. An unknown id falls back to the random
        // pool, yet its entry stays IdBased.
        CustomerType entryAfter;
    };
    const Case cases[] = {
        {"kid", {CustomerType::RandomKid}, true, {2, 4}, CustomerType::RandomKid},
        {"kid for a product children may not buy",
         {CustomerType::RandomKid},
         false,
         {1, 3},
         CustomerType::RandomAdult},
        {"anyone for a product children may not buy",
         {CustomerType::RandomAll},
         false,
         {1, 3},
         CustomerType::RandomAdult},
        {"adult", {CustomerType::RandomAdult}, true, {1, 3}, CustomerType::RandomAdult},
        {"anyone from the pool", {CustomerType::RandomAll}, true, {1, 2, 3, 4}, CustomerType::RandomAll},
        {"by id, outside the pool too", {CustomerType::IdBased, 9}, true, {9}, CustomerType::IdBased},
        {"an id nobody has", {CustomerType::IdBased, 42}, true, {1, 2, 3, 4}, CustomerType::IdBased},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->InitializeMap(Level({"1x5"}, "1", c.kidsMayBuy));
        for (int draw = 0; draw < 40; ++draw) {
            // A new copy for each draw: the call can change the entry, and a reused one would ask
            // the second draw for an adult instead of the kid or anyone under test.
            CustomerData entry = c.entry;
            const CustomerTemplate* chosen = map->GetCustomer(entry);
            ASSERT_NE(chosen, nullptr);
            EXPECT_NE(std::find(c.allowedIds.begin(), c.allowedIds.end(), chosen->Id), c.allowedIds.end())
                << chosen->Id;
            EXPECT_EQ(entry.customerType, c.entryAfter);
        }
        // CreateCustomer must follow the same choice when it is given the level's list.
        Customer* made = map->CreateCustomer({c.entry});
        EXPECT_NE(std::find(c.allowedIds.begin(), c.allowedIds.end(), made->Id), c.allowedIds.end());
    }
}

TEST_F(MapControllerTest, TheProductIsMadeHiddenWithItsPriceAndShownOnRequest) {
    map->InitializeMap(Level({"1x20"}, "12.35", false));
    // Showing and hiding switch this same object on and off, so the pointer stays good for the
    // whole test.
    Product* product = map->GetProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_FALSE(product->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(product->canKidPurchase);
    EXPECT_EQ(product->Price(), D("12.35"));
    map->ShowProduct(true);
    EXPECT_TRUE(product->GetSceneObject().ActiveSelf());
    map->HideProduct();
    EXPECT_FALSE(product->GetSceneObject().ActiveSelf());
}

TEST_F(MapControllerTest, ALevelAlwaysLaysItsCashOutInTheSameOrder) {
    const LevelConfig level = Level({"2x20", "1x10", "3x1", "2x0.25", "1x0.05"}, "30");
    // The order depends on the payment alone: asking twice gives the same list, though it differs
    // from the order in which the level names its nine pieces.
    const std::vector<Decimal> first = MapController::OrderPayment(level.payment(), false);
    EXPECT_EQ(MapController::OrderPayment(level.payment(), false), first);
    EXPECT_NE(first, level.payment()) << "the cash is not shuffled";

    map->InitializeMap(level);
    const std::vector<Decimal> top = map->ShowPayment(*area, level, false);
    EXPECT_EQ(Values(), first);
    // ShowPayment returns the pieces from the top down, the last one laid first, which is the
    // reverse of CustomerPayment.
    EXPECT_EQ(top, std::vector<Decimal>(first.rbegin(), first.rend()));
    // Cash that only lies on the counter cannot be picked yet; the lift in the tests below turns
    // the colliders on.
    for (const auto& money : map->CustomerPayment())
        EXPECT_FALSE(money->IsColliderEnabled());
}

TEST_F(MapControllerTest, TheCashTutorialLaysThePiecesOutInAscendingOrder) {
    const LevelConfig level = Level({"1x20", "1x0.25", "2x1", "1x5"});
    map->InitializeMap(level);
    // The last argument asks for the tutorial's order: the smallest value is laid first and the
    // largest ends on top.
    const std::vector<Decimal> top = map->ShowPayment(*area, level, true);
    EXPECT_EQ(Values(), (std::vector<Decimal>{D("0.25"), D("1"), D("1"), D("5"), D("20")}));
    EXPECT_EQ(top.front(), D("20"));
    // Pieces of 1 are laid as notes: the first of them takes the cash position, although the 0.25
    // was laid before it, because that coin went to a seat of its own.
    ExpectNear(map->GetMoneyPosition(D("1")), area->cashPosition->GetTransform().Position());
    ExpectNear(map->GetMoneyPosition(D("0.25")), area->coinPositions[0]->GetTransform().Position());
    // A value that is not in the payment gives the zero vector.
    ExpectNear(map->GetMoneyPosition(D("50")), {});
}

TEST_F(MapControllerTest, TheCashIsLiftedIntoANeatStackInFrontOfTheDrawer) {
    const LevelConfig level = Level({"1x20", "1x5", "1x0.25", "1x0.1"});
    map->InitializeMap(level);
    map->ShowPayment(*area, level, true); // 0.1, 0.25, 5, 20
    std::vector<Vector3> laid;
    // Noted before the lift, because the coins' targets are worked out from where they lay.
    for (const auto& money : map->CustomerPayment())
        laid.push_back(money->GetTransform().Position());
    map->GetAllMoneyFromCustomer();
    // The lift is looked at twice: at 0.3 s the pieces are still on their way, at 0.9 s they have
    // arrived and may be picked.
    world().StepSeconds(0.3f);
    for (const auto& money : map->CustomerPayment())
        EXPECT_FALSE(money->IsColliderEnabled()) << "pickable while still moving";
    world().StepSeconds(0.6f);

    const auto& pieces = map->CustomerPayment();
    // In ascending order the pieces 2 and 3 are the notes, 5 and 20. They leave their places for
    // one stack in the middle, each note 0.001 higher and 0.002 further along z than the one below
    // it.
    ExpectNear(pieces[2]->GetTransform().Position(), {0, 1.1f, -1.79f});
    ExpectNear(pieces[3]->GetTransform().Position(), {0, 1.101f, -1.788f});
    // The coins keep their row, moved and spread by 1.15 in x. One lying on the first seat (0.33,
    // 1.1, -0.98) goes to x = 0.31 * 1.15 = 0.3565, y = 1.15 and z = -1.7.
    for (int i : {0, 1})
        ExpectNear(pieces[i]->GetTransform().Position(),
                   {(laid[i].x - 0.02f) * 1.15f, laid[i].y + 0.05f, laid[i].z - 0.72f});
    for (const auto& money : pieces)
        EXPECT_TRUE(money->IsColliderEnabled());
}

TEST_F(MapControllerTest, APaymentInCoinsOnlyBecomesPickableToo) {
    // Four coins and no note: the colliders must come on without a note's arrival to trigger it.
    const LevelConfig level = Level({"3x0.25", "1x0.1"}, "0.5");
    map->InitializeMap(level);
    map->ShowPayment(*area, level, false);
    map->GetAllMoneyFromCustomer();
    world().StepSeconds(1.5f);
    for (const auto& money : map->CustomerPayment())
        EXPECT_TRUE(money->IsColliderEnabled());
}

TEST_F(MapControllerTest, ThePoliceWalksInToCatchTheThief) {
    // No level is set up here: the police and the thief come from their own templates, and a
    // level's customer list plays no part.
    Customer* police = map->MovePoliceIn();
    // Just past the 1.75 s that the police's walk takes.
    world().StepSeconds(1.8f);
    ExpectNear(police->GetTransform().Position(), {-0.35f, 0, 0.35f});
    // CreateThief sets the mark itself; the template is made like any other character.
    EXPECT_TRUE(map->CreateThief()->isThief);
}

} // namespace
