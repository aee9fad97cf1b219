// The puzzle scene as the game builds it, played with scripted fingers on a headless runtime.
#include "content/scenes/LevelBasedScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "board/PuzzleBoard.h"
#include "content/art/BubblePalette.h"
#include "content/data/PuzzleLayout.h"
#include "input/AimController.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUI.h"
#include "screens/GameWinUI.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

constexpr int R = 0, Y = 1, G = 2, B = 3;

float DrawnWidth(const GameObject* o) {
    return o->GetComponent<SpriteRenderer>()->DrawnSize().x;
}

TEST(LevelBasedSceneTest, BoardFitsTheDesignWidthAndIsDrawnAtTheWindowsPixelScale) {
    const std::pair<int, int> windows[] = {{576, 1024}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (auto [width, height] : windows) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        PuzzleSceneHarness s(width, height);
        ASSERT_NE(s.board, nullptr);
        PuzzleBoard& b = *s.board;
        ASSERT_EQ(b.numberOfRows, 12);
        ASSERT_EQ(b.numberOfColumns, 9);
        const float w = b.bubbleWidth;
        EXPECT_NEAR(w, 0.64f, 1e-5f);
        EXPECT_NEAR(b.rowHeight, w * std::sqrt(3.0f) / 2, 1e-5f);
        EXPECT_LE(b.firstBubblePosition.x, 0);

        // Both kinds of row touch the walls; walls and all fit the 6.4 units the camera shows.
        const float leftInner = b.leftBoundary->transform.Position().x +
                                b.leftBoundary->GetComponent<BoxCollider2D>()->size.x / 2;
        const float rightInner = b.rightBoundary->transform.Position().x -
                                 b.rightBoundary->GetComponent<BoxCollider2D>()->size.x / 2;
        EXPECT_NEAR(b.GetBubblePosition(0, 0).x - w / 2, leftInner, 1e-4f);
        EXPECT_NEAR(b.GetBubblePosition(1, 8).x + w / 2, rightInner, 1e-4f);
        EXPECT_NEAR(DrawnWidth(b.leftBoundary), b.leftBoundary->GetComponent<BoxCollider2D>()->size.x, 1e-3f);
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const float visibleWidth = 2 * camera->orthographicSize * aspect;
        EXPECT_GE(visibleWidth + 1e-3f, b.rightBoundary->transform.Position().x * 2 + 0.16f);
        EXPECT_NEAR(camera->orthographicSize, s.layout.orthographicSize, 1e-5f);

        // Every cell's centre maps back to its cell, in both row parities.
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 9; ++j) {
                Index2D c = b.GetBubbleIndex(b.GetBubblePosition(i, j));
                EXPECT_EQ(c.i, i);
                EXPECT_EQ(c.j, j);
            }

        // The ceiling stays under the display's band; the last row in play stands clear of
        // the cannon's muzzle (one bubble at least).
        const float top = camera->orthographicSize;
        const float ceilingTop = b.topBoundary->transform.Position().y +
                                 b.topBoundary->GetComponent<SpriteRenderer>()->DrawnSize().y / 2;
        EXPECT_LE(ceilingTop, top - 90.0f / PuzzleLayout::kCanvasUnitsPerWorldUnit + 1e-4f);
        const float lastRowBottom = b.GetBubblePosition(11, 0).y - w / 2;
        const float muzzle = s.cannon->transform.Position().y + 1.0f;
        EXPECT_GT(lastRowBottom - muzzle, w - 1e-3f);

        // One texture pixel per window pixel: pixels per world unit as the fitted camera draws.
        const float ppu = static_cast<float>(height) / (2 * camera->orthographicSize);
        for (const SpritePtr& sprite : b.bubbleSprites) {
            EXPECT_NEAR(sprite->pixelsPerUnit, ppu, ppu * 0.01f);
            EXPECT_EQ(sprite->texture->Width(), static_cast<int>(std::lround(w * ppu)));
        }
        EXPECT_EQ(b.bubbleSprites.size(), 6u);
        ASSERT_EQ(b.colorMappings->mappings.size(), 6u);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(b.colorMappings->mappings[k].sprite, BubblePalette::Get(k).code);
    }
}

