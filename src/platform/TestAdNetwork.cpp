/*
 * Simulates an ad provider inside the game by splitting the work between the network object and a
 * component in the scene, which share one state block. The public calls mostly set flags and
 * handlers there; the component's per-frame update counts loads down, delivers queued answers and
 * closes the screen on the back key. What is visible is derived from the flags in one place, so
 * calls may come before the interface exists or after it was destroyed. The interface is built on
 * first need and can be rebuilt from the same state.
 */
#include "platform/TestAdNetwork.h"

#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"

namespace zd {

namespace W = SimpleWidgets;

// Held by shared pointer from both the network and its view, so either may be destroyed first. The
// object pointers are not owned: the view nulls them when it is destroyed.
struct TestAdNetwork::State {
    struct Load {
        bool loading = false;
        bool loaded = false;
        float left = 0;  // seconds of real time until the answer
    };
    AdHandlers bannerHandlers, interstitialHandlers;
    Load banner, interstitial;
    bool bannerCreated = false, interstitialCreated = false;
    bool bannerWanted = false, interstitialShowing = false;
    // Answers due on the next frame: a network never calls back from inside the game's call.
    std::vector<std::function<void()>> due;
    GameObject* view = nullptr;
    GameObject* bannerObject = nullptr;
    GameObject* interstitialObject = nullptr;
    GameObject* closeButton = nullptr;

    // Shared by both buttons, the back key and CloseInterstitial. The flag drops before the
    // handler runs, so a repeated close does nothing and the handler already finds the ad gone.
    void Close() {
        if (!interstitialShowing) return;
        interstitialShowing = false;
        Sync();
        if (interstitialHandlers.closed) interstitialHandlers.closed();
    }

    // Derives visibility from the flags alone. A banner needs all three: created, loaded and
    // wanted, in whichever order they came. Without a view the pointers are null and the flags
    // simply wait.
    void Sync() const {
        if (bannerObject) bannerObject->SetActive(bannerCreated && banner.loaded && bannerWanted);
        if (interstitialObject) interstitialObject->SetActive(interstitialShowing);
    }
};

namespace {

using State = TestAdNetwork::State;

const Color kBannerFace = Color::FromBytes(255, 236, 153);
const Color kBannerEdge = Color::FromBytes(120, 96, 20);
const Color kInk = Color::FromBytes(40, 40, 48);
const Color kScreen = Color::FromBytes(24, 30, 44);
const Color kCard = Color::FromBytes(248, 248, 252);
const Color kAccent = Color::FromBytes(230, 70, 60);

// Counts the loads down in real time (the game may be paused under an interstitial) and
// delivers the answers.
class TestAdView : public Component {
  public:
    std::shared_ptr<State> state;
    TestAdNetwork::Fill fill = TestAdNetwork::Fill::FILL;

  protected:
    void Update() override {
        std::vector<std::function<void()>> answers;
        // Taking the queue out first means that an answer queued by a handler below waits for the
        // next frame and cannot disturb the loop over this one.
        answers.swap(state->due);
        const float dt = Time::UnscaledDeltaTime();
        Tick(state->banner, state->bannerHandlers, dt, answers);
        Tick(state->interstitial, state->interstitialHandlers, dt, answers);
        // Handlers may call back into the network (a new load): the state stays consistent.
        for (auto& answer : answers) answer();
        // The phone's back key closes an ad screen.
        if (state->interstitialShowing && Input::BackPressed()) state->Close();
        state->Sync();
    }
    void OnDestroy() override {
        // A null view makes the next View() call build a new one; the load and show flags survive
        // for it.
        state->view = state->bannerObject = state->interstitialObject = state->closeButton = nullptr;
    }

