/*
 * Shares text, optionally with a screenshot, through the platform's share sheet or else the
 * clipboard. The screenshot travels as a file: SaveScreenshotCo writes it at ScreenshotPath, and
 * sharing, clearing and GetShareBtnImage all find it at that same path. TakeAndShareScreenshotCo
 * chains the steps: clear the old file, capture, then share whatever is there.
 */
#include "shell/ShareManager.h"

#include <fstream>
#include <memory>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/IScreenCapture.h"
#include "platform/IShareSheet.h"
#include "platform/ISystemShell.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Texture.h"
#include "shell/AppStoreManager.h"
#include "shell/Notice.h"

namespace zd {

void ShareManager::Awake() {
    RegisterSharedInstance();
}

void ShareManager::OnDestroy() {
    ReleaseSharedInstance();
}

bool ShareManager::Share(const std::string& text, bool includeLink, const std::string& imagePath,
                         const std::string& url, const std::string& subject) {
    (void)url;
    // The link is added only while an AppStoreManager instance exists; otherwise the text goes out
    // without it and sharing still continues.
    std::string message = text;
    if (includeLink)
        if (const AppStoreManager* store = AppStoreManager::Instance())
            message += "\n" + store->StoreListingLink();
    Runtime& runtime = GetRuntime();
    // When a sheet exists its answer is final: a false result does not fall back to the clipboard.
    if (IShareSheet* sheet = runtime.GetService<IShareSheet>())
        return sheet->Share({message, imagePath, imagePath.empty() ? "text/plain" : "image/png", subject});

    ISystemShell* shell = runtime.GetService<ISystemShell>();
    if (!shell || !shell->SetClipboardText(message)) {
        Log::Error(
            "ShareManager: there is no share sheet and the clipboard cannot be used; nothing was shared.");
        Notice::Show(runtime, "Sharing is not available here.");
        return false;
    }
    Log::Info("Shared through the clipboard: " + message);
    std::string notice = "Copied to the clipboard, ready to paste:\n" + message;
    if (!imagePath.empty()) notice += "\nScreenshot saved as " + imagePath;
    Notice::Show(runtime, notice);
    return true;
}

// Without a file system service the path falls back to the working directory, giving
// "./Screenshot.png".
std::string ShareManager::ScreenshotPath() const {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    return (files ? files->PersistentDataPath() : std::string(".")) + "/" + screenshotName;
}

void ShareManager::TakeAndShareScreenshot(const std::string& text, bool includeLink, const std::string& url,
                                          const std::string& subject) {
    StartCoroutine(TakeAndShareScreenshotCo(text, includeLink, url, subject));
}

void ShareManager::TakeAndSaveScreenshot() {
    StartCoroutine(SaveScreenshotCo());
}

void ShareManager::ClearScreenshot() {
    if (const FileSystem* files = GetRuntime().GetService<FileSystem>()) files->DeleteFile(ScreenshotPath());
}

SpritePtr ShareManager::GetShareBtnImage() const {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    auto bytes = files ? files->ReadAllBytes(ScreenshotPath()) : std::nullopt;
    if (!bytes) return nullptr;
    std::optional<Image> picture = Image::DecodePng(*bytes);
    if (!picture) {
        Log::Error("ShareManager: the screenshot " + ScreenshotPath() + " is not a readable PNG.");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(screenshotName, picture->Width(), picture->Height());
    const uint8_t* pixels = picture->Pixels();
    // Copies the pixels, four bytes each, because they belong to the decoded picture, which ends
    // with this function. A 576 x 1024 screenshot takes 2,359,296 bytes.
    texture->SetPixels(std::vector<uint8_t>(
        pixels, pixels + static_cast<size_t>(picture->Width()) * static_cast<size_t>(picture->Height()) * 4));
    return Sprite::Create(screenshotName, std::move(texture), 100, {0.5f, 0.5f});
}

bool ShareManager::IsFileAvailable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

// Asks for one capture, then polls for it at the end of each frame until it arrives or
// kScreenshotTimeout has passed. The wait adds up unscaled time, so it also runs out while the
// game is paused; at 60 frames a second that is about 120 tries.
Coroutine ShareManager::SaveScreenshotCo() {
    Runtime& runtime = GetRuntime();
    IScreenCapture* capture = runtime.GetService<IScreenCapture>();
    const FileSystem* files = runtime.GetService<FileSystem>();
    if (!capture || !files) {
        Log::Error("ShareManager: this platform cannot read the screen; no screenshot was taken.");
        co_return;
    }
    capture->RequestCapture();
    std::optional<Image> picture;
    for (float waited = 0; !picture && waited < kScreenshotTimeout;
         waited += runtime.time.unscaledDeltaTime) {
        co_await WaitForEndOfFrame();
        picture = capture->TakeCapture();
        // Moves on to the next frame before trying again, so that the loop adds a new frame's time
        // to the wait.
        if (!picture) co_await WaitForNextFrame();
    }
    if (!picture) {
        Log::Error("ShareManager: the screen was not read back in time; no screenshot was taken.");
        co_return;
    }
    if (files->WriteAllBytes(ScreenshotPath(), picture->EncodePng()))
        Log::Info("Screenshot saved as " + ScreenshotPath());
}

// Takes its strings by value because the coroutine outlives the call that started it; references
// to the caller's strings could dangle after the first suspension.
Coroutine ShareManager::TakeAndShareScreenshotCo(std::string text, bool includeLink, std::string url,
                                                 std::string subject) {
    // Removes the earlier picture first. If the capture then fails, no file is found below, and an
    // old screenshot is not shared as if it were new.
    ClearScreenshot();
    // Waits until the saving coroutine has ended, with or without a picture, before looking for
    // the file.
    co_await WaitForRoutine{StartCoroutine(SaveScreenshotCo())};
    // Shares the text alone rather than a picture that is not there.
    const std::string path = IsFileAvailable(ScreenshotPath()) ? ScreenshotPath() : std::string();
    Share(text, includeLink, path, url, subject);
}

}  // namespace zd