// The top bar's captions stay readable in a small window: drawn no smaller than 10 pixels,
// while a large one draws them at their own size.
TEST(LevelBasedSceneTest, TheTopBarsCaptionsCanBeReadInASmallWindow) {
    struct Case {
        int width, height;
        float low, high;  // the caption's size in window pixels
    } cases[] = {{320, 400, 10, 10}, {576, 1024, 15, 15}, {1080, 1920, 28, 28.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PuzzleSceneHarness s(c.width, c.height);
        DrawList list;
        s.rt.BuildDrawList(list);
        int captions = 0;
        for (const DrawCommand& d : list) {
            if (d.kind != DrawCommand::Kind::TEXT || (d.text.text != "LEVEL" && d.text.text != "SCORE"))
                continue;
            ++captions;
            EXPECT_GE(d.text.pixelSize, c.low - 0.01f) << d.text.text;
            EXPECT_LE(d.text.pixelSize, c.high + 0.01f) << d.text.text;
        }
        EXPECT_EQ(captions, 2);
    }
}

TEST(LevelBasedSceneTest, AimedShotLandsInItsCellBurstsItsGroupAndReloads) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    s.Play(LevelBasedScene::BuiltInLevel());
    const std::vector<std::string> start = s.Picture();
    ASSERT_EQ(start[2], ".PPRRYY..");
    s.LoadShot(R);
    const int next = s.board->NextBubble()->BubbleType();

    // A finger on the empty cell under the two red bubbles of row 2.
    const Vector2 target = s.board->GetBubblePosition(3, 3);
    s.Press(target);
    const Vector2 d = target - s.cannon->transform.Position().XY();
    EXPECT_NEAR(s.cannon->transform.Rotation(), std::atan2(d.y, d.x) * 57.29578f - 90, 0.01f);
    ASSERT_EQ(s.aim->aimSegments.size(), 1u);
    EXPECT_NEAR(s.aim->aimSegments[0]->transform.Position().y, target.y + 1, 1e-3f);
    ASSERT_EQ(s.aim->arrowSegments.size(), 1u);
    EXPECT_NEAR(s.aim->arrowSegments[0]->transform.Rotation(), s.cannon->transform.Rotation(), 1e-4f);

    s.Release(target);
    ASSERT_TRUE(s.board->PlayerBubble()->IsMoving);
    EXPECT_TRUE(s.aim->aimSegments.empty());
    ASSERT_TRUE(s.rt.StepUntil([&] { return !s.board->PlayerBubble()->IsMoving; }, 120));
    EXPECT_EQ(s.Type(3, 3), R);
    EXPECT_EQ(s.journal, std::vector<std::string>{"MoveMade(SUCCESSFUL)"});

    // The group bursts one bubble after another, each with a burst in red.
    auto* pool = s.rt.Find("BubbleBurstFXPool")->GetComponent<ObjectPooler>();
    ASSERT_TRUE(s.rt.StepUntil([&] { return s.Type(3, 3) == -1; }, 30));
    const ParticleSystem* burst = nullptr;
    for (GameObject* o : pool->pooledObjects)
        if (o->ActiveInHierarchy()) burst = o->GetComponent<ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    s.StepFrames(1);
    EXPECT_TRUE(burst->IsPlaying());
    // Red's burst texture, its particles fading from the texture's tint to red itself.
    EXPECT_EQ(burst->mainTexture, s.board->colorMappings->mappings[R].texture);
    const BubbleColor& red = BubblePalette::Get(R);
    EXPECT_NEAR(burst->endColor.g * red.burstStart.g, red.burstEnd.g, 1e-4f);
    EXPECT_EQ(burst->endColor.a, 0);
    ASSERT_TRUE(s.WaitUntilReady(120));
    std::vector<std::string> after = start;
    after[2] = ".PP..YY..";
    EXPECT_EQ(s.Picture(), after);

    // The next colour is now loaded on the cannon; a new one waits beside it.
    EXPECT_EQ(s.board->PlayerBubble()->BubbleType(), next);
    EXPECT_NEAR(Vector2::Distance(s.board->PlayerBubble()->GetTransform().Position().XY(),
                                  s.layout.cannonPosition.XY()),
                0, 1e-4f);
    EXPECT_GE(s.board->NextBubble()->BubbleType(), 0);
    s.StepFrames(10);  // its pop-up clip ends a little after the cannon is loaded
    EXPECT_EQ(s.board->NextBubble()->GetTransform().localScale.x, PuzzleLayout::kQueueScale);
}