  private:
    // Moves one load forward and queues its answer once. With 1.0 s left and frames of 0.4 s, the
    // remainder goes 0.6, 0.2, -0.2, so the third frame answers. The loaded flag is set before the
    // handler runs, so a handler can show the ad straight away.
    void Tick(State::Load& load, const AdHandlers& handlers, float dt,
              std::vector<std::function<void()>>& out) {
        if (!load.loading) return;
        load.left -= dt;
        if (load.left > 0) return;
        load.loading = false;
        if (fill != TestAdNetwork::Fill::FAIL) {
            load.loaded = true;
            if (handlers.loaded) out.push_back(handlers.loaded);
        } else if (handlers.failedToLoad) {
            out.push_back([f = handlers.failedToLoad] { f("No fill from the test ad network."); });
        }
    }
};

void BuildBanner(GameObject* root, State& state) {
    GameObject* banner = W::Child(root, "Banner");
    state.bannerObject = banner;
    RectTransform* t = RectTransform::Of(banner);
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 0};
    t->pivot = {0.5f, 0};
    t->sizeDelta = {0, TestAdNetwork::kBannerHeight};
    // Catches touches, so a tap on the banner never reaches the game under it.
    banner->AddComponent<UiImage>()->color = kBannerEdge;
    GameObject* face = W::Child(banner, "Face");
    RectTransform* f = RectTransform::Of(face);
    f->FillParent();
    // Eight units smaller than the banner each way, so the darker colour behind shows as an edge.
    f->sizeDelta = {-8, -8};
    face->AddComponent<UiImage>()->color = kBannerFace;
    W::Plate(face, "Tag", kAccent, {-200, 0}, {120, 44}, 10);
    W::Text(face, "TagText", "TEST AD", 22, {-200, 0}, {120, 44}, Color::White(), true);
    W::Text(face, "Title", "Test banner", 28, {70, 14}, {380, 36}, kInk, true);
    W::Text(face, "Note", "from the game's own test ad network", 18, {70, -18}, {380, 28}, kInk);
}

void BuildInterstitial(GameObject* root, const std::shared_ptr<State>& shared) {
    State& state = *shared;
    // The buttons hold the state weakly: they don't keep it alive, and a press after it is gone
    // does nothing.
    auto close = [weak = std::weak_ptr<State>(shared)] {
        if (auto s = weak.lock()) s->Close();
    };
    GameObject* screen = W::Child(root, "Interstitial");
    state.interstitialObject = screen;
    RectTransform::Of(screen)->FillParent();
    // Covers the whole screen and swallows every touch, as a phone's ad screen does.
    screen->AddComponent<UiImage>()->color = kScreen;
    UiImage* card = W::Plate(screen, "Card", kCard, {0, 0}, {460, 560}, 28);
    GameObject* c = card->GetGameObject();
    W::Plate(c, "Tag", kAccent, {0, 210}, {200, 60}, 14);
    W::Text(c, "TagText", "TEST AD", 32, {0, 210}, {200, 60}, Color::White(), true);
    W::Text(c, "Title", "Test interstitial", 40, {0, 110}, {420, 60}, kInk, true);
    W::Text(c, "Body",
            "This full-screen advertisement comes from the game's own test ad network. No real ad is shown.",
            24, {0, -10}, {400, 150}, kInk);
    Button* button =
        W::TextButton(c, "Continue", "Close ad", kAccent, Color::White(), {0, -200}, {260, 76}, 30);
    button->Bind(close);
    state.closeButton = button->GetGameObject();
    // The usual close mark in the corner, big enough for a finger.
    GameObject* corner = W::Child(screen, "Corner");
    RectTransform* k = RectTransform::Of(corner);
    // Anchor and pivot both sit in the top right corner, so the mark stays 16 units in from it at
    // any screen size.
    k->anchorMin = k->anchorMax = {1, 1};
    k->pivot = {1, 1};
    k->anchoredPosition = {-16, -16};
    k->sizeDelta = {88, 88};
    W::TextButton(corner, "CloseBtn", "X", Color::FromBytes(70, 78, 96), Color::White(), {0, 0}, {88, 88}, 40)
        ->Bind(close);
}

}  // namespace

// SLOW differs from FILL only in the wait; its loads succeed in the end.
TestAdNetwork::TestAdNetwork(Fill fill)
    : loadSeconds(fill == Fill::SLOW ? kSlowLoadSeconds : kLoadSeconds),
      state(std::make_shared<State>()),
      fill(fill) {}

