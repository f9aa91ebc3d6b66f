// Transforms: world-space conversions through rotated and scaled parents, reparenting and hierarchy queries.
#include "tests/platform/engine/WorldFixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <numeric>
#include <random>

using namespace engine;

namespace {

// Checks world and local values of transforms against worked examples, against a slow walk up the
// hierarchy and against the quaternion and matrix operations beneath them. The fixture supplies a
// moved, turned and scaled parent and a separate child, which tests attach as they need. Results
// are compared through this helper with a tolerance per axis, except in the random test, which
// demands equal bits.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public enginetest::WorldTest {
protected:
    // A parent moved to (10, 0, 0), turned 90° about Y and scaled by 2.
    Transform& parent = CreateObject("parent").GetTransform();
    // Starts as a root with no link to parent, so each test chooses when to attach it and which
    // values to keep.
    Transform& child = CreateObject("child").GetTransform();
    std::vector<std::string> log;
    void SetUp() override {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
    }
};

TEST_F(TransformTest, ChildWorldValuesComposeThroughTheParent) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    // +X turned 90° about Y is -Z, scaled by 2.
    ExpectNear(child.Position(), {10, 0, -2});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, 4, 5})), {3, 4, 5});

    child.SetPosition({10, 6, 0});
    // The world offset from the parent is (0, 6, 0). The turn about Y leaves it alone and the
    // scale of 2 halves it to 3.
    ExpectNear(child.LocalPosition(), {0, 3, 0});
    child.SetRotation(Quaternion::Identity());
    // Undoing the parent's 90° takes a local turn of -90°, which is reported as 270. The tolerance
    // is wider because these are degrees.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, 1e-2f);
}