TEST(LevelBasedSceneTest, AMissHidesAPearlTheSwapControlsExchangeColoursAndPauseNeverAims) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    s.Play(LevelBasedScene::BuiltInLevel());
    auto shownPearls = [&] {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += s.board->CountdownBubble(k)->GetGameObject()->ActiveInHierarchy();
        return n;
    };
    ASSERT_EQ(shownPearls(), 4);
    s.LoadShot(B);
    ASSERT_TRUE(s.FireAt(s.board->GetBubblePosition(3, 3)));  // under red and red: nothing bursts
    EXPECT_EQ(s.Type(3, 3), B);
    EXPECT_EQ(shownPearls(), 3);
    ASSERT_TRUE(s.WaitUntilReady());

    // The round button and the next bubble itself both swap; neither turns the cannon.
    const float angle = s.cannon->transform.Rotation();
    for (const char* control : {"SwapButton", "NextBubbleButton"}) {
        SCOPED_TRACE(control);
        const int loaded = s.board->PlayerBubble()->BubbleType();
        s.LoadShot(loaded == R ? Y : R);
        const int shot = s.board->PlayerBubble()->BubbleType(), waiting = s.board->NextBubble()->BubbleType();
        const Vector2 at = control[0] == 'S' ? s.layout.swapButtonCentre : s.layout.nextBubblePosition.XY();
        s.input.Tap(s.Screen(at));
        s.StepFrames(3);
        EXPECT_EQ(s.board->PlayerBubble()->BubbleType(), waiting);
        EXPECT_EQ(s.board->NextBubble()->BubbleType(), shot);
        EXPECT_EQ(s.cannon->transform.Rotation(), angle);
        EXPECT_TRUE(s.board->CanShootBubble());
    }

    // The display's pause button pauses; the finger on it neither aims nor fires.
    GameObject* pause = s.rt.Find("GameUI/TopBar/PauseBtn");
    ASSERT_NE(pause, nullptr);
    const Rect r = pause->GetComponent<RectTransform>()->WindowRect();
    s.input.Tap({r.x + r.width / 2, static_cast<float>(s.rt.screenHeight) - (r.y + r.height / 2)});
    s.StepFrames(3);
    EXPECT_TRUE(s.board->IsGamePaused());
    EXPECT_EQ(s.cannon->transform.Rotation(), angle);
    EXPECT_FALSE(s.board->PlayerBubble()->IsMoving);
}

TEST(LevelBasedSceneTest, ShotsPiledUpToTheLastRowLoseTheGame) {
    PuzzleSceneHarness s;
    // A column of alternating colours down to row 8, straight above the cannon.
    s.Play(s.Grid({"....R....", "...Y.....", "....R....", "...Y.....", "....R....", "...Y.....", "....R....",
                   "...Y.....", "....R...."}));
    const Vector2 above = {0, s.layout.cannonPosition.y + 3};
    int shots = 0;
    for (int colour : {G, B, G}) {
        ASSERT_TRUE(s.WaitUntilReady()) << "shot " << shots;
        s.LoadShot(colour);
        ASSERT_TRUE(s.FireAt(above));
        ++shots;
    }
    // Each shot hangs under the one before, the rows' shift taking it to either side.
    EXPECT_EQ(s.Type(9, 4), G);
    EXPECT_EQ(s.Type(10, 4), B);
    EXPECT_EQ(s.Type(11, 4), G);
    EXPECT_TRUE(s.board->IsGameOver());
    EXPECT_EQ(s.journal.back(), "GameOver");
    EXPECT_EQ(s.journal.size(), 3u);  // two misses, then the end

    auto* overlay = s.rt.FindObjectOfType<GameOverUI>(true);
    ASSERT_NE(overlay, nullptr);
    s.StepFrames(10);
    EXPECT_TRUE(overlay->ui->ActiveInHierarchy());
    // The cannon no longer answers.
    const float angle = s.cannon->transform.Rotation();
    s.Press({-2, 0});
    EXPECT_EQ(s.cannon->transform.Rotation(), angle);
}

TEST(LevelBasedSceneTest, ClearingTheBoardWinsAndShowsTheWinOverlay) {
    PuzzleSceneHarness s;
    s.Play(s.Grid({"...RR....", "....Y...."}));
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAt(s.board->GetBubblePosition(1, 2)));
    ASSERT_TRUE(
        s.rt.StepUntil([&] { return !s.journal.empty() && s.journal.back() == "BubblesFinished"; }, 300));
    EXPECT_EQ(s.Picture()[1], ".........");  // the yellow bubble fell with its support gone
    auto* overlay = s.rt.FindObjectOfType<GameWinUI>(true);
    ASSERT_NE(overlay, nullptr);
    s.StepFrames(10);
    EXPECT_TRUE(overlay->ui->ActiveInHierarchy());
}

}  // namespace
}  // namespace zd
