// Oriented boxes overlapping, and the trigger step's enter, stay and exit through the running world.
#include "RenderTestScene.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Physics.h"
#include "platform/render/TriggerListener.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Vector3;

// Writes what it hears as "enter Tag", "stay Tag", "exit Tag".
class Recorder : public engine::Component, public engine::TriggerListener {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(BoxCollider& other) override { heard.push_back("enter " + Name(other)); }
    void OnTriggerStay(BoxCollider& other) override { heard.push_back("stay " + Name(other)); }
    void OnTriggerExit(BoxCollider& other) override { heard.push_back("exit " + Name(other)); }

private:
    static std::string Name(const BoxCollider& c) { return c.GetSceneObject().Name(); }
};

class TriggerTest : public render_tests::RenderScene {
protected:
    BoxCollider& Box(const char* name, Vector3 position, Vector3 euler = {}, Vector3 size = Vector3::One()) {
        engine::SceneObject& object = engine::CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    static std::vector<std::string> Take(Recorder& r) { return std::exchange(r.heard, {}); }
};

struct OverlapCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool overlaps;
};

class BoxOverlapTest : public TriggerTest, public ::testing::WithParamInterface<OverlapCase> {};

// A unit cube at the origin against a second unit cube placed and turned as in the case.
TEST_P(BoxOverlapTest, SeparatingAxesDecide) {
    const OverlapCase& c = GetParam();
    BoxCollider& a = Box("A", {});
    BoxCollider& b = Box("B", c.position, c.euler);
    EXPECT_EQ(Physics::BoxesOverlap(a, b), c.overlaps);
    EXPECT_EQ(Physics::BoxesOverlap(b, a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlapTest,
    ::testing::Values(OverlapCase{"Inside", {0.2f, 0.1f, 0}, {}, true},
                      OverlapCase{"FacesTouching", {1.0f, 0, 0}, {}, true},
                      OverlapCase{"JustApart", {1.01f, 0, 0}, {}, false},
                      // Turned 45° about Y its corner reaches 0.707 out: at 1.2 it touches, at 1.25 not.
                      OverlapCase{"TurnedCornerReaches", {1.2f, 0, 0}, {0, 45, 0}, true},
                      OverlapCase{"TurnedCornerShort", {1.25f, 0, 0}, {0, 45, 0}, false},
                      // Turned 45° about Z, its face meets the cube's corner along the diagonal at 0.854.
                      OverlapCase{"DiagonalTouching", {0.8f, 0.8f, 0}, {0, 0, 45}, true},
                      OverlapCase{"DiagonalApart", {0.9f, 0.9f, 0}, {0, 0, 45}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, ScaledAndParentedBoxesOverlapInWorldSpace) {
    engine::SceneObject& parent = engine::CreateObject("Parent");
    parent.GetTransform().SetPosition({3, 0, 0});
    parent.GetTransform().SetLocalScale({2, 1, 1});
    engine::SceneObject& child = engine::CreateObject("Beam", &parent.GetTransform());
    auto& beam = child.AddComponent<BoxCollider>();
    beam.center = {-0.9f, 0, 0}; // 1.8 to the left in the world: its box spans x 0.2 to 2.2
    BoxCollider& target = Box("Target", {-0.1f, 0, 0}, {}, {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(Physics::BoxesOverlap(beam, target));
    target.GetTransform().SetPosition({0.1f, 0, 0});
    EXPECT_TRUE(Physics::BoxesOverlap(beam, target));
}

TEST_F(TriggerTest, EnterStayEveryFrameAndExitOnBothSides) {
    BoxCollider& trigger = Box("Gun", {0, 0, 0});
    trigger.isTrigger = true;
    auto& gun = trigger.GetSceneObject().AddComponent<Recorder>();
    BoxCollider& tag = Box("Tag", {5, 0, 0});
    auto& tagSide = tag.GetSceneObject().AddComponent<Recorder>();
    // Two plain boxes touching each other are no business of the trigger step.
    BoxCollider& wall = Box("Wall", {5, 0.5f, 0});

    engine::World::Get().StepFrames(2);
    EXPECT_TRUE(Take(gun).empty());
    EXPECT_TRUE(Take(tagSide).empty());

    trigger.GetTransform().SetPosition({4.5f, 0, 0});
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Tag", "stay Tag", "enter Wall", "stay Wall"}));
    EXPECT_EQ(Take(tagSide), (std::vector<std::string>{"enter Gun", "stay Gun"}));
    engine::World::Get().StepFrames(3);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"stay Tag", "stay Wall", "stay Tag", "stay Wall",
                                                   "stay Tag", "stay Wall"}));

    wall.GetSceneObject().SetActive(false);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Wall"})) << "deactivating ends the contact at once";
    trigger.GetTransform().SetPosition({0, 0, 0});
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Tag"}));
    EXPECT_EQ(Take(tagSide), (std::vector<std::string>{"stay Gun", "stay Gun", "stay Gun", "exit Gun"}));
    EXPECT_EQ(Physics::ContactCount(), 0u);
}

TEST_F(TriggerTest, TwoTriggersMakeOneContact) {
    BoxCollider& a = Box("A", {0, 0, 0});
    BoxCollider& b = Box("B", {0.5f, 0, 0});
    a.isTrigger = b.isTrigger = true;
    auto& heardA = a.GetSceneObject().AddComponent<Recorder>();
    auto& heardB = b.GetSceneObject().AddComponent<Recorder>();
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Physics::ContactCount(), 1u);
    EXPECT_EQ(Take(heardA), (std::vector<std::string>{"enter B", "stay B"}));
    EXPECT_EQ(Take(heardB), (std::vector<std::string>{"enter A", "stay A"}));
}

TEST_F(TriggerTest, DisablingOrDestroyingEitherSideEndsTheContact) {
    BoxCollider& trigger = Box("Gun", {0, 0, 0});
    trigger.isTrigger = true;
    auto& gun = trigger.GetSceneObject().AddComponent<Recorder>();
    BoxCollider& tag = Box("Tag", {0.5f, 0, 0});
    engine::World::Get().StepFrames(1);
    Take(gun);

    tag.SetEnabled(false);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Tag"}));
    engine::World::Get().StepFrames(1);
    EXPECT_TRUE(Take(gun).empty());
    tag.SetEnabled(true);
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Tag", "stay Tag"}));

    // Marked for destruction, it no longer takes part.
    engine::Destroy(tag.GetSceneObject());
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Tag"}));

    // The trigger itself switched off: the other side hears the exit.
    BoxCollider& second = Box("Second", {0.5f, 0, 0});
    auto& secondSide = second.GetSceneObject().AddComponent<Recorder>();
    engine::World::Get().StepFrames(1);
    Take(secondSide);
    trigger.SetEnabled(false);
    EXPECT_EQ(Take(secondSide), (std::vector<std::string>{"exit Gun"}));
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Second", "stay Second", "exit Second"}));
}

// Writes "<label> stays" into a shared log, then runs `onStay`.
class Staying : public engine::Component, public engine::TriggerListener {
public:
    Staying(std::vector<std::string>& log, std::string label) : _log(log), _label(std::move(label)) {}
    std::function<void()> onStay;
    void OnTriggerStay(BoxCollider&) override {
        _log.push_back(_label + " stays");
        if (onStay)
            onStay();
    }

private:
    std::vector<std::string>& _log;
    std::string _label;
};

// Every listener on the object hears a touch, as the listeners were when the telling began: one added by a
// handler hears from the next step on, one destroyed by a handler still hears this time and no more.
TEST_F(TriggerTest, ListenersAddedOrDestroyedByAHandlerHearFromTheNextStep) {
    BoxCollider& trigger = Box("Gun", {0, 0, 0});
    trigger.isTrigger = true;
    Box("Tag", {0.5f, 0, 0});
    engine::SceneObject& gun = trigger.GetSceneObject();
    std::vector<std::string> log;
    auto& first = gun.AddComponent<Staying>(log, "first");
    Staying* second = nullptr;
    int step = 1;
    first.onStay = [&] {
        if (step == 1) {
            second = &gun.AddComponent<Staying>(log, "second");
        } else if (step == 2) {
            engine::Destroy(*second);
            gun.AddComponent<Staying>(log, "third");
        }
    };
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(std::exchange(log, {}), (std::vector<std::string>{"first stays"}));
    step = 2;
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(std::exchange(log, {}), (std::vector<std::string>{"first stays", "second stays"}));
    step = 3;
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(std::exchange(log, {}), (std::vector<std::string>{"first stays", "third stays"}));
}

// The step keeps boxes and overlaps between frames: changes that leave the world's structure as it was
// (a box resized, a parent moved, the trigger flag switched) must still reach the contacts.
TEST_F(TriggerTest, ResizingMovingAParentOrSwitchingTheFlagChangesTheContacts) {
    BoxCollider& trigger = Box("Gun", {0, 0, 0});
    trigger.isTrigger = true;
    auto& gun = trigger.GetSceneObject().AddComponent<Recorder>();
    engine::SceneObject& holder = engine::CreateObject("Holder");
    engine::SceneObject& tagObject = engine::CreateObject("Tag", &holder.GetTransform());
    tagObject.GetTransform().SetLocalPosition({2, 0, 0});
    BoxCollider& tag = tagObject.AddComponent<BoxCollider>();
    engine::World::Get().StepFrames(2);
    EXPECT_TRUE(Take(gun).empty());

    tag.size = {3, 1, 1}; // reaches x 0.5 now
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Tag", "stay Tag"}));
    holder.GetTransform().SetPosition({3, 0, 0});
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Tag"}));
    holder.GetTransform().SetPosition({0, 0, 0});
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Tag", "stay Tag"}));
    trigger.isTrigger = false;
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"exit Tag"}));
    trigger.isTrigger = true;
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Take(gun), (std::vector<std::string>{"enter Tag", "stay Tag"}));
}

} // namespace