// World matrices are kept between calls: each change up the hierarchy must still reach the grandchild.
TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheHierarchy) {
    child.SetParent(&parent, false);
    Transform& grandchild = CreateObject("grandchild", &child).GetTransform();
    grandchild.SetLocalPosition({1, 0, 0});
    Transform& other = CreateObject("other").GetTransform();
    other.SetLocalPosition({0, 5, 0});
    struct Change {
        const char* what;
        std::function<void()> make;
        Vector3 grandchildAt;
    };
    // The changes build on each other, so their order matters. Moving the child to (20, 3, 0)
    // under a scale of 3 gives it the local position (0, 1, 0). Under other, at height 5, the
    // grandchild is then at 5 + 1 + 1 = 7, and as a root's child at 1 + 1 = 2.
    const Change changes[] = {
        {"parent moved",
         [&] {
             parent.SetLocalPosition({20, 0, 0});
         },
         {20, 0, -2}},
        {"parent turned",
         [&] {
             parent.SetLocalEulerAngles({0, 0, 0});
         },
         {22, 0, 0}},
        {"parent scaled",
         [&] {
             parent.SetLocalScale({3, 3, 3});
         },
         {23, 0, 0}},
        {"child moved through world space",
         [&] {
             child.SetPosition({20, 3, 0});
         },
         {23, 3, 0}},
        {"child rotated",
         [&] {
             child.Rotate({0, 0, 90});
         },
         {20, 6, 0}},
        {"child moved to another parent", [&] { child.SetParent(&other, false); }, {0, 7, 0}},
        {"child made a root", [&] { child.SetParent(nullptr, false); }, {0, 2, 0}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Reading the matrix and its inverse before the change makes sure both are already kept,
        // so a change that failed to reach the grandchild would show up as an old value below.
        ExpectNear(grandchild.Position(), grandchild.LocalToWorldMatrix().MultiplyPoint({}));
        ExpectNear(grandchild.InverseTransformPoint(grandchild.Position()), {});
        change.make();
        ExpectNear(grandchild.Position(), change.grandchildAt);
        ExpectNear(grandchild.TransformPoint({}), change.grandchildAt);
        // The kept inverse follows too.
        ExpectNear(grandchild.InverseTransformPoint(change.grandchildAt), {});
    }
}

// The world values worked out the slow way: every ancestor's local values, multiplied up from the root.
struct Walked {
    Matrix4x4 matrix;
    Quaternion rotation;
    Vector3 scale;
};
// Multiplies as ((root * a) * b) * c, with the parent on the left. The grouping matters because
// float products are not associative and the results are compared bit for bit. Scales are
// multiplied per axis, without regard to rotation.
Walked WalkToRoot(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    if (!t.Parent())
        return {local, t.LocalRotation(), t.LocalScale()};
    const Walked up = WalkToRoot(*t.Parent());
    return {up.matrix * local, up.rotation * t.LocalRotation(), Vector3::Scale(up.scale, t.LocalScale())};
}

// Kept world values are exactly (bit for bit) the walked ones after any mix of changes, reparenting and
// queries at any depth; a change gives a new stamp to the changed transform and everything under it, and
// to nothing else.
TEST_F(TransformTest, KeptWorldValuesEqualAWalkOfTheHierarchyAfterAnyChange) {
    std::vector<Transform*> all{&parent, &child};
    // Index i / 2 hangs t0 and t1 under parent, t2 and t3 under child, t4 and t5 under t0 and so
    // on, giving two trees up to three levels deep, such as child, t2, t8.
    for (int i = 0; i < 10; ++i)
        all.push_back(
            &CreateObject("t" + std::to_string(i), all[static_cast<std::size_t>(i / 2)]).GetTransform());
    // The fixed seed repeats the same changes on each run of a build, so the round named in a
    // failure can be reached again.
    std::mt19937 random(7);
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        // Taken before the change, to tell afterwards which transforms got a new stamp.
        std::vector<std::uint64_t> stamps;
        for (Transform* t : all)
            stamps.push_back(t->WorldStamp());
        Transform& changed = *pick();
        bool moved = true;
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            changed.SetLocalPosition({value(), value(), value()});
            break;
        case 1:
            changed.SetLocalEulerAngles({value() * 60, value() * 60, value() * 60});
            break;
        case 2:
            // value() lies between -3 and 3, so each factor stays between 0.25 and 1.75. A zero
            // scale would leave no inverse for the SetPosition case.
            changed.SetLocalScale({1 + value() / 4, 1 + value() / 4, 1 + value() / 4});
            break;
        case 3:
            changed.SetPosition({value(), value(), value()});
            break;
        default: {
            // Every seventh round asks for a root. A target that is the changed transform or lies
            // under it would form a cycle, so that becomes a root as well.
            Transform* to = round % 7 == 0 ? nullptr : pick();
            if (to && to->IsChildOf(changed))
                to = nullptr;
            // Compared before SetParent overwrites the old parent. Asking for the parent it
            // already has is no change and must leave every stamp as it was.
            moved = to != changed.Parent();
            changed.SetParent(to, round % 2 == 0);
        }
        }
        // Queried in a shuffled order, so some are brought up to date through a parent, some directly.
        std::vector<std::size_t> order(all.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i : order) {
            const Transform& t = *all[i];
            const Walked walked = WalkToRoot(t);
            // Compares raw bytes, so even a difference in the last bit or in the sign of a zero
            // fails.
            ASSERT_EQ(std::memcmp(t.LocalToWorldMatrix().m, walked.matrix.m, sizeof walked.matrix.m), 0) << i;
            ASSERT_TRUE(t.Rotation() == walked.rotation) << i;
            ASSERT_EQ(t.LossyScale(), walked.scale) << i;
            // Checks both directions: a missing new stamp fails, and so does a needless one.
            // IsChildOf counts the transform itself, so the changed one is included.
            ASSERT_EQ(t.WorldStamp() != stamps[i], moved && t.IsChildOf(changed)) << i;
        }
    }
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    child.SetLocalPosition({1, 2, 3});
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {1, 2, 3});
    // The parent scales by 2, so keeping a world scale of 1 means the child's local scale has to
    // become one half.
    ExpectNear(child.LossyScale(), {1, 1, 1});
    EXPECT_NEAR(Quaternion::Angle(child.Rotation(), Quaternion::Identity()), 0, 0.1f);

    child.SetParent(nullptr, true);
    // For a root, local and world values are the same, so the kept world position appears as the
    // local one.
    ExpectNear(child.LocalPosition(), {1, 2, 3});
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {1, 2, 3});
    // Attached, detached and attached again, the child must be listed once.
    EXPECT_EQ(parent.ChildCount(), 1);
}

