// The store link, the Rate button and the rating prompt, in the game's puzzle scene.
#include "shell/AppStoreManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUILevel.h"
#include "screens/MainMenu.h"
#include "screens/ModeSelectionUI.h"
#include "shell/Notice.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using test::SurvivalSceneHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.zorizuduvazuv.game";

// Taps the centre of the object's canvas rectangle through the simulated input, so whatever lies
// on top at that point receives the touch, as it would from a finger. The object must exist and be
// active in the hierarchy. A failed assertion here returns from this helper only, so the calling
// test still runs on. The two frames let the press and what it triggers be handled.
template <class Harness>
void Tap(Harness& s, const GameObject* o) {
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

    // Three schemes are accepted: https, market and itms-apps. Plain http is refused even for the
    // store's own host, and so are a scheme with nothing after it and an empty address.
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
        // The capture is new and the list is emptied for each address, so the counts below belong
        // to that address alone. A refusal opens nothing and logs exactly one error.
        Log::Capture log;
        s.shell->opened.clear();
        store->moreGamesLinkAndroid = c.url;
        store->OpenMoreGames();
        EXPECT_EQ(s.shell->opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Errors().size(), c.opens ? 0u : 1u) << c.url;
    }
}

// Unlike the prompt's positive button, this button stores nothing, so using it does not stop the
// rating prompt from coming in a later launch.
TEST(AppStoreManagerTest, TheGameOverRateButtonOpensTheStorePageWithoutMarkingItVisited) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    auto* over = s.rt.FindObjectOfType<GameOverUILevel>(true);
    over->ShowGameOverUI();
    // The position of the button is read when it is tapped, so the overlay gets sixty frames to
    // come in first.
    s.StepFrames(60);
    Tap(s, over->ui->Find("Window/RateUsBtn"));
    EXPECT_THAT(s.shell->opened, ElementsAre(kStoreLink));
    EXPECT_FALSE(AppStoreManager::Instance()->IsStoreListingVisited());
    EXPECT_FALSE(s.rt.GetService<IKeyValueStore>()->HasKey("IsStoreListingVisited"));
}

// A store page the system cannot open (no browser that runs) is told to the player with the
// address, from the menu's Rate and from the game-over overlay's, and logged; an opened one
// shows nothing.
TEST(AppStoreManagerTest, AStorePageThatCannotBeOpenedIsToldToThePlayerWithTheAddress) {
    for (bool fails : {true, false}) {
        SurvivalSceneHarness s;
        s.shell->openFails = fails;
        s.Load("MainMenu");
        s.rt.StepFrames(30);
        Log::Capture log;
        s.TapButton("MainMenu/RateUsBtn");
        s.StepFrames(1);  // the system's answer
        // The recording shell lists the request even when it is set to fail, so one entry is
        // expected in both rounds.
        ASSERT_EQ(s.shell->opened.size(), 1u);
        const Notice* notice = Notice::Current(s.rt);
        // This must be a fatal assertion, because the failing round goes on to read the notice's
        // text.
        ASSERT_EQ(notice != nullptr, fails);
        EXPECT_EQ(log.Contains("could not be opened"), fails);
        if (!fails) continue;
        EXPECT_NE(notice->text.find(kStoreLink), std::string::npos) << notice->text;

        s.Load("LevelSelection");
        EXPECT_EQ(Notice::Current(s.rt), nullptr) << "the notice goes with its scene";
    }
    PuzzleSceneHarness s;
    s.shell->openFails = true;
    ASSERT_TRUE(s.WaitUntilReady());
    auto* over = s.rt.FindObjectOfType<GameOverUILevel>(true);
    over->ShowGameOverUI();
    s.StepFrames(60);
    Tap(s, over->ui->Find("Window/RateUsBtn"));
    s.StepFrames(1);
    ASSERT_NE(Notice::Current(s.rt), nullptr);
    EXPECT_NE(Notice::Current(s.rt)->text.find(kStoreLink), std::string::npos);
}

