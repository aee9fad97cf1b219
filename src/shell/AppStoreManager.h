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
// When its scene starts (once per run) and the game has been launched more than
// `showRatePopupAfterLaunches` times without the player having followed the link from the
// prompt, the prompt appears half a second of game time later.
class AppStoreManager : public Component, public SharedInstance<AppStoreManager> {
  public:
    // From the template.
    std::string ratePopupHeading = "Enjoying Zorizu Duvazuv?";
    std::string ratePopupMsg = "If you like the game, please rate it in the store. It only takes a moment!";
    std::string ratePopupPositiveBtnTxt = "Rate now";
    std::string ratePopupNegativeBtnTxt = "Later";
    int32_t showRatePopupAfterLaunches = 5;
    std::string moreGamesLinkAndroid = "https://play.google.com/store/apps/developer?id=Zorizu+Duvazuv+Games";
    std::string iTunesID;
    std::string applicationIdentifier = "com.zorizuduvazuv.game";  // the Android package name
    std::string storeListingLinkPrefixAndroid = "https://play.google.com/store/apps/details?id=";
    std::string storeListingLinkPrefixIOS = "itms://itunes.apple.com/us/app/apple-store/id";

    const std::string k_storeListingVisited = "IsStoreListingVisited";

    std::string StoreListingLink() const;
    const std::string& MoreGamesLink() const { return moreGamesLinkAndroid; }
    // Whether the player followed the store link from the rating prompt (stored as 1).
    bool IsStoreListingVisited() const;
    void SetIsStoreListingVisited(bool value);

    // Open the addresses in the system's browser or store app; the flag is not touched.
    void OpenRatingPage();
    void OpenMoreGames();
    void ShowRatingPopup();

    // Whether `url` is one the store services may open: https, or a store's own scheme.
    static bool IsStoreAddress(const std::string& url);
    // Opens `url` through the system shell if it is a store address; false (logged) if not.
    bool OpenStoreAddress(const std::string& url) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Coroutine RatingPromptCo();
};

}  // namespace zd