TEST_F(TransformTest, RefusesCyclesAndFindsByPath) {
    child.SetParent(&parent);
    Transform& grandchild = CreateObject("leaf", &child).GetTransform();
    // Would close a loop through its own grandchild. The call is ignored and parent stays a root,
    // as it does when asked to be its own parent.
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.Parent(), nullptr);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.Parent(), nullptr);

    EXPECT_EQ(parent.Find("child/leaf"), &grandchild);
    EXPECT_EQ(parent.Find("child"), &child);
    // Each path step looks only among direct children, so a deeper object is not found by its bare
    // name.
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(parent.Find("child/nothing"), nullptr);
    EXPECT_TRUE(grandchild.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(grandchild));
    EXPECT_EQ(&grandchild.Root(), &parent);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& a = CreateObject("a", &parent).GetTransform();
    Transform& b = CreateObject("b", &parent).GetTransform();
    Transform& c = CreateObject("c", &parent).GetTransform();
    a.SetAsLastSibling();
    c.SetAsFirstSibling();
    // From a, b, c the first call gives b, c, a and the second c, b, a.
    EXPECT_THAT(parent.Children(), ::testing::ElementsAre(&c, &b, &a));
    EXPECT_EQ(b.SiblingIndex(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesComponents) {
    child.GetSceneObject().AddComponent<enginetest::Recorder>(log, "c");
    parent.GetSceneObject().SetActive(false);
    child.SetParent(&parent);
    child.SetParent(nullptr);
    // Only the parent is switched off, but a component is enabled only while its whole chain of
    // parents is active, so moving in and out is enough to disable and enable it. Awake runs once.
    EXPECT_THAT(log, ::testing::ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

// Euler angles leave out the turns of zero degrees; the result must be the full product all the same.
TEST(QuaternionTest, EulerIsTheProductOfItsThreeTurns) {
    // Covers all eight combinations of zero and non-zero axes, since each one leaves out different
    // turns.
    const Vector3 angles[] = {{0, 0, 0},   {30, 0, 0},  {0, -45, 0},  {0, 0, 170},     {12, 34, 0},
                              {-8, 0, 71}, {0, 90, 15}, {30, 45, 60}, {-150, 200, -20}};
    for (Vector3 d : angles) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        // Read from right to left: the turn about Z is applied first, then X, then Y.
        const Quaternion full = Quaternion::AngleAxis(d.y, {0, 1, 0}) *
                                Quaternion::AngleAxis(d.x, {1, 0, 0}) * Quaternion::AngleAxis(d.z, {0, 0, 1});
        const Quaternion q = Quaternion::Euler(d);
        EXPECT_FLOAT_EQ(q.x, full.x);
        EXPECT_FLOAT_EQ(q.y, full.y);
        EXPECT_FLOAT_EQ(q.z, full.z);
        EXPECT_FLOAT_EQ(q.w, full.w);
    }
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
    // Translation, rotation and uneven scale together, so that the inverse has to undo all three.
    Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
    Matrix4x4 product = m * m.Inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4x4::Identity().m[i], 1e-5f) << i;
    Vector3 p{4, 5, 6};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    // A vector ignores the translation and stays zero, while the same input taken as a point lands
    // on the translation.
    ExpectNear(m.MultiplyVector({0, 0, 0}), {0, 0, 0});
    ExpectNear(m.MultiplyPoint({0, 0, 0}), {1, -2, 3});
}

} // namespace