// The rating prompt on screen, if any (and not already on its way out).
PopupHandler* Prompt() {
    // The manager may not exist yet, and its handler can still be set while the popup is leaving.
    // Both count as no prompt, so a test can check for null right after an answer.
    PopupManager* popups = PopupManager::Instance();
    PopupHandler* view = popups ? popups->popupHandler : nullptr;
    return view && !view->IsHiding() ? view : nullptr;
}

// The keys the prompt's rules read and write, carried from one launch to the next.
using Kept = std::map<std::string, int>;
const char* const kPromptKeys[] = {"LaunchCounter", "IsStoreListingVisited", "RatePopupShown",
                                   "RatePopupNextLaunch"};

// One launch of the game into the main menu, with what earlier launches kept.
struct MenuLaunch {
    // Each launch owns a whole harness with its own runtime. Stored values pass to the next launch
    // only through the map that Keep returns and the constructor takes.
    SurvivalSceneHarness s;
    explicit MenuLaunch(const Kept& kept) {
        IKeyValueStore* store = s.rt.GetService<IKeyValueStore>();
        // The values go in before the menu loads, so that the launch count and the prompt's rules
        // start from what earlier launches left.
        for (const auto& [key, value] : kept) store->SetInt(key, value);
        s.Load("MainMenu");
    }
    // Returns as soon as the prompt is up. False means that it had not come by the end of the
    // stepping limit.
    bool PromptComes() {
        return s.rt.StepUntil([&] { return Prompt() != nullptr; }, 120);
    }
    // Call this only after PromptComes has returned true, since the prompt is used without a null
    // check.
    void Answer(const char* button) {
        s.rt.StepFrames(30);  // until it has slid in
        Tap(s, Prompt()->GetGameObject()->Find(std::string("UI/Window/") + button));
    }
    Kept Keep() const {
        Kept kept;
        const IKeyValueStore* store = s.rt.GetService<IKeyValueStore>();
        // A key that was never written stays out of the map, so the next launch also sees it as
        // absent and not as a stored zero.
        for (const char* key : kPromptKeys)
            if (store->HasKey(key)) kept[key] = store->GetInt(key);
        return kept;
    }
};

TEST(AppStoreManagerTest, ThePromptAppearsHalfASecondIntoTheMenuPastTheThresholdUnlessTheStoreWasVisited) {
    // A visited value of -1 leaves the key out of the store. The launch under test is counted too:
    // five earlier ones make it the sixth, which is past the threshold of 5, while four make it
    // the fifth, which is not. With nine earlier launches, a stored 0 still allows the prompt and
    // a stored 1 prevents it.
    struct Case {
        int earlierLaunches, visited;
        bool prompt;
    } cases[] = {{5, -1, true}, {4, -1, false}, {0, -1, false}, {9, 0, true}, {9, 1, false}};
    for (const Case& c : cases) {
        Kept kept{{"LaunchCounter", c.earlierLaunches}};
        if (c.visited >= 0) kept["IsStoreListingVisited"] = c.visited;
        MenuLaunch launch(kept);
        ASSERT_EQ(AppStoreManager::Instance()->showRatePopupAfterLaunches, 5);
        // Taken after the menu has loaded and before any frame is stepped here, so the difference
        // is the prompt's delay in game time. The small tolerance below absorbs rounding in the
        // summed frame times.
        const double start = launch.s.rt.time.time;
        const bool shown = launch.PromptComes();
        EXPECT_EQ(shown, c.prompt) << "after " << c.earlierLaunches << " launches";
        if (shown) {
            EXPECT_GE(launch.s.rt.time.time - start, 0.5 - 1e-6);
        }
    }
}

