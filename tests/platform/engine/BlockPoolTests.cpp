// The block pool under the engine's objects: blocks of every size class, reused after a free, never overlap
// a live block, keep their contents and are aligned for any type; objects and handles built on it behave as
// on the heap.
#include "platform/engine/BlockPool.h"
#include "platform/engine/World.h"
#include "tests/platform/engine/WorldFixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::BlockPool;

struct Block {
    std::byte* start;
    std::size_t size;
    unsigned char fill;
};

bool Holds(const Block& b) {
    return std::all_of(b.start, b.start + b.size, [&](std::byte v) { return v == std::byte{b.fill}; });
}

TEST(BlockPoolTest, LiveBlocksNeverOverlapAndKeepTheirContentsThroughFreesAndReuse) {
    std::vector<Block> live;
    unsigned char fill = 1;
    auto allocate = [&](std::size_t size) {
        auto* start = static_cast<std::byte*>(BlockPool::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(start) % alignof(std::max_align_t), 0u) << size;
        std::memset(start, fill, size);
        live.push_back({start, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    // Every size class, the edges of the pooled range and beyond it (the heap), many times over.
    const std::size_t sizes[] = {1, 8, 15, 16, 17, 48, 100, 400, 1023, 1024, 1025, 5000};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i)
            allocate(sizes[static_cast<std::size_t>(i) % std::size(sizes)]);
        // Every other block goes back, then is taken again by blocks of other sizes.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_TRUE(Holds(live[i]));
            if (i % 2 == 0)
                BlockPool::Free(live[i].start, live[i].size);
            else
                kept.push_back(live[i]);
        }
        live = std::move(kept);
    }
    std::vector<Block> sorted = live;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_TRUE(Holds(sorted[i]));
        if (i + 1 < sorted.size()) {
            EXPECT_LE(sorted[i].start + sorted[i].size, sorted[i + 1].start);
        }
    }
    for (const Block& b : live)
        BlockPool::Free(b.start, b.size);
}

class BlockPoolObjectsTest : public enginetest::WorldTest {
protected:
    // Outlives the world's reset, which destroys the components that write to it.
    std::vector<std::string> log;
};

TEST_F(BlockPoolObjectsTest, HandlesToFreedObjectsStayNullWhileNewObjectsTakeTheirBlocks) {
    std::vector<engine::Ref<engine::SceneObject>> gone;
    std::vector<engine::Ref<enginetest::Recorder>> goneComponents;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& object = engine::CreateObject("gone");
        gone.emplace_back(object);
        goneComponents.emplace_back(object.AddComponent<enginetest::Recorder>(log, "gone"));
    }
    for (const auto& ref : gone)
        engine::Destroy(*ref);
    world().StepFrames(1);
    std::vector<engine::Ref<engine::SceneObject>> made;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& object = engine::CreateObject("made");
        object.AddComponent<enginetest::Recorder>(log, "made");
        made.emplace_back(object);
    }
    for (const auto& ref : gone)
        EXPECT_FALSE(ref);
    for (const auto& ref : goneComponents)
        EXPECT_FALSE(ref);
    for (const auto& ref : made) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->Name(), "made");
        EXPECT_TRUE(ref->GetComponent<enginetest::Recorder>());
    }
}

} // namespace
