// Pictures of the level editor drawn by the offscreen SDL backend while a scripted mouse uses
// it: a level being built with a bubble on its way from the palette, test play, and the
// overwrite prompt. The pictures go to $ZD_SCREENSHOT_DIR (default: "screenshots" in the working
// folder) to be looked at; chosen pixels are checked here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/PuzzleBoard.h"
#include "content/art/BubblePalette.h"
#include "input/AimGuide.h"
#include "modes/LevelEditor.h"
#include "persistence/Prefs.h"
#include "platform/Image.h"
#include "platform/LaunchOptions.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"
#include "support/EditorSceneHarness.h"
#include "support/OffscreenWindow.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {
// The editor on one offscreen window.
struct EditorShooter {
    EditorShooter() : opened(window.opened) {
        if (opened) scene.emplace(folder.Path(), window.Drawer());
    }

    Image Take(const std::string& name) { return window.Take(scene->rt, name); }
    // Pixels within `radius` world units of `world` close to `colour`.
    int CountNear(const Image& image, Vector2 world, float radius, Color32 colour) const {
        return test::CountNear(image, scene->layout, world, radius, colour, 90);
    }

    test::ScratchFolder folder;
    test::OffscreenWindow window;
    bool opened = false;
    std::optional<test::EditorSceneHarness> scene;
};

TEST(EditorScreenshotsTest, BuildingTestPlayAndThePrompt) {
    EditorShooter s;
    ASSERT_TRUE(s.opened);
    test::EditorSceneHarness& e = *s.scene;
    e.Tap("BottomBar/LoadBtn");             // level 1 of the catalogue
    const Vector2 target = e.Centre(3, 4);  // under the level's top rows
    const Vector2 paletteBlue = e.Palette(3);
    e.Drag(paletteBlue, target, false);  // held over the board
    const Image building = s.Take("editor-dragging");
    const Color32 blue = BubblePalette::Get(3).color32;
    EXPECT_GT(s.CountNear(building, target, 0.2f, blue), 40);       // the dragged bubble follows the pointer
    EXPECT_LT(s.CountNear(building, paletteBlue, 0.2f, blue), 10);  // it is in hand, not in the palette
    e.Mouse(PointerEvent::Kind::MOUSE_UP, target);
    ASSERT_EQ(e.Type(3, 4), 3);
    EXPECT_EQ(e.Palette(3), paletteBlue);

    Prefs::Instance()->SetIsAimGuideOn(true);
    e.Tap("TopBar/TestBtn");
    ASSERT_TRUE(e.editor->IsTestMode());
    e.Mouse(PointerEvent::Kind::MOUSE_DOWN, e.Centre(7, 1));  // aiming, the guide on
    e.rt.StepFrames(30);
    const Image testing = s.Take("editor-test-play");
    EXPECT_TRUE(e.rt.FindObjectOfType<AimGuide>()->Shown());
    e.Mouse(PointerEvent::Kind::MOUSE_UP, e.Centre(7, 1));
    e.rt.StepFrames(60);
    EXPECT_LT(s.CountNear(testing, e.Palette(0), 0.12f, BubblePalette::Get(0).color32), 10);  // palette gone
    e.Tap("TopBar/TestBtn");

    e.TypeLevelNumber("3");
    e.Tap("BottomBar/SaveBtn");
    e.rt.StepFrames(40);
    s.Take("editor-saved");
    EXPECT_EQ(e.PopupHeading(), "INFO");
    e.Answer(true);
    e.Tap("BottomBar/SaveBtn");
    e.rt.StepFrames(40);
    s.Take("editor-overwrite-prompt");
    EXPECT_EQ(e.PopupHeading(), "OVERWRITE LEVEL?");
}

}  // namespace
}  // namespace zd