TEST(AppStoreManagerTest, OnlyThePromptsPositiveButtonOpensTheStoreAndRemembersTheVisit) {
    struct Case {
        const char* button;
        bool visits;
    } cases[] = {{"PositiveBtn", true}, {"NegativeBtn", false}, {"CloseBtn", false}};
    for (const Case& c : cases) {
        MenuLaunch launch({{"LaunchCounter", 7}});
        ASSERT_TRUE(launch.PromptComes());
        EXPECT_EQ(Prompt()->headingTxt->text, AppStoreManager::Instance()->ratePopupHeading);
        launch.Answer(c.button);
        EXPECT_EQ(Prompt(), nullptr) << c.button;
        EXPECT_EQ(launch.s.shell->opened.size(), c.visits ? 1u : 0u) << c.button;
        EXPECT_EQ(AppStoreManager::Instance()->IsStoreListingVisited(), c.visits) << c.button;
        IKeyValueStore* store = launch.s.rt.GetService<IKeyValueStore>();
        // Declining or closing must leave the key absent; a stored 0 would fail here even though
        // it also reads as not visited.
        EXPECT_EQ(store->HasKey("IsStoreListingVisited"), c.visits) << "nothing stored for " << c.button;
        if (c.visits) {
            EXPECT_EQ(store->GetInt("IsStoreListingVisited"), 1);
        }
    }
}

// "Later" every time: asked at the sixth launch, then only after five more launches each time,
// three times in all; once in a run, however often the menu comes back.
TEST(AppStoreManagerTest, AfterLaterThePromptWaitsSeveralLaunchesAndComesAFewTimesAtMost) {
    Kept kept;
    std::vector<int> askedAt;
    // The store starts empty, so the first five launches pass in silence. After 6, 11 and 16 the
    // same spacing would give 21 and 26, both inside the thirty launches, so the loop is long
    // enough to prove the limit of three.
    for (int launchNumber = 1; launchNumber <= 30; ++launchNumber) {
        MenuLaunch launch(kept);
        if (launch.PromptComes()) {
            askedAt.push_back(launchNumber);
            // Launches 6 and 16 use the close button and launch 11 the negative one, which shows
            // that both count as "later".
            launch.Answer(launchNumber % 2 ? "NegativeBtn" : "CloseBtn");
            ASSERT_EQ(Prompt(), nullptr);
            // Leaving the menu and coming back within the same runtime starts the menu scene anew
            // without starting a new launch.
            launch.s.Load("LevelSelection");
            launch.s.Load("MainMenu");
            EXPECT_FALSE(launch.PromptComes()) << "asked twice in launch " << launchNumber;
        }
        kept = launch.Keep();
    }
    EXPECT_THAT(askedAt, ElementsAre(6, 11, 16));
    EXPECT_EQ(kept["LaunchCounter"], 30);
}

// A game started directly (as with --scene) is never interrupted by the prompt; one shown on the
// menu goes with the menu's scene, and a touch on it reaches nothing under it.
TEST(AppStoreManagerTest, ThePromptNeverComesOverAGameAndGoesWithTheMenu) {
    {
        // The stored count is the same 7 that brings the prompt up in the menu below, so its
        // absence here comes from the scene and not from the count.
        PuzzleSceneHarness s(576, 1024, 1, nullptr,
                             [](Runtime& r) { r.GetService<IKeyValueStore>()->SetInt("LaunchCounter", 7); });
        ASSERT_TRUE(s.WaitUntilReady());
        EXPECT_FALSE(s.rt.StepUntil([&] { return Prompt() != nullptr; }, 120));
    }
    MenuLaunch launch({{"LaunchCounter", 7}});
    ASSERT_TRUE(launch.PromptComes());
    launch.s.rt.StepFrames(30);
    // The touch lands where the Play button lies beneath the prompt. If it got through, the mode
    // selection would be shown; the prompt must also stay open after it.
    const GameObject* play = launch.s.rt.Find("MainMenu/PlayBtn");
    ASSERT_NE(play, nullptr);
    const Rect r = RectTransform::Of(const_cast<GameObject*>(play))->CanvasRect();
    launch.s.input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    launch.s.StepFrames(30);
    EXPECT_NE(Prompt(), nullptr);
    EXPECT_FALSE(launch.s.rt.FindObjectOfType<MainMenu>()->modeSelectionUI->IsShown());
    EXPECT_EQ(launch.s.rt.ActiveSceneName(), "MainMenu");
    launch.s.Load("LevelSelection");
    EXPECT_EQ(Prompt(), nullptr);
}

}  // namespace
}  // namespace zd
