// The store link, the Rate button and the rating prompt, in the game's puzzle scene.
#include "shell/AppStoreManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleShooterBase.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUILevel.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.zorizuduvazuv.game";

// The scene as a player starts it after `earlierLaunches` launches, `visited` stored or not.
std::function<void(Runtime&)> Launches(int earlierLaunches, int visited = -1) {
    return [=](Runtime& r) {
        IKeyValueStore* store = r.GetService<IKeyValueStore>();
        store->SetInt("LaunchCounter", earlierLaunches);
        if (visited >= 0) store->SetInt("IsStoreListingVisited", visited);
    };
}

void Tap(PuzzleSceneHarness& s, const GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->ActiveInHierarchy());
    const Rect r = RectTransform::Of(const_cast<GameObject*>(o))->CanvasRect();
    s.input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    s.StepFrames(2);
}

TEST(AppStoreManagerTest, TheStoreLinkIsTheStoresSecureAddressAndOnlySuchAddressesOpen) {
    PuzzleSceneHarness s;
    AppStoreManager* store = AppStoreManager::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->StoreListingLink(), kStoreLink);

    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {kStoreLink, true},
        {"market://details?id=com.zorizuduvazuv.game", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"http://play.google.com/store/apps/details?id=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        s.shell->opened.clear();
        store->moreGamesLinkAndroid = c.url;
        store->OpenMoreGames();
        EXPECT_EQ(s.shell->opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Errors().size(), c.opens ? 0u : 1u) << c.url;
    }
}

TEST(AppStoreManagerTest, TheGameOverRateButtonOpensTheStorePageWithoutMarkingItVisited) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    auto* over = s.rt.FindObjectOfType<GameOverUILevel>(true);
    over->ShowGameOverUI();
    s.StepFrames(60);
    Tap(s, over->ui->Find("Window/RateUsBtn"));
    EXPECT_THAT(s.shell->opened, ElementsAre(kStoreLink));
    EXPECT_FALSE(AppStoreManager::Instance()->IsStoreListingVisited());
    EXPECT_FALSE(s.rt.GetService<IKeyValueStore>()->HasKey("IsStoreListingVisited"));
}

// The rating prompt on screen, if any (and not already on its way out).
PopupHandler* Prompt() {
    PopupManager* popups = PopupManager::Instance();
    PopupHandler* view = popups ? popups->popupHandler : nullptr;
    return view && !view->IsHiding() ? view : nullptr;
}

TEST(AppStoreManagerTest, ThePromptAppearsHalfASecondIntoALaunchPastTheThresholdUnlessTheStoreWasVisited) {
    struct Case {
        int earlierLaunches, visited;
        bool prompt;
    } cases[] = {{5, -1, true}, {4, -1, false}, {0, -1, false}, {9, 0, true}, {9, 1, false}};
    for (const Case& c : cases) {
        PuzzleSceneHarness s(576, 1024, 1, nullptr, Launches(c.earlierLaunches, c.visited));
        ASSERT_EQ(AppStoreManager::Instance()->showRatePopupAfterLaunches, 5);
        const bool shown = s.rt.StepUntil([&] { return Prompt() != nullptr; }, 300);
        EXPECT_EQ(shown, c.prompt) << "after " << c.earlierLaunches << " launches";
        if (shown) {
            EXPECT_GE(s.rt.time.time, 0.5);
        }
    }
}

TEST(AppStoreManagerTest, OnlyThePromptsPositiveButtonOpensTheStoreAndRemembersTheVisit) {
    struct Case {
        const char* button;
        bool visits;
    } cases[] = {{"PositiveBtn", true}, {"NegativeBtn", false}, {"CloseBtn", false}};
    for (const Case& c : cases) {
        PuzzleSceneHarness s(576, 1024, 1, nullptr, Launches(7));
        ASSERT_TRUE(s.rt.StepUntil([&] { return Prompt() != nullptr; }, 300));
        s.rt.StepFrames(30);  // until it has slid in
        PopupHandler* popup = Prompt();
        EXPECT_EQ(popup->headingTxt->text, AppStoreManager::Instance()->ratePopupHeading);
        Tap(s, popup->GetGameObject()->Find(std::string("UI/Window/") + c.button));
        EXPECT_EQ(Prompt(), nullptr) << c.button;
        EXPECT_EQ(s.shell->opened.size(), c.visits ? 1u : 0u) << c.button;
        EXPECT_EQ(AppStoreManager::Instance()->IsStoreListingVisited(), c.visits) << c.button;
        IKeyValueStore* store = s.rt.GetService<IKeyValueStore>();
        EXPECT_EQ(store->HasKey("IsStoreListingVisited"), c.visits) << "nothing stored for " << c.button;
        if (c.visits) {
            EXPECT_EQ(store->GetInt("IsStoreListingVisited"), 1);
        }
    }
}

TEST(AppStoreManagerTest, ThePromptTakesEveryTouchSoTheCannonDoesNotFireUnderIt) {
    PuzzleSceneHarness s(576, 1024, 1, nullptr, Launches(7));
    ASSERT_TRUE(s.WaitUntilReady());
    ASSERT_TRUE(s.rt.StepUntil([&] { return Prompt() != nullptr; }, 300));
    s.Press(s.board->GetBubblePosition(4, 4));
    s.Release(s.board->GetBubblePosition(4, 4));
    EXPECT_FALSE(s.board->PlayerBubble()->IsMoving);
    EXPECT_NE(Prompt(), nullptr);

    s.rt.LoadScene("LevelBased");  // the prompt belongs to the scene it was shown in
    s.StepFrames(2);
    EXPECT_EQ(Prompt(), nullptr);
}

}  // namespace
}  // namespace zd