// The view object is not destroyed here and may go on updating, so handlers and queued answers are
// dropped to keep it from calling the game.
TestAdNetwork::~TestAdNetwork() {
    // The view outlives nothing it needs: it only holds the shared state.
    state->bannerHandlers = {};
    state->interstitialHandlers = {};
    state->due.clear();
}

// Returns null when no runtime is current; callers have then only recorded their wishes, and a
// later call builds the objects.
GameObject* TestAdNetwork::View() {
    if (state->view) return state->view;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    GameObject* root = runtime->CreateGameObject(kObjectName);
    runtime->DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform::Of(root);
    auto* view = root->AddComponent<TestAdView>();
    // Must be set before the first Update, which uses the state unchecked.
    view->state = state;
    view->fill = fill;
    state->view = root;
    BuildBanner(root, *state);
    BuildInterstitial(root, state);
    // Hides the newly built ads, or shows those the flags already ask for.
    state->Sync();
    return root;
}

void TestAdNetwork::Initialize(const std::string& appId) {
    Log::Info("Test ad network started" + (appId.empty() ? std::string() : " for " + appId) + ".");
    View();
}

void TestAdNetwork::CreateBanner(const std::string& unitId, AdHandlers handlers) {
    (void)unitId;
    state->bannerHandlers = std::move(handlers);
    // Drops a load still counting down, which then never answers.
    state->banner = {};
    state->bannerCreated = true;
    state->bannerWanted = false;
    View();
    state->Sync();
}

// Leaves the loaded flag alone, so a banner on screen stays up during a reload. Calling again
// while loading restarts the wait, and one answer comes.
void TestAdNetwork::LoadBanner() {
    if (!state->bannerCreated) return;
    state->banner.loading = true;
    state->banner.left = loadSeconds;
}

// May come before the load has finished; the view's update then shows the banner once it is
// loaded.
void TestAdNetwork::ShowBanner() {
    state->bannerWanted = true;
    state->Sync();
}

void TestAdNetwork::HideBanner() {
    state->bannerWanted = false;
    state->Sync();
}

void TestAdNetwork::CreateInterstitial(const std::string& unitId, AdHandlers handlers) {
    (void)unitId;
    state->interstitialHandlers = std::move(handlers);
    state->interstitial = {};
    state->interstitialCreated = true;
    View();
}

void TestAdNetwork::LoadInterstitial() {
    if (!state->interstitialCreated) return;
    state->interstitial.loading = true;
    // Unlike the banner, an interstitial that was ready is unavailable until the new load
    // succeeds.
    state->interstitial.loaded = false;
    state->interstitial.left = loadSeconds;
}

// A load may finish while an earlier ad is still on screen; it counts as ready only after that one
// closes.
bool TestAdNetwork::IsInterstitialLoaded() const {
    return state->interstitial.loaded && !state->interstitialShowing;
}

void TestAdNetwork::ShowInterstitial() {
    if (!IsInterstitialLoaded() || !View()) return;
    // One load pays for one showing; the next needs a new load.
    state->interstitial.loaded = false;
    state->interstitialShowing = true;
    // The screen appears at once through Sync, but the handler hears of it from the view's next
    // update.
    if (state->interstitialHandlers.opened) state->due.push_back(state->interstitialHandlers.opened);
    state->Sync();
}

// Silences notifications only: running loads go on and visible ads stay.
void TestAdNetwork::ClearHandlers() {
    state->bannerHandlers = {};
    state->interstitialHandlers = {};
    state->due.clear();
}

// Asks the object rather than the flags, so the answer is false once the view is gone.
bool TestAdNetwork::BannerVisible() const {
    return state->bannerObject && state->bannerObject->ActiveInHierarchy();
}

bool TestAdNetwork::InterstitialVisible() const {
    return state->interstitialObject && state->interstitialObject->ActiveInHierarchy();
}

void TestAdNetwork::CloseInterstitial() {
    state->Close();
}

GameObject* TestAdNetwork::InterstitialCloseButton() const {
    return InterstitialVisible() ? state->closeButton : nullptr;
}

}  // namespace zd
