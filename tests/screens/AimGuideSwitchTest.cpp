/*
 * Checks that one button press changes the stored preference, the button's picture and the guide
 * in the scene together. The preference and picture change within the click, while the guide is
 * checked a frame later.
 */
#include "screens/AimGuideSwitch.h"

#include <gtest/gtest.h>

#include "input/AimGuide.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/UiImage.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {

// The switch as a settings panel hosts it, over the game's puzzle scene with its managers.
TEST(AimGuideSwitchTest, TheButtonSwitchesTheGuideAndItsPictureFollowsThePreference) {
    test::PuzzleSceneHarness s;
    auto on = std::make_shared<Sprite>(), off = std::make_shared<Sprite>();
    GameObject* button = s.rt.CreateGameObject("AimGuideBtn");
    auto* image = button->AddComponent<UiImage>();
    auto* toggle = button->AddComponent<AimGuideSwitch>();
    toggle->aimGuideBtnImg = image;
    toggle->aimGuideOnSprite = on;
    toggle->aimGuideOffSprite = off;
    // The image gets no sprite by hand; the switch sets it from the preference by the end of this
    // first frame.
    s.StepFrames(1);
    EXPECT_EQ(image->sprite, off) << "off by default";

    const auto* guide = s.rt.FindObjectOfType<AimGuide>();
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_FALSE(guide->Shown());
    // The scene may have played sounds already, so the click is judged by growth over this count.
    const size_t sounds = s.audio->Played().size();
    toggle->AimGuideBtn_OnClick();
    EXPECT_TRUE(Prefs::Instance()->IsAimGuideOn());
    EXPECT_EQ(image->sprite, on);
    EXPECT_GT(s.audio->Played().size(), sounds) << "the button sound";
    s.StepFrames(1);
    EXPECT_TRUE(guide->Shown());

    toggle->AimGuideBtn_OnClick();
    EXPECT_FALSE(Prefs::Instance()->IsAimGuideOn());
    EXPECT_EQ(image->sprite, off);
    s.StepFrames(1);
    EXPECT_FALSE(guide->Shown());
}

}  // namespace
}  // namespace zd
