// The world's frame order, lifecycle calls, destruction at the end of the frame and scene loads.
#include "platform/base/Log.h"
#include "tests/platform/engine/WorldFixture.h"

#include <functional>
#include <gmock/gmock.h>

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The recorders hold a reference to `log`, so it has to outlive them. TearDown resets the world
// before the fixture's members are destroyed, which leaves the last OnDisable and OnDestroy a list
// to write to. Tests clear the log after their set-up, so the checks cover only the step they are
// about.
class WorldLifecycle : public enginetest::WorldTest {
protected:
    std::vector<std::string> log;
};

// The lookups' answer found the slow way: every object in creation order, activity by walking the parents,
// the type by dynamic_cast.
bool ActiveByWalking(const SceneObject& object) {
    // Starts at the object itself and goes up to the root; one switched-off object on the way is
    // enough. It reads only each object's own flag, so it stays independent of the kept hierarchy
    // activity it is compared with.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (!t->GetSceneObject().ActiveSelf())
            return false;
    return true;
}

// The results are compared as whole vectors, so order counts too: objects first, then the
// components within each. Classes derived from T are found as well, and a component's enabled flag
// plays no part. The pointers are good only until their components are freed.
template <class T>
std::vector<T*> SearchedByHand(bool includeInactive) {
    std::vector<T*> found;
    for (SceneObject* object : World::Get().Objects())
        if (includeInactive || ActiveByWalking(*object))
            for (Component* c : object->GetComponents<Component>()) // those not marked for destruction
                if (auto* t = dynamic_cast<T*>(c))
                    found.push_back(t);
    return found;
}

TEST_F(WorldLifecycle, CallsHooksInOrderAndDestroysAtTheEndOfTheFrame) {
    SceneObject& object = CreateObject("a");
    Recorder& a = object.AddComponent<Recorder>(log, "a");
    // Both run inside AddComponent, because the object is active. Start waits for the next frame.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    log.clear();

    // Two frames show that Start comes once, before the first Update.
    world().StepFrames(2);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
    log.clear();

    // These handles turn false when their targets are freed. After the frame they are the only way
    // to ask, as the plain references then dangle.
    Ref<Recorder> handle = a;
    Ref<SceneObject> objectHandle = object;
    // Destroy only marks the object while the frame runs, so the callback may go on using it and
    // its component.
    a.onUpdate = [&] {
        Destroy(object);
        EXPECT_TRUE(handle) << "still alive until the end of the frame";
    };
    world().StepFrames(1);
    // No LateUpdate: the object was already marked when that pass came. The end of the frame then
    // disables and destroys it.
    EXPECT_THAT(log, ElementsAre("a.Update", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_THAT(world().Objects(), IsEmpty());
}

TEST_F(WorldLifecycle, BuildDefersAwakeUntilTheSceneIsWired) {
    struct Wired : Component {
        int field = 0;
        // Stays at -1 until Awake runs, so it tells when that happened as well as which value of
        // `field` Awake saw.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    // Until EndBuild, AddComponent holds Awake back, so fields set in between are in place when it
    // runs. Without the build, Awake would run inside AddComponent and see 0 instead of 7.
    world().BeginBuild();
    Wired& wired = CreateObject("w").AddComponent<Wired>();
    wired.field = 7;
    EXPECT_EQ(wired.seenInAwake, -1);
    world().EndBuild();
    EXPECT_EQ(wired.seenInAwake, 7);
}

TEST_F(WorldLifecycle, InactiveObjectsWaitForActivationAndStopUpdating) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent.GetTransform());
    // Switched off before the component is added. The child's own flag is still on, so it is the
    // parent alone that holds Awake back.
    parent.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    world().StepFrames(1);
    EXPECT_THAT(log, IsEmpty()) << "no Awake under an inactive parent";

    parent.SetActive(true);
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
    log.clear();

    parent.SetActive(false);
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("c.OnDisable"));
    // The parent's switch changes what the child counts as in the hierarchy, not the child's own
    // flag. That flag is what lets it come back with the parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(WorldLifecycle, ObjectsMadeUnderAnInactiveParentJoinItAndWaitForIt) {
    SceneObject& parent = CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = CreateObject("child", &parent.GetTransform());
    SceneObject& grandchild = CreateObject("grandchild", &child.GetTransform());
    // The links must be in place at once, although nothing under the inactive parent has been
    // woken.
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().GetChild(0), &child.GetTransform());
    // The scene is handed down through the levels, from the parent to the child and on to the
    // grandchild.
    EXPECT_EQ(grandchild.SceneId(), parent.SceneId());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    grandchild.AddComponent<Recorder>(log, "g");
    world().StepFrames(1);
    EXPECT_THAT(log, IsEmpty());

    parent.SetActive(true);
    // Holds right after the switch, without a frame in between and two levels down.
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("g.Awake", "g.OnEnable", "g.Start", "g.Update", "g.LateUpdate"));
}

