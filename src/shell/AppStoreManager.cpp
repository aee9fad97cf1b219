/*
 * Builds the store address, opens it through the system shell and decides when to ask for a
 * rating. OfferRatingPopup tests IsRatingPopupDue and starts RatingPromptCo on the menu, which
 * checks again after its wait, stores the counts and calls ShowRatingPopup. The addresses opened
 * here pass through OpenStoreAddress, which tests them first. The visited flag and the prompt
 * counts are in the key-value store, while the launch counter is read from Prefs.
 */
#include "shell/AppStoreManager.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "persistence/Prefs.h"
#include "platform/ISystemShell.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "shell/AudioManager.h"
#include "shell/Notice.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

}  // namespace

void AppStoreManager::Awake() {
    RegisterSharedInstance();
}

void AppStoreManager::OnDestroy() {
    ReleaseSharedInstance();
}

std::string AppStoreManager::StoreListingLink() const {
#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    if (!iTunesID.empty()) return storeListingLinkPrefixIOS + iTunesID + "?mt=8";
#endif
    return storeListingLinkPrefixAndroid + applicationIdentifier;
}

bool AppStoreManager::IsStoreListingVisited() const {
    const IKeyValueStore* store = GetRuntime().GetService<IKeyValueStore>();
    // Without a store the answer is false, the same as when nothing has been stored yet.
    return store && store->GetInt(k_storeListingVisited, 0) == 1;
}

void AppStoreManager::SetIsStoreListingVisited(bool value) {
    if (IKeyValueStore* store = GetRuntime().GetService<IKeyValueStore>())
        store->SetInt(k_storeListingVisited, value ? 1 : 0);
    else
        Log::Error("AppStoreManager: no preferences store; the visit to the store page is not remembered.");
}

bool AppStoreManager::IsStoreAddress(const std::string& url) {
    for (const char* scheme : {"https://", "market://", "itms://", "itms-apps://"}) {
        const std::string prefix = scheme;
        // The size test is strict, so a bare scheme is refused: the https prefix has 8 characters
        // and the address needs at least 9. The comparison is case-sensitive, so a scheme in
        // capitals is refused too.
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool AppStoreManager::OpenStoreAddress(const std::string& url) const {
    if (!IsStoreAddress(url)) {
        Log::Error("AppStoreManager: refused to open '" + url + "': not a secure web or store address.");
        return false;
    }
    ISystemShell* shell = GetRuntime().GetService<ISystemShell>();
    if (!shell) {
        Log::Error("AppStoreManager: no system shell to open " + url);
        return false;
    }
    // The callback may run after this method has returned, from the Poll in Update. It therefore
    // holds its own copy of the address and no pointer to this object, and it looks the runtime up
    // again instead of keeping a reference.
    return shell->OpenURL(url, [url](bool opened, const std::string& reason) {
        if (opened) return;
        Log::Error("AppStoreManager: the store page could not be opened (" + reason + ").");
        if (Runtime* runtime = Runtime::CurrentOrNull())
            Notice::Show(*runtime,
                         "The store page could not be opened here. You can find the game at:\n" + url);
    });
}

void AppStoreManager::Update() {
    // The system's answers to the addresses handed to it come in here.
    if (ISystemShell* shell = GetRuntime().GetService<ISystemShell>()) shell->Poll();
}

void AppStoreManager::OpenRatingPage() {
    OpenStoreAddress(StoreListingLink());
}

void AppStoreManager::OpenMoreGames() {
    OpenStoreAddress(moreGamesLinkAndroid);
}

void AppStoreManager::ShowRatingPopup() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        WiringError("The rating prompt cannot be shown: there is no popup manager.");
        return;
    }
    // Each handler looks the popup manager up again when it runs, because the one found above may
    // be gone by the time the player answers.
    popups->ShowPopup(
        ratePopupHeading, ratePopupMsg, ratePopupPositiveBtnTxt, ratePopupNegativeBtnTxt,
        [this] {
            PlayBtnSound();
            OpenStoreAddress(StoreListingLink());
            SetIsStoreListingVisited(true);
            if (PopupManager* p = PopupManager::Instance()) p->HidePopup();
        },
        [] {
            PlayBtnSound();
            if (PopupManager* p = PopupManager::Instance()) p->HidePopup();
        },
        [] {
            PlayBtnSound();
            if (PopupManager* p = PopupManager::Instance()) p->HidePopup();
        });
}

int AppStoreManager::StoredInt(const std::string& key, int fallback) const {
    const IKeyValueStore* store = GetRuntime().GetService<IKeyValueStore>();
    // A missing store gives the same fallback as a missing key, so callers need not tell the two
    // apart.
    return store ? store->GetInt(key, fallback) : fallback;
}

void AppStoreManager::StoreInt(const std::string& key, int value) {
    if (IKeyValueStore* store = GetRuntime().GetService<IKeyValueStore>()) store->SetInt(key, value);
}

bool AppStoreManager::IsRatingPopupDue() const {
    const Prefs* prefs = Prefs::Instance();
    if (!prefs || offeredThisRun || IsStoreListingVisited()) return false;
    const int launch = prefs->LaunchCounter();
    // With the default fields, launch 5 is too early (5 > 5 is false) and launch 6 is the first
    // that can be offered. Showing it then stores 6 + 5 = 11 as the next launch, so launches 7 to
    // 10 fail the last test. After three showings 3 < 3 is false and the prompt is no longer due.
    return launch > showRatePopupAfterLaunches && StoredInt(k_ratePopupShown, 0) < ratePopupMaxTimes &&
           launch >= StoredInt(k_ratePopupNextLaunch, 0);
}

void AppStoreManager::OfferRatingPopup(Component& menu) {
    if (!IsRatingPopupDue()) return;
    // Set before the wait begins, so a menu that appears again in the same run starts no second
    // prompt, even if the first one ended without being shown.
    offeredThisRun = true;
    menu.StartCoroutine(RatingPromptCo());
}

Coroutine AppStoreManager::RatingPromptCo() {
    co_await WaitForSeconds(0.5f);
    // The player may have rated from another prompt meanwhile, or opened a popup of their own.
    const PopupManager* popups = PopupManager::Instance();
    // Leaving here changes none of the stored counts, so the prompt can be due again at the next
    // launch.
    if (IsStoreListingVisited() || (popups && popups->IsShowing())) co_return;
    // Counted when shown: a prompt left unanswered (the game closed) is not asked again at once.
    const Prefs* prefs = Prefs::Instance();
    StoreInt(k_ratePopupShown, StoredInt(k_ratePopupShown, 0) + 1);
    StoreInt(k_ratePopupNextLaunch, (prefs ? prefs->LaunchCounter() : 0) + ratePopupLaunchesBetween);
    ShowRatingPopup();
}

}  // namespace zd
