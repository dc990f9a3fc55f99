/*
 * Checks the pose arithmetic of Transform and the tree it forms. World positions, rotations and
 * scales are compared with values worked out by hand, within a tolerance, for single parents, for
 * chains of three and across changes of parent. The later tests cover the structure: cycles are
 * refused, children keep their order, and a path of names leads to a descendant. Angles are in
 * degrees, and a child's pose is local to its parent unless it is set through the world setters.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"

namespace glm {
// GoogleTest finds this through argument-dependent lookup, which is why it has to stand in
// namespace glm. Without it a failed comparison would print raw bytes.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected) {
  // The limit applies to x, y and z separately. A NaN fails, since comparing it is false.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(kTolerance)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected) {
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped. For unit quaternions it is the cosine of half the angle between them, so a slack of
  // 1e-4 lets about 1.6 degrees through.
  if (std::abs(glm::dot(actual, expected)) > 1.0f - kTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ";
}

class TransformTest : public ::testing::Test {
 protected:
  // Without a parent the new object is a root. The transform lives in the fixture's world and must
  // not be used after it.
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent).GetTransform();
  }
  World world;
};

struct PoseCase {
  const char* what;
  Vec3 parentPosition;
  Vec3 parentEuler;
  Vec3 parentScale;
  Vec3 childLocal;
  Vec3 childWorld;
};

TEST_F(TransformTest, AChildsWorldPositionAppliesTheParentsScaleThenRotationThenPosition) {
  // The last row shows the order: (1, 0, 0) is scaled to (2, 0, 0), the quarter turn about y takes
  // that to (0, 0, -2), and the position makes it (0, 5, -2).
  const PoseCase cases[] = {
      {"identity parent", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {"moved parent", {10, 0, -1}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, 2}},
      {"turned parent, forward", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
      {"turned parent, right", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
      {"pitched parent", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
      {"scaled parent", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
      {"all three", {0, 5, 0}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {0, 5, -2}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Transform& parent = w.CreateObject("Parent").GetTransform();
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalEulerAngles(c.parentEuler);
    parent.SetLocalScale(c.parentScale);
    Transform& child = w.CreateObject("Child", &parent).GetTransform();
    child.SetLocalPosition(c.childLocal);
    EXPECT_TRUE(Near(child.Position(), c.childWorld));
    EXPECT_TRUE(Near(parent.TransformPoint(c.childLocal), c.childWorld));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(c.childWorld), c.childLocal));

    // The setter takes a world position and has to undo the parent's pose. Under the scale (2, 3,
    // 4) one unit up in the world is a third of a local unit.
    child.SetPosition(c.childWorld + Vec3(0, 1, 0));
    EXPECT_TRUE(Near(child.Position(), c.childWorld + Vec3(0, 1, 0)));
  }
}

struct ForwardCase {
  Vec3 euler;
  Vec3 forward;
};

TEST_F(TransformTest, ForwardIsLocalPlusZTurnedByTheWorldRotation) {
  const ForwardCase cases[] = {
      {{0, 0, 0}, {0, 0, 1}},  {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
      {{0, -90, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},
  };
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    World w;
    Transform& t = w.CreateObject("T").GetTransform();
    t.SetLocalEulerAngles(c.euler);
    EXPECT_TRUE(Near(t.Forward(), c.forward));
    // Up cross forward gives right in this convention, so a mirrored axis would fail here.
    EXPECT_TRUE(Near(glm::cross(t.Up(), t.Forward()), t.Right()));
  }

  // Two quarter turns about y add up to a half turn, so the child looks along -z.
  Transform& parent = Make("Parent");
  Transform& child = Make("Child", &parent);
  parent.SetLocalEulerAngles({0, 90, 0});
  child.SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
  EXPECT_TRUE(SameRotation(child.Rotation(), parent.Rotation() * child.LocalRotation()));

  // This sets the world rotation, so the local one must become the inverse of the parent's turn.
  child.SetRotation(IdentityQuat());
  EXPECT_TRUE(Near(child.Forward(), {0, 0, 1}));
  EXPECT_TRUE(SameRotation(child.LocalRotation(), glm::inverse(parent.Rotation())));
}

TEST_F(TransformTest, MovingAnAncestorMovesEveryDescendant) {
  Transform& top = Make("Top");
  Transform& middle = Make("Middle", &top);
  Transform& bottom = Make("Bottom", &middle);
  middle.SetLocalPosition({0, 1, 0});
  bottom.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(bottom.Position(), {0, 1, 1}));

  top.SetLocalPosition({5, 0, 0});
  EXPECT_TRUE(Near(middle.Position(), {5, 1, 0}));  // refreshes the middle before the bottom is read
  top.SetLocalEulerAngles({0, 90, 0});
  // The quarter turn takes the offset (0, 1, 1) from the top to (1, 1, 0), and adding (5, 0, 0)
  // gives (6, 1, 0). Doubling the scale below doubles that offset to (2, 2, 0).
  EXPECT_TRUE(Near(bottom.Position(), {6, 1, 0}));
  top.SetLocalScale({2, 2, 2});
  EXPECT_TRUE(Near(bottom.Position(), {7, 2, 0}));
  EXPECT_TRUE(Near(bottom.LossyScale(), {2, 2, 2}));
  // Every matrix is clean now: a move changes the translation alone and keeps the turn and scale.
  top.SetLocalPosition({0, 0, 3});
  // Scaled to (2, 0, 0), turned to (0, 0, -2), then moved by (0, 0, 3).
  EXPECT_TRUE(Near(top.TransformPoint({1, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(bottom.Position(), {2, 2, 3}));
  middle.SetPosition({1, 1, 1});
  // Worked backwards: (1, 1, 1) less the top's position is (1, 1, -2), undoing the turn gives (2,
  // 1, 1), and halving that gives the local position.
  EXPECT_TRUE(Near(middle.LocalPosition(), {1, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(bottom.Position(), {3, 1, 1}));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});

  Transform& kept = Make("Kept");
  kept.SetLocalPosition({1, 2, 3});
  kept.SetLocalEulerAngles({0, 45, 0});
  kept.SetLocalScale({4, 4, 4});
  const Quat rotation = kept.Rotation();
  kept.SetParent(&parent);
  EXPECT_EQ(kept.Parent(), &parent);
  EXPECT_TRUE(Near(kept.Position(), {1, 2, 3}));
  EXPECT_TRUE(SameRotation(kept.Rotation(), rotation));
  EXPECT_TRUE(Near(kept.LossyScale(), {4, 4, 4}));
  // A world scale of 4 under a parent scaled by 2 needs a local scale of 2.
  EXPECT_TRUE(Near(kept.LocalScale(), {2, 2, 2}));

  kept.SetParent(nullptr);
  EXPECT_EQ(kept.Parent(), nullptr);
  EXPECT_TRUE(Near(kept.Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(kept.LocalScale(), {4, 4, 4}));

  Transform& local = Make("Local");
  local.SetLocalPosition({0, 0, 1});
  // With false the local pose is kept and the world pose moves: (0, 0, 1) doubles, turns to (2, 0,
  // 0) and lands at x = 12.
  local.SetParent(&parent, false);
  EXPECT_TRUE(Near(local.LocalPosition(), {0, 0, 1}));
  EXPECT_TRUE(Near(local.Position(), {12, 0, 0}));
}

TEST_F(TransformTest, SetParentRefusesACycle) {
  Transform& top = Make("Top");
  Transform& bottom = Make("Bottom", &top);
  EXPECT_THROW(top.SetParent(&bottom), std::invalid_argument);
  EXPECT_THROW(top.SetParent(&top), std::invalid_argument);
  // The refused calls must leave the links as they were, in both directions.
  EXPECT_EQ(top.Parent(), nullptr);
  EXPECT_EQ(bottom.Parent(), &top);
  EXPECT_EQ(top.ChildCount(), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
  Transform& root = Make("Canvas");
  Transform& screens = Make("Screens", &root);
  Transform& round = Make("RoundScreen", &screens);
  Transform& result = Make("ResultScreen", &screens);
  Transform& title = Make("Title", &result);
  Make("Title", &result);  // a second of the same name: the first one is found

  EXPECT_EQ(root.Find("Screens/ResultScreen/Title"), &title);
  EXPECT_EQ(root.Find("Screens/RoundScreen"), &round);
  EXPECT_EQ(root.Find(""), &root);
  EXPECT_EQ(root.Find("RoundScreen"), nullptr) << "a path starts at the children";
  EXPECT_EQ(root.Find("Screens/Missing"), nullptr);
  EXPECT_EQ(screens.ChildCount(), 2);
  EXPECT_EQ(&screens.Child(1), &result);
  EXPECT_EQ(result.SiblingIndex(), 1);
  EXPECT_TRUE(title.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(title));

  // Taking the first child away moves the remaining sibling from index 1 to 0.
  round.SetParent(&result);
  EXPECT_EQ(result.SiblingIndex(), 0);
  EXPECT_EQ(root.Find("Screens/ResultScreen/RoundScreen"), &round);
}

}  // namespace
}  // namespace engine
