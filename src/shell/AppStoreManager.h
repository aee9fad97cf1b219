#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the game's store page and the rating prompt. The store link is the
// Android store's web address of the game (on iOS the App Store's, once the game has an
// identifier there); on a desktop the same web address opens in the browser. Only secure web
// addresses and the stores' own link forms are ever opened: anything else in the fields below
// is refused with a logged error.
//
// The rating prompt is offered only on the main menu, at most once a run, half a second of game
// time after the menu appears: first once the game has been launched more than
// `showRatePopupAfterLaunches` times, then, while the player answers "Later" (or closes it), not
// before `ratePopupLaunchesBetween` more launches, and `ratePopupMaxTimes` times in all. Once the
// player has followed the link from it, never again. What was asked is kept in the preferences
// (`k_ratePopupShown`, `k_ratePopupNextLaunch`).
//
// A store page the system cannot open is said to the player in a notice that gives the address,
// and logged.
class AppStoreManager : public Component, public SharedInstance<AppStoreManager> {
  public:
    // From the template.
    std::string ratePopupHeading = "Enjoying Zorizu Duvazuv?";
    std::string ratePopupMsg = "If you like the game, please rate it in the store. It only takes a moment!";
    std::string ratePopupPositiveBtnTxt = "Rate now";
    std::string ratePopupNegativeBtnTxt = "Later";
    int32_t showRatePopupAfterLaunches = 5;
    int32_t ratePopupLaunchesBetween = 5;
    int32_t ratePopupMaxTimes = 3;
    std::string moreGamesLinkAndroid = "https://play.google.com/store/apps/developer?id=Zorizu+Duvazuv+Games";
    std::string iTunesID;
    std::string applicationIdentifier = "com.zorizuduvazuv.game";  // the Android package name
    std::string storeListingLinkPrefixAndroid = "https://play.google.com/store/apps/details?id=";
    std::string storeListingLinkPrefixIOS = "itms://itunes.apple.com/us/app/apple-store/id";

    const std::string k_storeListingVisited = "IsStoreListingVisited";
    const std::string k_ratePopupShown = "RatePopupShown";            // times the prompt was shown
    const std::string k_ratePopupNextLaunch = "RatePopupNextLaunch";  // the first launch to ask again

    std::string StoreListingLink() const;
    const std::string& MoreGamesLink() const { return moreGamesLinkAndroid; }
    // Whether the player followed the store link from the rating prompt (stored as 1).
    bool IsStoreListingVisited() const;
    void SetIsStoreListingVisited(bool value);

    // Open the addresses in the system's browser or store app; the flag is not touched.
    void OpenRatingPage();
    void OpenMoreGames();
    void ShowRatingPopup();
    // Called by the main menu when it appears: starts the wait for the rating prompt on `menu`
    // (so it ends with the menu's scene) when the prompt is due.
    void OfferRatingPopup(Component& menu);
    // Whether the rating prompt is due now (not yet offered this run, the launches reached, not
    // shown too often, the store page not visited from it).
    bool IsRatingPopupDue() const;

    // Whether `url` is one the store services may open: https, or a store's own scheme.
    static bool IsStoreAddress(const std::string& url);
    // Opens `url` through the system shell if it is a store address; false (logged) if not. When
    // the system cannot open it, a notice gives the player the address.
    bool OpenStoreAddress(const std::string& url) const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Coroutine RatingPromptCo();
    int StoredInt(const std::string& key, int fallback) const;
    void StoreInt(const std::string& key, int value);

    bool offeredThisRun = false;
};

}  // namespace zd