TEST_F(WorldLifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    Recorder& r = CreateObject("a").AddComponent<Recorder>(log, "a");
    // Disabled before its first frame, so Start has not run yet and must be kept for later.
    r.SetEnabled(false);
    world().StepFrames(1);
    // The first three calls come from adding and disabling the component; the frame itself adds
    // nothing.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    log.clear();
    r.SetEnabled(true);
    world().StepFrames(1);
    // OnEnable comes a second time, but Awake does not. Start, still owed, runs before the first
    // Update.
    EXPECT_THAT(log, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
    // Switched off between frames once it has run: no Update, and no LateUpdate either.
    log.clear();
    r.SetEnabled(false);
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("a.OnDisable"));
}

TEST_F(WorldLifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    SceneObject& object = CreateObject("a");
    Recorder& a = object.AddComponent<Recorder>(log, "a");
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        CreateObject("b").AddComponent<Recorder>(log, "b");
    };
    world().StepFrames(2);
    // The new component is woken on the spot, between the Update and LateUpdate of `a`, but gets
    // no LateUpdate in that frame. In the next one its Start comes before any Update, even that of
    // the older `a`.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                 "a.LateUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                 "b.LateUpdate"));
}

TEST_F(WorldLifecycle, ObjectDestroyedByAnEarlierUpdateIsNotUpdatedAgain) {
    Recorder& a = CreateObject("a").AddComponent<Recorder>(log, "a");
    SceneObject& b = CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    // Uses up the Start calls, so the log below holds one plain frame.
    world().StepFrames(1);
    log.clear();
    // `a` was created first and so updates first: `b` is marked before its turn and gets neither
    // Update nor LateUpdate.
    a.onUpdate = [&] { Destroy(b); };
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(WorldLifecycle, DestroyingAParentTakesItsChildrenParentsFirst) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent.GetTransform());
    Recorder& p = parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    Ref<SceneObject> childHandle = child;
    bool childReachableInOnDestroy = false;
    // Looks at the child from the parent's OnDestroy. It must still be there, because the subtree
    // is freed only after these calls.
    p.onDestroy = [&] { childReachableInOnDestroy = static_cast<bool>(childHandle); };
    log.clear();

    // Marks the whole subtree at once; the child is pending before any frame has run.
    Destroy(parent);
    EXPECT_TRUE(child.IsPendingDestroy());
    EXPECT_EQ(world().Find("child"), nullptr) << "lookups skip objects going away";
    world().StepFrames(1);
    // The whole subtree is disabled before any of it is destroyed, and in each round the parent
    // comes first.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_TRUE(childReachableInOnDestroy);
    EXPECT_FALSE(childHandle);
}

TEST_F(WorldLifecycle, DestroyingAComponentKeepsItsObject) {
    SceneObject& object = CreateObject("a");
    Recorder& r = object.AddComponent<Recorder>(log, "a");
    Destroy(r);
    // Lookups skip the component as soon as it is marked, although the object holds it until the
    // frame ends.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    world().StepFrames(1);
    EXPECT_TRUE(object.Components().empty());
    EXPECT_EQ(world().Find("a"), &object);
}

TEST_F(WorldLifecycle, OnDestroyMayDestroyAndCreateObjects) {
    Recorder& a = CreateObject("a").AddComponent<Recorder>(log, "a");
    SceneObject& b = CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    // Both calls come while the world is working through the objects to destroy, so that pass has
    // to cope with one more to destroy and a new one to keep.
    a.onDestroy = [&] {
        Destroy(b);
        CreateObject("made in OnDestroy");
    };
    Destroy(a.GetSceneObject());
    world().StepFrames(1);
    EXPECT_EQ(world().Find("b"), nullptr);
    EXPECT_NE(world().Find("made in OnDestroy"), nullptr);
}

