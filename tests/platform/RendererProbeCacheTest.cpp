/*
 * Checks the cache of renderer answers against real files in a scratch folder. Answers go in with
 * a key, a stamp and a time in seconds, and are looked up again through another cache object on
 * the same path, so what counts is what reached the disk.
 */
#include "platform/RendererProbeCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ScratchFolder.h"

namespace zd {
namespace {

constexpr int64_t kNow = 1'800'000'000;

TEST(RendererProbeCacheTest, AnAnswerIsFoundAgainOnlyUnderItsKeyAndStampWhileFresh) {
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "/probe.json";
    // Two short-lived caches write one after the other, so the second has to keep the entry it
    // finds in the file; a plain overwrite would lose "x11 :0".
    RendererProbeCache(path).Store("x11 :0", "build 1", "llvmpipe", kNow);
    RendererProbeCache(path).Store("x11 :1", "build 1", "Mesa Intel(R) UHD", kNow);

    const RendererProbeCache cache(path);  // as a later start reads it
    EXPECT_EQ(cache.Find("x11 :0", "build 1", kNow + 60), "llvmpipe");
    EXPECT_EQ(cache.Find("x11 :1", "build 1", kNow), "Mesa Intel(R) UHD");
    EXPECT_EQ(cache.Find("wayland-0", "build 1", kNow), std::nullopt);  // another display
    EXPECT_EQ(cache.Find("x11 :0", "build 2", kNow), std::nullopt);     // a new build or driver
    EXPECT_EQ(cache.Find("x11 :0", "build 1", kNow + RendererProbeCache::kMaxAgeSeconds + 1), std::nullopt);
    EXPECT_EQ(cache.Find("x11 :0", "build 1", kNow - 3600), std::nullopt);  // the clock went back
}

TEST(RendererProbeCacheTest, ADamagedFileIsIgnoredAndWrittenAnew) {
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "/probe.json";
    // In turn: JSON cut off inside an entry, bytes that are no JSON, an entry with wrong value
    // types, and an array where an object belongs.
    for (const char* text : {"{\"format\": 1, \"entries\": [{\"key\": ", "\x01\xff garbage",
                             "{\"format\": 1, \"entries\": [{\"key\": 5, \"answer\": []}]}", "[]"}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        RendererProbeCache cache(path);
        EXPECT_EQ(cache.Find("x11 :0", "s", kNow), std::nullopt) << text;
        ASSERT_TRUE(cache.Store("x11 :0", "s", "llvmpipe", kNow)) << text;
        // Another object reads the path again, which shows that the damaged file itself was
        // replaced.
        EXPECT_EQ(RendererProbeCache(path).Find("x11 :0", "s", kNow), "llvmpipe") << text;
    }
}

TEST(RendererProbeCacheTest, OnlyTheNewestAnswersAreKept) {
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "/probe.json";
    RendererProbeCache cache(path);
    // Four more than fit: ":0" to ":3" are the oldest by time and must go, which leaves ":4" as
    // the oldest one kept.
    const int total = static_cast<int>(RendererProbeCache::kMaxEntries) + 4;
    for (int i = 0; i < total; ++i) cache.Store(":" + std::to_string(i), "s", "gpu", kNow + i);
    const RendererProbeCache read(path);
    EXPECT_EQ(read.Find(":0", "s", kNow + total), std::nullopt);
    EXPECT_EQ(read.Find(":" + std::to_string(total - 1), "s", kNow + total), "gpu");
    EXPECT_EQ(read.Find(":4", "s", kNow + total), "gpu");
}

}  // namespace
}  // namespace zd
