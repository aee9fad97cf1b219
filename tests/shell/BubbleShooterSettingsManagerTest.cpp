/*
 * Checks how the settings manager turns one settings asset into separate puzzle, survival and ads
 * holders. Each manager comes from a template that carries the asset, and the tests read the
 * values back through the holders it hands out. The holders are built on request and then kept, so
 * later changes to the asset pointer have no effect. The first manager remains the instance when
 * another arrives, and a missing asset gives zeros.
 */
#include "shell/BubbleShooterSettingsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "support/ExpectWiringError.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// Every id has its own text, with a suffix for the platform, so a value that lands in the wrong
// holder field shows up in the comparisons.
BubbleShooterSettingsPtr Asset(int addAfter, int shiftAfter) {
    auto s = std::make_shared<BubbleShooterSettings>();
    s->addBubblesAfter = addAfter;
    s->shiftBubblesAfter = shiftAfter;
    s->admobAppIdAndroid = "app-a";
    s->admobInterstitialIdAndroid = "inter-a";
    s->admobBannerIdAndroid = "banner-a";
    s->admobAppIdIOS = "app-i";
    s->admobInterstitialIdIOS = "inter-i";
    return s;
}

// The lambda holds its own shared pointer to the asset, so the template can be instantiated after
// the caller's pointer is gone.
TemplatePtr ManagerWith(const BubbleShooterSettingsPtr& asset) {
    return MakeTemplate("BubbleShooterSettingsManager", [asset](GameObject& root) {
        root.AddComponent<BubbleShooterSettingsManager>()->settings = asset;
    });
}

TEST(BubbleShooterSettingsManagerTest, HoldersAreBuiltOnceFromTheAssetAtTheFirstRequest) {
    TestRuntime rt;
    rt.Instantiate(ManagerWith(Asset(7, 4)));
    BubbleShooterSettingsManager* manager = BubbleShooterSettingsManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Kept as references so that the addresses can be compared later: equal values alone would not
    // prove that the holders were not rebuilt.
    const PuzzleModeSettings& puzzle = manager->PuzzleSettings();
    const SurvivalModeSettings& survival = manager->SurvivalSettings();
    const AdsSettings& ads = manager->AdsSettings();
    EXPECT_EQ(puzzle.ShiftBubblesAfter(), 4);
    EXPECT_EQ(survival.AddBubblesAfter(), 7);
    EXPECT_EQ(ads.AdmobAppIdAndroid(), "app-a");
    EXPECT_EQ(ads.AdmobInterstitialIdAndroid(), "inter-a");
    EXPECT_EQ(ads.AdmobBannerIdAndroid(), "banner-a");
    EXPECT_EQ(ads.AdmobAppIdIOS(), "app-i");
    EXPECT_EQ(ads.AdmobInterstitialIdIOS(), "inter-i");

    manager->settings = Asset(1, 1);  // not seen any more
    EXPECT_EQ(&manager->PuzzleSettings(), &puzzle);
    EXPECT_EQ(&manager->SurvivalSettings(), &survival);
    EXPECT_EQ(&manager->AdsSettings(), &ads);
    EXPECT_EQ(manager->PuzzleSettings().ShiftBubblesAfter(), 4);
    EXPECT_EQ(manager->SurvivalSettings().AddBubblesAfter(), 7);
}

TEST(BubbleShooterSettingsManagerTest, AdsHolderWithoutABannerUnit) {
    // With four arguments the third is the iOS app id, not the Android banner, which then reads as
    // empty.
    const AdsSettings ads("app-a", "inter-a", "app-i", "inter-i");
    EXPECT_EQ(ads.AdmobBannerIdAndroid(), "");
    EXPECT_EQ(ads.AdmobAppIdIOS(), "app-i");
    EXPECT_EQ(ads.AdmobInterstitialIdIOS(), "inter-i");
}

TEST(BubbleShooterSettingsManagerTest, ALaterCopyDestroysItself) {
    TestRuntime rt;
    GameObject* first = rt.Instantiate(ManagerWith(Asset(7, 4)));
    // The second copy carries different numbers, so the 4 read at the end can only come from the
    // first manager's asset.
    rt.RegisterScene("Later", [](Runtime& r) { r.Instantiate(ManagerWith(Asset(1, 1))); });
    rt.LoadScene("Later");
    rt.StepFrames(1);
    EXPECT_EQ(BubbleShooterSettingsManager::Instance(), first->GetComponent<BubbleShooterSettingsManager>());
    EXPECT_EQ(rt.FindObjectsOfType<BubbleShooterSettingsManager>().size(), 1u);
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->PuzzleSettings().ShiftBubblesAfter(), 4);
}

TEST(BubbleShooterSettingsManagerTest, MissingAssetIsLoggedAndGivesEmptyValues) {
    TestRuntime rt;
    rt.Instantiate(ManagerWith(nullptr));
    test::ExpectWiringError wiring;
    Log::Capture log;
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->PuzzleSettings().ShiftBubblesAfter(), 0);
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->SurvivalSettings().AddBubblesAfter(), 0);
    // Two holders were requested, yet the missing asset is reported once and not once for each
    // holder.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace zd
