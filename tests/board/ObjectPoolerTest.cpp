/*
 * Checks how a pool of copies of one template fills, lends and grows. The fixture sets up a pool
 * and steps the runtime once to fill it; the tests then ask for copies with GetObject. Asking does
 * not mark a copy as lent: the borrower does so by activating it, and deactivating gives it back.
 */
#include "board/ObjectPooler.h"

#include <gtest/gtest.h>

#include "support/TestRuntime.h"

namespace zd {
namespace {

struct ObjectPoolerTest : ::testing::Test {
    test::TestRuntime rt;
    ObjectPooler* Pool(int size, bool grow) {
        auto* pool = rt.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
        pool->objectPrefab = MakeTemplate("Marker", [](GameObject&) {});
        pool->poolSize = size;
        pool->shouldGrow = grow;
        // Size, template and growth must be set before this step, because it is what fills the
        // pool.
        rt.Step(0);  // the pool fills when the scene starts
        return pool;
    }
};

TEST_F(ObjectPoolerTest, FillsWithInactiveTopLevelCopiesWhenTheSceneStarts) {
    // A negative size acts like 0 and gives an empty pool.
    for (int size : {0, -3, 5}) {
        ObjectPooler* pool = Pool(size, true);
        ASSERT_EQ(pool->pooledObjects.size(), static_cast<size_t>(std::max(size, 0)));
        for (GameObject* o : pool->pooledObjects) {
            EXPECT_FALSE(o->ActiveSelf());
            EXPECT_EQ(o->Parent(), nullptr);
        }
    }
}

TEST_F(ObjectPoolerTest, ExhaustedPoolReturnsNoneThenTheNewCopyWhenItMayGrow) {
    for (bool grow : {true, false}) {
        ObjectPooler* pool = Pool(20, grow);
        for (int k = 0; k < 20; ++k) {
            GameObject* o = pool->GetObject();
            ASSERT_EQ(o, pool->pooledObjects[k]);
            // Without this the next call would return the same copy again.
            o->SetActive(true);
        }
        EXPECT_EQ(pool->GetObject(), nullptr) << "grow " << grow;
        if (grow) {
            ASSERT_EQ(pool->pooledObjects.size(), 21u);
            EXPECT_FALSE(pool->pooledObjects[20]->ActiveSelf());
            // The failed call above added this copy but did not hand it out; only the next call
            // does.
            EXPECT_EQ(pool->GetObject(), pool->pooledObjects[20]);
        } else {
            EXPECT_EQ(pool->pooledObjects.size(), 20u);
            EXPECT_EQ(pool->GetObject(), nullptr);
        }
    }
}

TEST_F(ObjectPoolerTest, LendsTheLowestFreeCopyCountingHiddenParentsAsFree) {
    ObjectPooler* pool = Pool(3, false);
    for (GameObject* o : pool->pooledObjects) o->SetActive(true);
    pool->pooledObjects[2]->SetActive(false);
    pool->pooledObjects[0]->SetActive(false);
    // Copy 2 was freed first, but the lowest index wins, not the order of return.
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[0]);

    pool->pooledObjects[0]->SetActive(true);
    GameObject* hiddenParent = rt.CreateGameObject("Hidden");
    hiddenParent->SetActive(false);
    pool->pooledObjects[1]->SetParent(hiddenParent);
    ASSERT_TRUE(pool->pooledObjects[1]->ActiveSelf());
    // Copy 1 is active itself but not in the hierarchy, and the hierarchy decides.
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[1]);
}

}  // namespace
}  // namespace zd
