/*
 * Drives the popup manager inside the game's main menu and checks the buttons, the captions and
 * the lifetime of the popup object. The fixture installs the services and scenes, then takes the
 * manager that the loaded scene has brought up. Tests show a message, step frames where a clip has
 * to advance, and read the live popup through its handler. The manager outlives scenes, while the
 * popup belongs to one scene and is reused for new messages as long as it lives.
 */
#include "shell/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "platform/GameObject.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupHandler.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// The game's own scenes and managers, in the main menu.
class PopupManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StandardServices::Options options;
        options.dataDir = folder.Path();
        StandardServices::Install(rt, options);
        // Set after the standard services so that the recording device is the one in force, and
        // before the scene loads so that the managers find it.
        rt.SetService<IAudioDevice>(std::make_shared<RecordingAudioDevice>());
        content::RegisterScenes(rt);
        rt.LoadScene("MainMenu");
        rt.StepFrames(2);
        manager = PopupManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Valid only while a popup is alive, because it dereferences the manager's handler; once the
    // popup has gone, tests ask IsShowing() instead.
    PopupHandler& View() { return *manager->popupHandler; }
    // Looks at the whole chain of parents, so a button inside a hidden window counts as hidden
    // too.
    static bool Shown(Button* b) { return b->GetGameObject()->ActiveInHierarchy(); }
    static float X(Button* b) { return RectTransform::Of(b->GetGameObject())->anchoredPosition.x; }
    // Until the hide clip has ended (the popup's object is gone at the end of that frame).
    void StepPastHide() { rt.StepFrames(40); }

    // Declared before the runtime, the folder is still there while the runtime shuts down.
    test::ScratchFolder folder;
    TestRuntime rt;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, ButtonsWithoutAnActionAreHiddenAndTheOtherCentred) {
    int yes = 0;
    // The three actions are for the positive, negative and close buttons, in that order. A null
    // action hides its button, whatever the caption says.
    manager->ShowPopup(
        "Saved", "Level 3 was saved.", "OK", "NO", [&] { ++yes; }, nullptr, nullptr);
    rt.StepFrames(1);
    ASSERT_TRUE(manager->IsShowing());
    PopupHandler& view = View();
    EXPECT_EQ(view.headingTxt->text, "Saved");
    EXPECT_EQ(view.msgTxt->text, "Level 3 was saved.");
    EXPECT_EQ(view.positiveBtnTxt->text, "OK");
    EXPECT_EQ(view.negativeBtnTxt->text, "NO") << "captions are written even for a hidden button";
    EXPECT_TRUE(Shown(view.positiveBtn));
    EXPECT_FALSE(Shown(view.negativeBtn));
    EXPECT_FALSE(Shown(view.closeBtn));
    // Zero is the centre: the only remaining answer button moves there from its place at the side.
    EXPECT_FLOAT_EQ(X(view.positiveBtn), 0);

    view.positiveBtn->Click();
    view.positiveBtn->Click();
    EXPECT_EQ(yes, 2) << "each press runs the action; the popup does not close itself";
    EXPECT_TRUE(manager->IsShowing());

    // The popup is still alive, so it takes the new message at once; view stays valid and no frame
    // is needed before the checks.
    manager->ShowPopup("Info", "Nothing to press but the cross.", "", "", nullptr, nullptr, [] {});
    EXPECT_FALSE(Shown(view.positiveBtn));
    EXPECT_FALSE(Shown(view.negativeBtn));
    EXPECT_TRUE(Shown(view.closeBtn));
}

TEST_F(PopupManagerTest, AReusedPopupShowsTheButtonsOfItsNewMessage) {
    manager->ShowPopup(
        "Error", "No level number.", "OK", "", [] {}, nullptr, nullptr);
    rt.StepFrames(1);
    GameObject* first = manager->popup;
    PopupHandler& view = View();
    // The first message left this button in the centre. Its position is kept to show that a
    // message with two answers undoes the move.
    const float centred = X(view.positiveBtn);
    int no = 0;
    manager->ShowPopup(
        "Overwrite?", "Level 3 exists. Replace it?", "YES", "NO", [] {}, [&] { ++no; }, [] {});
    EXPECT_EQ(manager->popup, first) << "a live popup is reused";
    EXPECT_TRUE(Shown(view.positiveBtn));
    EXPECT_TRUE(Shown(view.negativeBtn));
    EXPECT_TRUE(Shown(view.closeBtn));
    EXPECT_LT(X(view.positiveBtn), centred) << "back at its own place, left of the centre";
    EXPECT_GT(X(view.negativeBtn), 0);
    view.negativeBtn->Click();
    EXPECT_EQ(no, 1);
}

TEST_F(PopupManagerTest, HidingDestroysThePopupAndTheNextOneIsFresh) {
    // No popup has been made yet, so this call must do nothing.
    manager->HidePopup();  // nothing to hide
    manager->ShowPopup(
        "A", "first", "OK", "", [] {}, nullptr, nullptr);
    rt.StepFrames(30);
    manager->HidePopup();
    rt.StepFrames(3);
    manager->HidePopup();  // a second hide lets the clip go on
    // Three frames into the hide the object still exists, so the handler can be read here.
    EXPECT_TRUE(View().IsHiding());
    StepPastHide();
    EXPECT_FALSE(manager->IsShowing());
    // The object itself must be gone, not just inactive, so the next message has to build a new
    // one.
    EXPECT_EQ(rt.Find("Popup"), nullptr);

    manager->ShowPopup(
        "B", "second", "YES", "NO", [] {}, [] {}, nullptr);
    rt.StepFrames(1);
    ASSERT_TRUE(manager->IsShowing());
    EXPECT_EQ(View().headingTxt->text, "B");
    EXPECT_TRUE(Shown(View().negativeBtn));
}

TEST_F(PopupManagerTest, ShowingDuringTheHideKeepsTheSameObject) {
    manager->ShowPopup(
        "A", "first", "OK", "", [] {}, nullptr, nullptr);
    rt.StepFrames(30);
    manager->HidePopup();
    rt.StepFrames(3);
    // The pointer is taken in the middle of the hide, when the object is already on its way to
    // being destroyed.
    GameObject* popup = manager->popup;
    manager->ShowPopup(
        "A again", "", "OK", "", [] {}, nullptr, nullptr);
    // These 40 frames would have finished the hide and destroyed the object, so its survival shows
    // that the new message cancelled the hide.
    StepPastHide();
    EXPECT_TRUE(manager->IsShowing());
    EXPECT_EQ(manager->popup, popup);
    EXPECT_FALSE(View().IsHiding());
    EXPECT_TRUE(popup->ActiveInHierarchy());
}

TEST_F(PopupManagerTest, ASceneChangeTakesThePopupAlong) {
    manager->ShowPopup(
        "A", "first", "OK", "", [] {}, nullptr, nullptr);
    rt.StepFrames(1);
    rt.LoadScene("MainMenu");
    rt.StepFrames(2);
    EXPECT_EQ(PopupManager::Instance(), manager) << "the manager lives on";
    // The popup went with the old scene, and the manager must notice that although nobody called
    // HidePopup().
    EXPECT_FALSE(manager->IsShowing());
    manager->HidePopup();  // after the scene change: nothing
    rt.StepFrames(1);
}

}  // namespace
}  // namespace zd
