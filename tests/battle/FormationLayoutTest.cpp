#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/battle/FormationLayout.h"

namespace {

using engine::Vector3;
using game::FormationLayout;
using game::FormationType;

std::vector<Vector3> Slots(FormationType type, int n) {
    std::vector<Vector3> slots;
    FormationLayout::Append(type, n, slots);
    return slots;
}

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_EQ(got.y, 0.0f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(FormationLayoutTest, SlotsAsTabledForEachLayoutAndSize) {
    struct Case {
        FormationType type;
        int n;
        size_t count;
        std::vector<std::pair<size_t, Vector3>> at;  // slot index -> offset
    };
    const Case cases[] = {
        // An empty formation still makes the triangle's first slot.
        {FormationType::triangle, 0, 1, {{0, {0.5f, 0, 0}}}},
        {FormationType::triangle, 1, 1, {{0, {0.5f, 0, 0}}}},
        {FormationType::triangle, 3, 3, {{0, {0.5f, 0, 0}}, {1, {-0.5f, 0, 1.5f}}, {2, {1, 0, 1.5f}}}},
        {FormationType::triangle, 4, 4, {{3, {-1.5f, 0, 3}}}},
        // Rows 1 to 4 full, then the first two of row 5.
        {FormationType::triangle, 12, 12, {{9, {2, 0, 4.5f}}, {10, {-3.5f, 0, 6}}, {11, {-2, 0, 6}}}},
        // Ten rows at most: the 55th slot closes row 10, a 56th fighter gets no 56th slot.
        {FormationType::triangle, 55, 55, {{45, {-8.5f, 0, 13.5f}}, {54, {5, 0, 13.5f}}}},
        {FormationType::triangle, 56, 55, {{54, {5, 0, 13.5f}}}},
        {FormationType::circle, 0, 0, {}},
        // A lone fighter takes the first slot of every larger half circle.
        {FormationType::circle, 1, 1, {{0, {5, 0, 0}}}},
        {FormationType::circle, 2, 2, {{0, {5, 0, 0}}, {1, {-5, 0, 0}}}},
        {FormationType::circle, 3, 3, {{0, {5, 0, 0}}, {1, {0, 0, -5}}, {2, {-5, 0, 0}}}},
        {FormationType::circle, 4, 4, {{1, {2.5f, 0, -4.3301270f}}, {2, {-2.5f, 0, -4.3301270f}}, {3, {-5, 0, 0}}}},
        {FormationType::circle, 56, 56, {{0, {5, 0, 0}}, {55, {-5, 0, 0}}}},
        {FormationType::square, 0, 0, {}},
        {FormationType::square, 1, 1, {{0, {0, 0, 0}}}},
        {FormationType::square, 4, 4, {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {4, 0, 0}}, {3, {0, 0, 2}}}},
        {FormationType::square, 12, 12, {{11, {4, 0, 6}}}},
        {FormationType::square, 56, 56, {{55, {2, 0, 36}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", n " << c.n);
        const std::vector<Vector3> slots = Slots(c.type, c.n);
        ASSERT_EQ(slots.size(), c.count);
        for (const auto& [i, want] : c.at) {
            SCOPED_TRACE(testing::Message() << "slot " << i);
            ExpectNear(slots[i], want);
        }
    }
}

TEST(FormationLayoutTest, NearestSlotIsMeasuredFromTheRootAndTakenOutOfTheList) {
    const Vector3 root{10, 2, -4};
    std::vector<Vector3> slots{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    // Standing on root + (4, 0, 0), a little above it.
    auto got = FormationLayout::TakeNearestSlot(root + Vector3(4, 1, 0), root, slots);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, Vector3(4, 0, 0));
    EXPECT_EQ(slots, (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}}));
}

// Of two equally near slots the one made first wins; the next chooser then finds only the
// other, even though it stands nearer the first.
TEST(FormationLayoutTest, EqualDistancesGoToTheEarlierSlotAndEarlierChoosersWin) {
    std::vector<Vector3> slots{{-1, 0, 0}, {1, 0, 0}, {5, 0, 5}};
    const Vector3 root{0, 0, 0};
    EXPECT_EQ(FormationLayout::TakeNearestSlot({0, 0, 0}, root, slots), Vector3(-1, 0, 0));
    EXPECT_EQ(FormationLayout::TakeNearestSlot({-1, 0, 0}, root, slots), Vector3(1, 0, 0));
    EXPECT_EQ(FormationLayout::TakeNearestSlot({-1, 0, 0}, root, slots), Vector3(5, 0, 5));
    // An empty list offers nothing and is never read past.
    EXPECT_FALSE(FormationLayout::TakeNearestSlot({0, 0, 0}, root, slots));
    EXPECT_TRUE(slots.empty());
}

}  // namespace
