#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/SharedInstance.h"
#include "platform/Sprite.h"

namespace zd {

// The persistent service for sharing a recommendation. With a share sheet (IShareSheet, a
// phone) the player picks the receiving app there; without one (a desktop) the text goes to the
// clipboard and a short notice says so. A shared screenshot is a PNG file in the persistent
// data folder, named in the desktop's notice.
class ShareManager : public Component, public SharedInstance<ShareManager> {
  public:
    const std::string screenshotName = "Screenshot.png";
    // Longest wait for the screen to be read back.
    static constexpr float kScreenshotTimeout = 2.0f;

    // Shares `text`, followed by a line feed and the store link when `includeLink`, with the
    // picture at `imagePath` if one is given; `url` is not used. The result is whether the text
    // reached the share sheet or the clipboard.
    bool Share(const std::string& text, bool includeLink, const std::string& imagePath = "",
               const std::string& url = "", const std::string& subject = "");

    // The persistent data folder joined with `screenshotName`.
    std::string ScreenshotPath() const;
    // Reads the screen into the screenshot file, then shares it with the text. When no picture
    // comes within the timeout the text is shared alone.
    void TakeAndShareScreenshot(const std::string& text, bool includeLink, const std::string& url = "",
                                const std::string& subject = "");
    // Reads the screen into the screenshot file.
    void TakeAndSaveScreenshot();
    void ClearScreenshot();
    // The saved screenshot as a picture pivoted at its centre; empty when there is none.
    SpritePtr GetShareBtnImage() const;
    static bool IsFileAvailable(const std::string& path);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Coroutine SaveScreenshotCo();
    Coroutine TakeAndShareScreenshotCo(std::string text, bool includeLink, std::string url,
                                       std::string subject);
};

}  // namespace zd