// Objects destroyed together are freed together at the end of the pass: until then lookups made from
// OnDestroy handlers (a type looked up for the first time included) must not hand them out.
TEST_F(WorldLifecycle, LookupsFromOnDestroySkipObjectsDestroyedEarlierInThePass) {
    // Local to this test, so the world first looks the type up inside the OnDestroy handler, in
    // the middle of the pass.
    struct FirstLookedUpHere : Component {};
    SceneObject& first = CreateObject("first");
    first.AddComponent<FirstLookedUpHere>();
    Recorder& second = CreateObject("second").AddComponent<Recorder>(log, "second");
    CreateObject("kept").AddComponent<FirstLookedUpHere>();
    std::vector<std::string> seen;
    second.onDestroy = [&] {
        // Inactive ones are asked for too, so being switched off cannot be what keeps `first` out
        // of the result.
        for (FirstLookedUpHere* c : world().FindObjectsOfType<FirstLookedUpHere>(true))
            seen.push_back(c->GetSceneObject().Name());
        if (world().Find("first"))
            seen.push_back("found first");
    };
    // The order matters: by the time `second` gets its OnDestroy, `first` has been destroyed but
    // is not freed yet.
    Destroy(first);
    Destroy(second.GetSceneObject());
    world().StepFrames(1);
    EXPECT_THAT(seen, ElementsAre("kept"));
    EXPECT_THAT(world().FindObjectsOfType<FirstLookedUpHere>(true), testing::SizeIs(1));
    EXPECT_EQ(world().Objects().size(), 1u);
}

TEST_F(WorldLifecycle, HooksFrameTheFrame) {
    SceneObject& object = CreateObject("a");
    Recorder& r = object.AddComponent<Recorder>(log, "a");
    r.onUpdate = [&] { Destroy(object); };
    log.clear();
    // A value the clock cannot show here, so a hook that never ran is not mistaken for one that
    // saw frame 0.
    std::uint64_t frameSeenAtStart = 99;
    ListenerId start = world().AddFrameStartHook([&] {
        frameSeenAtStart = Time::FrameCount();
        log.push_back("start");
    });
    ListenerId end = world().AddFrameEndHook([&] { log.push_back("end"); });
    world().StepFrames(1);
    EXPECT_EQ(frameSeenAtStart, 0u) << "the clock advances after the start hooks";
    // The end hook runs after the destruction pass, so it finds the frame's marked objects already
    // gone.
    EXPECT_THAT(log, ElementsAre("start", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy", "end"))
        << "an object marked for destruction gets no LateUpdate";
    world().RemoveHook(start);
    world().RemoveHook(end);
    log.clear();
    // With both hooks removed and the object gone, a frame leaves nothing in the log.
    world().StepFrames(1);
    EXPECT_THAT(log, IsEmpty());
}

// A hook runs in place: it may remove itself and others and add many hooks (the list grows) and still use
// its own captures afterwards; added ones wait for the next frame, removed ones never run again.
TEST_F(WorldLifecycle, HooksMayAddAndRemoveHooksWhileTheyRun) {
    int laterRuns = 0, victimRuns = 0;
    // Captured by reference, because the ids are known only after the hooks have been added. Both
    // are set before the first frame runs.
    ListenerId self = 0, victim = 0;
    // 64 characters are more than common libraries store inside the string itself, so the text
    // sits in memory owned by the closure. Reading it after the removal would go wrong if the
    // closure had been freed or moved.
    self = world().AddFrameStartHook([&, own = std::string(64, 's')] {
        world().RemoveHook(self);
        world().RemoveHook(victim);
        // Enough additions to make the list of hooks grow while the world is walking through it.
        for (int i = 0; i < 64; ++i)
            world().AddFrameStartHook([&laterRuns] { ++laterRuns; });
        log.push_back(own.substr(0, 1));
    });
    victim = world().AddFrameStartHook([&victimRuns] { ++victimRuns; });
    // A null hook must not upset the frames that follow.
    world().AddFrameStartHook(nullptr);
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("s"));
    EXPECT_EQ(victimRuns, 0) << "removed before its turn in the same frame";
    EXPECT_EQ(laterRuns, 0) << "added during the frame's hooks";
    world().StepFrames(2);
    EXPECT_THAT(log, ElementsAre("s")) << "removed itself";
    // 64 hooks over 2 frames make 128. The first hook is gone by then, so no further ones are
    // added.
    EXPECT_EQ(laterRuns, 128);
}

TEST_F(WorldLifecycle, FindsByNameTagAndType) {
    SceneObject& a = CreateObject("a");
    SceneObject& b = CreateObject("b", &a.GetTransform());
    b.SetTag("Money");
    b.AddComponent<Recorder>(log, "b");
    SceneObject& c = CreateObject("c");
    c.SetTag("Money");
    c.SetActive(false);
    EXPECT_EQ(world().Find("b"), &b);
    EXPECT_EQ(world().FindWithTag("Money"), &b);
    // Counts the inactive `c` as well. Lookups by tag do not ask for activity, while those by type
    // below need the flag for it.
    EXPECT_EQ(world().FindAllWithTag("Money").size(), 2u);
    EXPECT_NE(world().FindObjectOfType<Recorder>(), nullptr);
    b.SetActive(false);
    EXPECT_EQ(world().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world().FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), b.GetComponent<Recorder>());
    // The search below an object follows the same rule: an inactive child is skipped unless asked
    // for.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(WorldLifecycle, StepSecondsStepsWholeFramesOfGameTime) {
    world().StepSeconds(0.5f);
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(Time::FrameCount(), 30u);
    Time::SetTimeScale(0.5f);
    // At half speed, half a second of game time takes 60 frames, which brings the count to 90.
    world().StepSeconds(0.5f);
    EXPECT_EQ(Time::FrameCount(), 90u);
    Time::SetTimeScale(0);
    // Game time cannot advance at scale 0, so the step falls back to the 30 frames that 0.5 s
    // takes at normal speed.
    world().StepSeconds(0.5f);
    EXPECT_EQ(Time::FrameCount(), 120u) << "a stopped clock must not hang the test";
    // 120 frames are 2 s of real time. Game time gained 0.5 s in each of the first two steps and
    // nothing in the third.
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-4);
}

