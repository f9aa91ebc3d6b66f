// Events: handlers with an owner die with it; handlers may unsubscribe and subscribe while being raised.
#include "platform/engine/Event.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// Raises events whose handlers are removed, added or lose their owner along the way. The world
// fixture supplies the owners and the frames: Destroy takes effect at the end of a frame, so the
// owner tests raise, step one frame and raise again to see the handler gone.
class EventTest : public enginetest::WorldTest {};

TEST_F(EventTest, HandlerIsDroppedWhenItsOwnerIsDestroyedAtTheEndOfTheFrame) {
    Event<int> changed;
    SceneObject& owner = CreateObject("owner");
    int seen = 0;
    changed.AddListener(owner, [&](int v) { seen += v; });
    EXPECT_EQ(changed.ListenerCount(), 2u) << "the empty handler plus ours";
    Destroy(owner);
    changed.Invoke(1);
    EXPECT_EQ(seen, 1) << "the owner lives until the end of the frame";
    world().StepFrames(1);
    changed.Invoke(1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(changed.ListenerCount(), 1u);
}

TEST_F(EventTest, HandlersMayRemoveThemselvesAndAddOthersWhileRaised) {
    Event<> raised;
    std::vector<std::string> calls;
    // Declared first and captured by reference, since the id is known only once AddListener
    // returns.
    ListenerId once = 0;
    once = raised.AddListener([&] {
        calls.push_back("once");
        raised.RemoveListener(once);
        raised.AddListener([&] { calls.push_back("added"); });
    });
    raised.AddListener([&] { calls.push_back("always"); });
    raised.Invoke();
    raised.Invoke();
    // The first raise gives "once" and "always"; the handler added during it waits for the second,
    // which gives "always" and "added".
    EXPECT_THAT(calls, ::testing::ElementsAre("once", "always", "always", "added"));
}

TEST_F(EventTest, HandlerMayDestroyItsOwnerWhileRaised) {
    Event<> raised;
    SceneObject& owner = CreateObject("owner");
    int calls = 0;
    raised.AddListener(owner, [&] {
        ++calls;
        Destroy(owner);
    });
    raised.Invoke();
    world().StepFrames(1);
    raised.Invoke();
    EXPECT_EQ(calls, 1);
}

} // namespace
