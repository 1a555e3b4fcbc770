#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/World.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }

// root -> arm -> hand, each one unit along its parent's x.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &world.CreateObject("root").transform();
        arm = &world.CreateObject("arm", &root->object()).transform();
        hand = &world.CreateObject("hand", &arm->object()).transform();
        other = &world.CreateObject("other").transform();
        arm->SetLocalPosition({1, 0, 0});
        hand->SetLocalPosition({1, 0, 0});
        other->SetPosition({0, 0, 5});
    }
    World world;
    Transform *root, *arm, *hand, *other;
};

}  // namespace

TEST_F(TransformTest, CachedWorldPoseFollowsEveryAncestorMove) {
    ExpectNear(hand->Position(), {2, 0, 0});  // read once so the pose is cached
    root->SetPosition({0, 1, 0});
    ExpectNear(hand->Position(), {2, 1, 0});
    root->SetRotation(Yaw(90));  // x turns into -z
    ExpectNear(hand->Position(), {0, 1, -2});
    ExpectSameRotation(hand->Rotation(), Yaw(90));
    ExpectNear(hand->TransformPoint({1, 0, 0}), {0, 1, -3});
    ExpectNear(hand->InverseTransformPoint({0, 1, -3}), {1, 0, 0});
    root->SetLocalScale({2, 2, 2});
    ExpectNear(hand->LossyScale(), {2, 2, 2});
    ExpectNear(hand->Position(), {0, 1, -4});
    // A write through a world setter lands where asked under a turned, scaled parent.
    hand->SetPosition({3, 0, 3});
    ExpectNear(hand->Position(), {3, 0, 3});
    ExpectNear(Vector3(hand->LocalToWorld()[3]), {3, 0, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAndFollowsTheNewParent) {
    root->SetRotation(Yaw(90));
    Vector3 before = hand->Position();
    hand->SetParent(other, true);
    ExpectNear(hand->Position(), before);
    ExpectSameRotation(hand->Rotation(), Yaw(90));
    other->SetPosition({0, 0, 6});
    ExpectNear(hand->Position(), before + Vector3(0, 0, 1));
    root->SetPosition({10, 0, 0});  // the old parent no longer moves it
    ExpectNear(hand->Position(), before + Vector3(0, 0, 1));

    Vector3 local = hand->LocalPosition();
    hand->SetParent(arm, false);
    ExpectNear(hand->LocalPosition(), local);
    ExpectNear(hand->Position(), arm->TransformPoint(local));
    hand->SetParent(nullptr, false);
    ExpectNear(hand->Position(), local);
}

TEST_F(TransformTest, VersionChangesExactlyWhenTheWorldPoseMayHaveChanged) {
    uint32_t seen = hand->Version();
    uint32_t otherSeen = other->Version();
    arm->SetLocalPosition({1, 0, 0});  // same value: nothing moved
    EXPECT_EQ(hand->Version(), seen);

    root->SetPosition({0, 1, 0});
    EXPECT_NE(hand->Version(), seen);
    seen = hand->Version();  // seen, but the pose never read
    root->SetPosition({0, 2, 0});
    EXPECT_NE(hand->Version(), seen);

    seen = hand->Version();
    hand->SetParent(other, false);
    EXPECT_NE(hand->Version(), seen);
    EXPECT_EQ(other->Version(), otherSeen);  // a child joining does not move its parent
}
