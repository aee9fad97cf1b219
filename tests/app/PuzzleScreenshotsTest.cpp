// Pictures of the puzzle scene in play, drawn by the offscreen SDL backend while scripted fingers
// play it: the start, a held finger aiming, a burst and falling bubbles. The pictures are
// written to $ZD_SCREENSHOT_DIR (default: "screenshots" in the working folder) to be looked
// at, and chosen pixels are checked here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/art/BubblePalette.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/AimGuide.h"
#include "persistence/Prefs.h"
#include "platform/Image.h"
#include "platform/LaunchOptions.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/OffscreenWindow.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::CountChanged;
using test::CountNear;
using test::PuzzleSceneHarness;

constexpr int R = 0, P = 4;

// One scene on one offscreen window.
struct Shooter : test::OffscreenScene<PuzzleSceneHarness> {
    Shooter(int width, int height)
        : OffscreenScene(width, height, [=](IBackend* drawer) {
              return std::make_unique<PuzzleSceneHarness>(width, height, 7, drawer);
          }) {}
};

TEST(PuzzleScreenshotsTest, StartAimBurstAndFall) {
    Shooter s(576, 1024);
    ASSERT_TRUE(s.opened);
    PuzzleSceneHarness& p = *s.scene;
    ASSERT_TRUE(p.WaitUntilReady());
    p.StepFrames(20);
    const Image start = s.Take("puzzle-start");
    // The first bubble of the top row, drawn in its own colour near its lit side.
    const int first = p.Type(0, 0);
    ASSERT_GE(first, 0);
    EXPECT_GT(CountNear(start, s.scene->layout, p.board->GetBubblePosition(0, 0), 0.2f,
                        BubblePalette::Get(first).color32, 90),
              40);

    p.Play(LevelBasedScene::BuiltInLevel());
    const Image before = s.Take("puzzle-small-level");

    // A finger held under the purple pair of row 2: the star one unit above it, the cannon turned.
    p.LoadShot(P);
    const Vector2 target = p.board->GetBubblePosition(3, 1);
    p.Press(target, 12);
    const Image aiming = s.Take("puzzle-aiming");
    EXPECT_GT(CountChanged(before, aiming, s.scene->layout, {target.x, target.y + 1}, 0.2f), 300);
    EXPECT_LT(CountChanged(before, aiming, s.scene->layout, {target.x + 1, target.y + 1}, 0.2f), 5);

    // Lifted: the shot flies, the group of three bursts one by one.
    p.Release(target);
    ASSERT_TRUE(p.rt.StepUntil([&] { return !p.board->PlayerBubble()->IsMoving; }, 240));
    ASSERT_TRUE(p.rt.StepUntil([&] { return p.Type(2, 1) == -1; }, 240));
    p.StepFrames(2);
    const Image burst = s.Take("puzzle-burst");
    // The last of the three pops: purple's burst colours where it was.
    const Vector2 burstAt = p.board->GetBubblePosition(2, 1);
    EXPECT_GT(CountNear(burst, s.scene->layout, burstAt, 0.5f, BubblePalette::Get(P).color32, 120), 20);

    // A level where bursting the red hook drops what hangs from it.
    p.Play(p.Grid({"BYGRRPBYG", "G..R..GPB", "..YY..GP.", ".GG......", ".BB......"}));
    p.LoadShot(R);
    ASSERT_TRUE(p.FireAt(p.board->GetBubblePosition(1, 4)));
    ASSERT_TRUE(p.rt.StepUntil(
        [&] {
            const Bubble* b = p.board->GetBubbleAt(3, 1);
            return b->IsDropping() &&
                   b->GetTransform().Position().y < p.board->GetBubblePosition(3, 1).y - 0.2f;
        },
        240));
    const Image fall = s.Take("puzzle-fall");
    EXPECT_GT(CountNear(fall, s.scene->layout, p.board->GetBubbleAt(3, 1)->GetTransform().Position().XY(),
                        0.15f, BubblePalette::Get(2).color32, 90),
              20);
}

TEST(PuzzleScreenshotsTest, AimGuideWithARebound) {
    Shooter s(576, 1024);
    ASSERT_TRUE(s.opened);
    PuzzleSceneHarness& p = *s.scene;
    Prefs::Instance()->SetIsAimGuideOn(true);
    p.Play(p.Grid({"RRYYGGBBP", "YGG.BPP.R", "R..B..YG.", "..G....Y."}));
    p.WaitUntilReady();
    // Turned by key off the left wall, into the right of the board.
    p.input.PressKey(Key::LEFT);
    p.input.Hold(35);
    p.StepFrames(36);
    p.input.ReleaseKey(Key::LEFT);
    p.StepFrames(1);
    const auto* guide = p.rt.FindObjectOfType<AimGuide>();
    Index2D cell;
    ASSERT_TRUE(guide && guide->LandingCell(cell));
    ASSERT_GE(guide->Path().reboundCount, 1);
    const Image shot = s.Take("puzzle-aim-guide");
    // The ring's edge, white, on the left and right of the landing cell.
    const Vector2 c = p.board->GetBubblePosition(cell.i, cell.j);
    const float r = ProceduralArt::kBubbleDiameter * 0.43f;
    EXPECT_GT(CountNear(shot, s.scene->layout, {c.x - r, c.y}, 0.04f, {200, 200, 210, 255}, 150), 3);
    EXPECT_GT(CountNear(shot, s.scene->layout, {c.x + r, c.y}, 0.04f, {200, 200, 210, 255}, 150), 3);
    // A dot at the rebound.
    const GridPoint at = guide->Path().rebounds[0];
    EXPECT_GT(CountNear(shot, s.scene->layout, {at.x, at.y}, 0.3f, {200, 200, 210, 255}, 150), 8);
}

TEST(PuzzleScreenshotsTest, PauseOverlayWithTheKeysFocus) {
    Shooter s(576, 1024);
    ASSERT_TRUE(s.opened);
    PuzzleSceneHarness& p = *s.scene;
    ASSERT_TRUE(p.WaitUntilReady());
    p.input.TapKey(Key::PAD_START);
    p.StepFrames(90);
    const Image plain = s.Take("puzzle-pause");
    p.input.TapKey(Key::DOWN);
    p.StepFrames(12);
    const Selectable* focused = EventSystem::Current() ? EventSystem::Current()->Focused() : nullptr;
    ASSERT_NE(focused, nullptr);
    const Image shown = s.Take("puzzle-pause-focus");
    // The focused button stands out: its edge has moved and its colour is lighter.
    const Rect r = RectTransform::Of(focused->GetGameObject())->CanvasRect();
    int changed = 0;
    for (int y = static_cast<int>(r.y - 8); y < static_cast<int>(r.y + r.height + 8); ++y)
        for (int x = static_cast<int>(r.x - 8); x < static_cast<int>(r.x + r.width + 8); ++x)
            if (x >= 0 && y >= 0 && x < plain.Width() && y < plain.Height() &&
                test::ColourDistance(plain.GetPixel(x, y), shown.GetPixel(x, y)) > 40)
                ++changed;
    EXPECT_GT(changed, 200);
}

TEST(PuzzleScreenshotsTest, TallPhoneStart) {
    Shooter s(1080, 2400);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.scene->WaitUntilReady());
    s.scene->StepFrames(20);
    const Image start = s.Take("puzzle-start-1080x2400");
    EXPECT_GT(CountNear(start, s.scene->layout, s.scene->board->GetBubblePosition(0, 0), 0.2f,
                        BubblePalette::Get(R).color32, 90),
              40 * 4);
}

}  // namespace
}  // namespace zd
