// Builds the visible sale on the store floor: the product on the counter, the customer (or thief, or police
// officer) and the customers queuing behind, the customer's cash or card on the counter, and later lifts the
// cash off the counter toward the player. Holds nothing across levels.
#pragma once

#include "game/config/CustomerData.h"
#include "game/config/LevelConfig.h"
#include "game/config/TheftConfig.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "game/money/MoneySpawner.h"
#include "game/store/AlarmButton.h"
#include "game/store/Customer.h"
#include "game/store/CustomerTemplate.h"
#include "game/store/Product.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <optional>
#include <vector>

class MapController : public engine::Component {
public:
    // Builds a product's look under `parent` with the children the Product behaviour looks for.
    using ProductFactory =
        std::function<engine::SceneObject&(const ProductTemplate&, engine::Transform& parent)>;

    static constexpr float SpawnXWideScreen = -2.0f;
    static constexpr float SpawnXTallScreen = -1.25f;
    static constexpr engine::Vector3 SecondInQueue{0.5f, 0, 0};
    static constexpr engine::Vector3 LaterInQueue{-0.5f, 0, 0};
    static constexpr engine::Vector3 PoliceTarget{-0.35f, 0, 0.35f};
    // Lifting the cash toward the player.
    static constexpr float LiftHeight = 0.15f;
    static constexpr float LiftDuration = 0.25f;
    static constexpr float CarryDuration = 0.25f;
    static constexpr engine::Vector3 BanknoteStackStart{0, 1.1f, -1.79f};
    static constexpr float BanknoteStackHeight = 0.001f;
    static constexpr float BanknoteStackDepth = 0.002f;
    // A coin lifted from its seat on the mat lands at ((x − shift) × scale, y + lift, z − depth): the
    // mat's seat rows (LevelLayout) move as a whole to the right of the banknote stack, in front of the
    // drawer, so the coins lie as far apart there as on the mat.
    static constexpr float CoinCarryShiftX = 0.02f;
    static constexpr float CoinCarryScaleX = 1.15f;
    static constexpr float CoinCarryLift = 0.05f;
    static constexpr float CoinCarryDepth = 0.72f;
    static constexpr float CardMoveDuration = 0.5f;
    static constexpr float AlarmOpenDuration = 0.25f;
    static constexpr engine::Vector3 AlarmOpenPosition{-0.277f, 0.0063f, -0.0979f};
    static constexpr engine::Vector3 AlarmOpenRotation{-90, 0, 0};

    // [SECTION] Scene-wired.
    std::vector<CustomerTemplate> customerTemplates;
    CustomerTemplate thiefTemplate;
    CustomerTemplate policeTemplate;
    // The product of levels that name none (scale levels).
    ProductTemplate scaleProductTemplate;
    ProductFactory productFactory;
    // Where the product stands on the counter.
    engine::Ref<engine::SceneObject> productSpot;
    // The card terminal's card slot.
    engine::Ref<engine::SceneObject> creditCardTarget;
    // The alarm button of thief levels (hidden until a thief level shows it).
    engine::Ref<AlarmButton> alarmButton;

    // Relayed from the alarm button.
    engine::Event<bool> alarmOnPress;
    engine::Event<> alarmHandEnter;
    engine::Event<> alarmHandExit;

    // The customers queuing behind the main one.
    std::vector<engine::Ref<Customer>> additionalCustomers;

    // [SECTION] Operations.
    // Remembers the level and makes its product, hidden until shown.
    void InitializeMap(const LevelConfig& levelConfig);
    // Makes the queue and returns the main customer (null only when the scene has no customer templates).
    Customer* CreateCustomer(std::vector<CustomerData> levelCustomers);
    Customer* CreateThief();
    Customer* MovePoliceIn();
    void MoveAdditionalCustomersToCheckOut();
    void AdditionalCustomersHappy();

    void ShowProduct(bool requiresBarcodeScan);
    void HideProduct();
    // The product's price tag, or (0, 0, 0) without a product.
    engine::Vector3 GetProductPricePos() const;
    // The product's security tag, or (0, 0, 0) without one.
    engine::Vector3 productAlarmPosition() const;
    void RemoveProductAlarm();

    // Lays the customer's cash out on the area and returns the pieces top of the stack first.
    std::vector<engine::Decimal> ShowPayment(CustomerPaymentArea& area, const LevelConfig& levelConfig,
                                             bool isTutorialLevel);
    void GetAllMoneyFromCustomer();
    // Where the first laid-out piece of `value` lies, or (0, 0, 0).
    engine::Vector3 GetMoneyPosition(const engine::Decimal& value) const;

    void ShowCreditCard(CustomerPaymentArea& area);
    void MoveCardIntoPosMachine();
    void GetCreditCardBack(CustomerPaymentArea& area);

    // Activates the alarm button with the level's sweep and relays its press and the hand's entering and
    // leaving the button to alarmOnPress, alarmHandEnter and alarmHandExit (once, however often shown).
    void ShowAlarmButton(const TheftConfig& theftConfig);
    void HideAlarmButton();
    void OnPress(bool succeed);

    // [SECTION] Rules, for the builders and tests.
    // x of the characters' spawn point: -2 on screens less than twice as tall as wide, else -1.25.
    static float SpawnX(int screenWidth, int screenHeight);
    // The template for one entry of the level's customer list; may turn a child entry into an adult one.
    const CustomerTemplate* GetCustomer(CustomerData& data) const;
    // The order in which the level's cash is laid out: ascending in the cash tutorial, otherwise shuffled
    // with a generator seeded by the whole part of the total, so a level always looks the same.
    static std::vector<engine::Decimal> OrderPayment(std::vector<engine::Decimal> pieces,
                                                     bool isTutorialLevel);

    Product* GetProduct() const { return _product.Get(); }
    const std::vector<engine::Ref<Money>>& CustomerPayment() const { return _customerPayment; }
    engine::SceneObject* CreditCard() const { return _creditCard.Get(); }
    const std::optional<LevelConfig>& GetLevelConfig() const { return _levelConfig; }

protected:
    void Awake() override;

private:
    MoneySpawner* Spawner();
    engine::Vector3 SpawnPosition() const;
    Customer* Spawn(const CustomerTemplate& character);
    engine::Routine LiftBanknotes();
    engine::Routine LiftCoins();
    void EnableAllPaymentColliders();

    engine::Ref<MoneySpawner> _moneySpawner;
    std::optional<LevelConfig> _levelConfig;
    engine::Ref<Product> _product;
    std::vector<engine::Ref<Money>> _customerPayment;
    engine::Ref<engine::SceneObject> _creditCard;
    bool _alarmRelayed = false;
    bool _coinsLifted = false;
    bool _banknotesLifted = false;
};
