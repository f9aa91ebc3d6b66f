// A kind of store character that can be made any number of times: who it is (number, child or adult, pool
// member, female animation set) and the builder of its look.
#pragma once

#include "game/store/Customer.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

#include <functional>

struct CustomerTemplate {
    // Builds the character's look under `parent` (a root object without one): its body parts, its Animator
    // and the CharacterAnimation that poses it. The character faces its local +z.
    using Builder = std::function<engine::SceneObject&(engine::Transform* parent)>;

    int Id = 0;
    bool isKid = false;
    bool isPoolCustomer = false;
    bool isFemale = false;
    Builder build;

    // Makes one character at local `position` under `parent` with its Customer behaviour; `setUp` sets the
    // behaviour's fields before the character wakes (its speed and angle are read then).
    Customer& Create(engine::Transform* parent, engine::Vector3 position,
                     const std::function<void(Customer&)>& setUp = {}) const;
};