// The kept list of a type must follow every change the search would see, or it would hand out freed objects.
TEST_F(WorldLifecycle, KeptListsOfATypeFollowEveryChangeOfTheWorld) {
    struct Marker : Component {};
    // A derived class has to show up in the base type's lists too, so adding one must refresh
    // those as well.
    struct SubMarker : Marker {};
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent.GetTransform());
    SceneObject& other = CreateObject("other");
    child.AddComponent<Marker>();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Set by the second change and used by a later one that destroys it.
    Marker* added = nullptr;
    // The changes build on each other, so their order matters: each starts from the world the one
    // before it left.
    const Change changes[] = {
        {"nothing yet", [] {}},
        {"a component added to an older object", [&] { added = &other.AddComponent<Marker>(); }},
        {"a derived one added before it, to the oldest object", [&] { parent.AddComponent<SubMarker>(); }},
        {"the parent deactivated", [&] { parent.SetActive(false); }},
        {"the parent activated again", [&] { parent.SetActive(true); }},
        {"the child moved under an inactive object",
         [&] {
             // `other` stays inactive for the changes that follow, and its own component leaves
             // the active list along with the child's.
             other.SetActive(false);
             child.GetTransform().SetParent(&other.GetTransform());
         }},
        {"the child moved back", [&] { child.GetTransform().SetParent(&parent.GetTransform()); }},
        {"an object marked for destruction", [&] { Destroy(child); }},
        {"the frame ended", [&] { world().StepFrames(1); }},
        {"a component destroyed",
         [&] {
             Destroy(*added);
             world().StepFrames(1);
         }},
        {"new objects", [&] { CreateObject("new").AddComponent<Marker>(); }},
        {"a component marked for destruction", [&] { Destroy(*parent.GetComponent<SubMarker>()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Fills both kept lists, the active one and the full one, before each change. A list first
        // made afterwards would be right even if nothing refreshed it.
        world().ObjectsOfType<Marker>(); // kept from before the change
        world().ObjectsOfType<Marker>(true);
        change.make();
        // Three ways to the same answer: the kept list against the search, and then the search
        // against the walk by hand.
        EXPECT_EQ(world().ObjectsOfType<Marker>(), world().FindObjectsOfType<Marker>());
        EXPECT_EQ(world().ObjectsOfType<Marker>(true), world().FindObjectsOfType<Marker>(true));
        EXPECT_EQ(world().FindObjectsOfType<Marker>(), SearchedByHand<Marker>(false));
        EXPECT_EQ(world().FindObjectsOfType<Marker>(true), SearchedByHand<Marker>(true));
        EXPECT_EQ(world().FindObjectsOfType<SubMarker>(true), SearchedByHand<SubMarker>(true));
        // Taking the front needs at least one marker left after every change. After the last one
        // it is the marker on the object named "new".
        EXPECT_EQ(world().FindObjectOfType<Marker>(true), SearchedByHand<Marker>(true).front());
    }
    // A reset has to empty the kept lists as well, or they would hand out the old world's freed
    // components.
    World::Reset();
    EXPECT_THAT(world().ObjectsOfType<Marker>(true), IsEmpty());
}

// The activity in the hierarchy is kept, not walked: it must follow parents switched and objects moved, and
// lifecycle calls made from OnEnable/OnDisable must already see the whole subtree's new activity.
TEST_F(WorldLifecycle, ActivityInTheHierarchyFollowsParentsAndMoves) {
    SceneObject& root = CreateObject("root");
    SceneObject& middle = CreateObject("middle", &root.GetTransform());
    SceneObject& leaf = CreateObject("leaf", &middle.GetTransform());
    SceneObject& off = CreateObject("off");
    off.SetActive(false);
    // Created under a parent that is already off, so it must start out inactive without any switch
    // to follow.
    SceneObject& offChild = CreateObject("offChild", &off.GetTransform());
    Recorder& recorder = middle.AddComponent<Recorder>(log, "m");
    // Starts as true, so the check at the end passes only if the callback really wrote false.
    bool leafActiveInCallback = true;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Each change works on the state left by the one before. The leaf, for example, is switched
    // off while the root is off, and must stay inactive when the root comes back.
    const Change changes[] = {
        {"the root deactivated", [&] { root.SetActive(false); }},
        {"the leaf deactivated under an inactive root", [&] { leaf.SetActive(false); }},
        {"the root activated again", [&] { root.SetActive(true); }},
        {"the leaf activated", [&] { leaf.SetActive(true); }},
        {"the middle moved under an inactive object",
         [&] { middle.GetTransform().SetParent(&off.GetTransform()); }},
        {"the inactive object activated", [&] { off.SetActive(true); }},
        {"the inactive object deactivated again", [&] { off.SetActive(false); }},
        {"the middle made a root", [&] { middle.GetTransform().SetParent(nullptr); }},
        {"an object created under an inactive one", [&] { CreateObject("new", &offChild.GetTransform()); }},
        {"the middle moved back under the root, with the root inactive",
         [&] {
             // Until here the middle was an active root, so the move itself has to switch it and
             // the leaf below it off.
             root.SetActive(false);
             middle.GetTransform().SetParent(&root.GetTransform());
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        // Goes through every object after each change, not only those it touched, so activity that
        // spreads too far shows as well.
        for (SceneObject* object : world().Objects())
            EXPECT_EQ(object->ActiveInHierarchy(), ActiveByWalking(*object)) << object->Name();
        // This component is never disabled itself, so it is active exactly when its object is.
        EXPECT_EQ(recorder.IsActiveAndEnabled(), ActiveByWalking(middle));
    }
    // OnDisable of the middle runs once its whole subtree is inactive.
    root.SetActive(true);
    struct Watcher : Component {
        SceneObject* watched = nullptr;
        bool* seen = nullptr;
        void OnDisable() override { *seen = watched->ActiveInHierarchy(); }
    };
    Watcher& watcher = middle.AddComponent<Watcher>();
    watcher.watched = &leaf;
    watcher.seen = &leafActiveInCallback;
    // The leaf was active up to this call and sits below the middle. Seeing it inactive from the
    // middle's OnDisable means the activity is updated for the whole subtree before callbacks run.
    root.SetActive(false);
    EXPECT_FALSE(leafActiveInCallback);
}

// The world stops calling an Update or LateUpdate a class does not have; the rest of the lifecycle stays.
TEST_F(WorldLifecycle, ClassesWithoutAnUpdateStillStartAndLateUpdate) {
    struct LateOnly : Component {
        std::vector<std::string>* log = nullptr;
        void Start() override { log->push_back("late.Start"); }
        void LateUpdate() override { log->push_back("late.LateUpdate"); }
    };
    // Inherits Start and LateUpdate and adds an Update. What the world learns about the base class
    // having none must not be applied to this one.
    struct UpdateAddedLater : LateOnly {
        void Update() override { log->push_back("derived.Update"); }
    };
    SceneObject& object = CreateObject("a");
    // Setting the log after the component has been added is early enough, since the hooks that use
    // it first run in the next frame.
    object.AddComponent<LateOnly>().log = &log;
    world().StepFrames(2);
    EXPECT_THAT(log, ElementsAre("late.Start", "late.LateUpdate", "late.LateUpdate"));
    log.clear();
    object.AddComponent<UpdateAddedLater>().log = &log;
    world().StepFrames(2);
    // The second component logs "late.Start" through the inherited hook. Its Update runs in both
    // frames, although the older component of the base class has none.
    EXPECT_THAT(log, ElementsAre("late.Start", "derived.Update", "late.LateUpdate", "late.LateUpdate",
                                 "derived.Update", "late.LateUpdate", "late.LateUpdate"));
}

// Components update in their objects' creation order (then the order they were added in), whatever order
// they started running in; one added by an OnDestroy to a new child of the dying object goes with it.
TEST_F(WorldLifecycle, UpdatesKeepCreationOrderWhateverOrderComponentsStartRunningIn) {
    SceneObject& a = CreateObject("a");
    Recorder& a1 = a.AddComponent<Recorder>(log, "a1");
    SceneObject& b = CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    CreateObject("c").AddComponent<Recorder>(log, "c");
    // With the first component disabled and `b` inactive, only `c` runs in the first frame. The
    // others join later as `b`, `a2` and `a1`, the reverse of the order checked below.
    a1.SetEnabled(false);
    b.SetActive(false);
    world().StepFrames(1);
    b.SetActive(true);
    a.AddComponent<Recorder>(log, "a2");
    a1.SetEnabled(true);
    world().StepFrames(1);
    // Drops the frame in which the newcomers start, so that only a settled one is compared.
    log.clear();
    world().StepFrames(1);
    EXPECT_THAT(log, ElementsAre("a1.Update", "a2.Update", "b.Update", "c.Update", "a1.LateUpdate",
                                 "a2.LateUpdate", "b.LateUpdate", "c.LateUpdate"));

    log.clear();
    // The child is made while its parent is being destroyed. It is woken on the spot but goes with
    // the parent before it ever starts.
    a1.onDestroy = [&] { CreateObject("late", &a.GetTransform()).AddComponent<Recorder>(log, "late"); };
    Destroy(a);
    world().StepFrames(2);
    // `a` was marked before the first frame and gets no updates in it. The late object shows only
    // Awake and OnEnable, and the second frame runs without it.
    EXPECT_THAT(log, ElementsAre("b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "a1.OnDisable",
                                 "a2.OnDisable", "a1.OnDestroy", "late.Awake", "late.OnEnable",
                                 "a2.OnDestroy", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"));
    EXPECT_EQ(world().Find("late"), nullptr);
}

// Depth first, each object's own components before its children's; an inactive branch only when asked.
TEST_F(WorldLifecycle, ComponentsInChildrenComeDepthFirst) {
    struct Named : Component {
        explicit Named(std::string n) : name(std::move(n)) {}
        std::string name;
    };
    SceneObject& root = CreateObject("root");
    root.AddComponent<Named>("root");
    SceneObject& a = CreateObject("a", &root.GetTransform());
    a.AddComponent<Named>("a1");
    a.AddComponent<Named>("a2");
    CreateObject("a.child", &a.GetTransform()).AddComponent<Named>("a.child");
    SceneObject& b = CreateObject("b", &root.GetTransform());
    b.AddComponent<Named>("b");
    CreateObject("b.child", &b.GetTransform()).AddComponent<Named>("b.child");
    // Takes `b.child` out as well, although its own flag stays on.
    b.SetActive(false);
    auto names = [](const std::vector<Named*>& found) {
        std::vector<std::string> out;
        for (const Named* n : found)
            out.push_back(n->name);
        return out;
    };
    EXPECT_THAT(names(root.GetComponentsInChildren<Named>()), ElementsAre("root", "a1", "a2", "a.child"));
    EXPECT_THAT(names(root.GetComponentsInChildren<Named>(true)),
                ElementsAre("root", "a1", "a2", "a.child", "b", "b.child"));
    // The object the search starts from is not exempt: being inactive, it does not even give its
    // own component.
    EXPECT_THAT(names(b.GetComponentsInChildren<Named>()), IsEmpty());
}

TEST_F(WorldLifecycle, ResetDestroysEverythingAndLeavesAFreshWorld) {
    SceneObject& keep = CreateObject("keep");
    keep.AddComponent<Recorder>(log, "k");
    // Protects the object from scene loads only; a reset takes it all the same.
    world().DontDestroyOnLoad(keep);
    Ref<SceneObject> handle = keep;
    world().StepFrames(3);
    World::Reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(log.back(), "k.OnDestroy");
    // The clock starts over too, so frame numbers in one test do not depend on what ran before.
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_THAT(world().Objects(), IsEmpty());
    // The world must work again after the reset, right through to a LateUpdate.
    CreateObject("again").AddComponent<Recorder>(log, "again");
    world().StepFrames(1);
    EXPECT_EQ(log.back(), "again.LateUpdate");
}

// [SECTION] Scenes

class WorldScenes : public WorldLifecycle {
protected:
    // The order of registration gives the scenes their indices: "Start" is 0 and "Main" is 1. The
    // builders reach `log` and `mainBuilds` through `this` and run only when their scene is
    // loaded.
    void SetUp() override {
        WorldLifecycle::SetUp();
        world().RegisterScene("Start", [this] {
            SceneObject& manager = CreateObject("Manager");
            manager.AddComponent<Recorder>(log, "manager");
            // Created before the manager is made persistent, so the child has to be carried over
            // along with its root.
            CreateObject("Settings", &manager.GetTransform());
            world().DontDestroyOnLoad(manager);
        });
        world().RegisterScene("Main", [this] {
            ++mainBuilds;
            CreateObject("Counter").AddComponent<Recorder>(log, "counter");
        });
    }
    int mainBuilds = 0;
};

TEST_F(WorldScenes, ReloadReplacesSceneObjectsAndKeepsPersistentOnes) {
    std::vector<std::string> loaded;
    world().sceneLoaded.AddListener([&](const std::string& name) { loaded.push_back(name); });
    world().LoadSceneImmediately("Start");
    Ref<SceneObject> manager = world().Find("Manager");
    // Only queues the load. Nothing is built until the frame has ended.
    world().LoadScene("Main");
    EXPECT_EQ(mainBuilds, 0) << "loads wait for the end of the frame";
    world().StepFrames(1);
    Ref<SceneObject> counter = world().Find("Counter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(world().ActiveSceneName(), "Main");
    EXPECT_EQ(world().ActiveSceneIndex(), 1);

    // Index 1 is the scene already active. Loading it again must build it anew, not be skipped as
    // a load that changes nothing.
    world().LoadScene(1);
    world().StepFrames(1);
    EXPECT_EQ(mainBuilds, 2);
    EXPECT_FALSE(counter) << "the old scene's objects are gone";
    EXPECT_NE(world().Find("Counter"), nullptr);
    EXPECT_TRUE(manager);
    EXPECT_NE(world().Find("Settings"), nullptr) << "children of a persistent root come along";
    // Being made persistent moves the object into a scene of its own, which is why replacing the
    // active one leaves it alone.
    EXPECT_EQ(manager->SceneId(), kPersistentScene);
    // The event comes once per load, the reload included.
    EXPECT_THAT(loaded, ElementsAre("Start", "Main", "Main"));
}

TEST_F(WorldScenes, UnknownSceneLogsAnErrorAndLoadsNothing) {
    world().LoadSceneImmediately("Main");
    LogCapture capture;
    world().LoadScene("Nowhere");
    // Only two scenes are registered, so this index is out of range.
    world().LoadScene(7);
    // Gives a load that was queued in spite of the error the chance to happen and be seen.
    world().StepFrames(1);
    EXPECT_TRUE(capture.Contains("Nowhere"));
    EXPECT_TRUE(capture.Contains("7"));
    EXPECT_EQ(world().ActiveSceneName(), "Main");
    // The one build is from the load at the top of the test.
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(WorldScenes, LoadRequestedDuringAFrameKeepsUpdatedObjectsAlive) {
    world().LoadSceneImmediately("Main");
    auto* counter = world().FindObjectOfType<Recorder>();
    counter->onUpdate = [&] {
        // Replaces the scene while one of its own components is updating. That component must
        // survive until its callback returns, as the next line still uses what the callback
        // captured.
        world().LoadSceneImmediately("Main");
        log.push_back("still here");
    };
    world().StepFrames(1);
    // Once before the frame and once from the callback. The new counter has no callback set, so it
    // does not load the scene again.
    EXPECT_EQ(mainBuilds, 2);
    EXPECT_NE(std::find(log.begin(), log.end(), "still here"), log.end());
}

} // namespace
