// Screen points of interface elements.
#include "tests/support/UiPoints.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiRect.h"

#include <stdexcept>

namespace testing_support {

// Adds half the size to the rectangle's corner, so x 100 with width 40 gives 120. The component
// overload comes here through its transform, and an element without a UiRect throws with its name.
engine::Vector2 ScreenCentreOf(const engine::Transform& element) {
    auto* rect = element.GetSceneObject().GetComponent<engine::UiRect>();
    if (!rect)
        throw std::runtime_error("the element has no rectangle: " + element.GetSceneObject().Name());
    const engine::Rect r = rect->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

engine::Vector2 ScreenCentreOf(const engine::Component& element) {
    return ScreenCentreOf(element.GetTransform());
}

} // namespace testing_support
