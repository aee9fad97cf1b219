/*
 * Holds five identifier strings, filled by a constructor and read through accessors. The shorter
 * constructor delegates to the full one, so the fields are set in a single place.
 */
#pragma once
#include <string>
#include <utility>

namespace zd {

// The advertising identifiers of the settings asset.
class AdsSettings {
  public:
    // All parameters are strings, so the compiler cannot catch swapped arguments: the Android
    // identifiers come first, then the iOS ones. Each is taken by value and moved into its field,
    // so a caller's own string stays intact unless it is moved in.
    AdsSettings(std::string admobAppIdAndroid, std::string admobInterstitialIdAndroid,
                std::string admobBannerIdAndroid, std::string admobAppIdIOS,
                std::string admobInterstitialIdIOS)
        : admobAppIdAndroid(std::move(admobAppIdAndroid)),
          admobInterstitialIdAndroid(std::move(admobInterstitialIdAndroid)),
          admobBannerIdAndroid(std::move(admobBannerIdAndroid)),
          admobAppIdIOS(std::move(admobAppIdIOS)),
          admobInterstitialIdIOS(std::move(admobInterstitialIdIOS)) {}
    // Without a banner unit.
    AdsSettings(std::string admobAppIdAndroid, std::string admobInterstitialIdAndroid,
                std::string admobAppIdIOS, std::string admobInterstitialIdIOS)
        : AdsSettings(std::move(admobAppIdAndroid), std::move(admobInterstitialIdAndroid), std::string(),
                      std::move(admobAppIdIOS), std::move(admobInterstitialIdIOS)) {}

    // The accessors return references into this object, valid only while it lives.
    const std::string& AdmobAppIdAndroid() const { return admobAppIdAndroid; }
    const std::string& AdmobInterstitialIdAndroid() const { return admobInterstitialIdAndroid; }
    const std::string& AdmobBannerIdAndroid() const { return admobBannerIdAndroid; }
    const std::string& AdmobAppIdIOS() const { return admobAppIdIOS; }
    const std::string& AdmobInterstitialIdIOS() const { return admobInterstitialIdIOS; }

  private:
    std::string admobAppIdAndroid;
    std::string admobInterstitialIdAndroid;
    std::string admobBannerIdAndroid;
    std::string admobAppIdIOS;
    std::string admobInterstitialIdIOS;
};

}  // namespace zd
