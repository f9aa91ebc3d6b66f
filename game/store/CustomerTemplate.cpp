// Making a store character from its template.
#include "game/store/CustomerTemplate.h"

#include "platform/engine/World.h"

Customer& CustomerTemplate::Create(engine::Transform* parent, engine::Vector3 position,
                                   const std::function<void(Customer&)>& setUp) const {
    engine::SceneObject& object =
        build ? build(parent) : engine::CreateObject("Character " + std::to_string(Id), parent);
    // Asleep while its fields are set: Awake reads them.
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(position);
    Customer& customer = object.AddComponent<Customer>();
    customer.Id = Id;
    customer.isKid = isKid;
    customer.isPoolCustomer = isPoolCustomer;
    customer.isFemale = isFemale;
    if (setUp)
        setUp(customer);
    object.SetActive(wasActive);
    return customer;
}
