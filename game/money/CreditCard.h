// The customer's payment card: it slides into the card terminal and back to the customer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class CreditCard : public engine::Component {
public:
    static constexpr float MoveDuration = 0.5f;

    // To the terminal's card slot, taking its orientation.
    void MoveToPosMachine(const engine::Transform& target);
    // Back to `position`, lying as it lay when it was put on the counter.
    void MoveBackToCustomer(engine::Vector3 position);

protected:
    void Awake() override;

private:
    engine::Quaternion _restRotation{};
};
