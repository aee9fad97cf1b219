/*
 * Drives the heads-up display shared by the game scenes and turns the back key, the controller's
 * Start and the pause button into pausing, resuming or leaving. Update reads the input: the back
 * key goes to Back, which decides by the overlay now on screen, while Start decides by the state
 * of the board. Both end in the pause button's or the pause overlay's own handlers, so keys and
 * clicks take the same path. The board comes from the subclass through PausedBoard and may be
 * null.
 */
#include "screens/GameUIBase.h"

#include <charconv>
#include <string>

#include "board/BubbleShooterBoard.h"
#include "levels/LevelLoader.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUI.h"
#include "screens/GameWinUI.h"
#include "screens/PauseUI.h"
#include "shell/AudioManager.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

bool IsUp(const OverlayUI* overlay) {
    return overlay && overlay->ui && overlay->ui->ActiveSelf();
}

}  // namespace

int GameUIBase::ShownNumber(std::string_view text) {
    int value = 0;
    // The whole text must be consumed: "120" gives 120, while "12a", "+5", an empty text and a
    // number too large for int give 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void GameUIBase::SetScoreTxt(std::string_view txt) {
    if (scoreTxt) scoreTxt->text = txt;
}

void GameUIBase::ShowScore(int score) {
    SetScoreTxt(std::to_string(score));
}

void GameUIBase::ShowGameWinUI() {
    if (gameWinUI) gameWinUI->ShowGameWinUI();
}

void GameUIBase::ShowGameOverUI() {
    if (gameOverUI) gameOverUI->ShowGameOverUI();
}

void GameUIBase::Update() {
    // The back key ends the update, so Start pressed in the same frame cannot undo what it did.
    if (Input::BackPressed()) {
        Back();
        return;
    }
    if (!Input::GetKeyDown(Key::PAD_START)) return;
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowing()) return;
    BubbleShooterBoard* board = PausedBoard();
    // Once the game has ended its overlay is the way on.
    if (!board || board->IsGameOver() || gameWinUI || gameOverUI) return;
    if (!board->IsGamePaused())
        PauseBtn_OnClick();
    else if (pauseUI)
        pauseUI->ResumeBtn_OnClick();
}

void GameUIBase::PauseBtn_OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (!pauseUI) {
        // Pausing without an overlay would leave no way to resume.
        WiringError("GameUI: there is no pause overlay; the game is not paused.");
        return;
    }
    // The overlay gets two callbacks, one to pause and one to resume. They look the board up when
    // they run, and they hold `this`, so the display has to outlive their use.
    pauseUI->ShowPauseUI(
        [this] {
            if (BubbleShooterBoard* board = PausedBoard()) board->PauseGame(true);
        },
        [this] {
            if (BubbleShooterBoard* board = PausedBoard()) board->ResumeGame(true);
        });
}

void GameUIBase::Back() {
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowing()) return;
    // Asks whether the overlay is on screen, not merely stored, and comes before the pause
    // overlay, so an ended game is left rather than resumed.
    if (IsUp(gameWinUI) || IsUp(gameOverUI)) {
        LeaveEndedGame();
    } else if (IsUp(pauseUI)) {
        // The overlay's object is still active while its hide clip plays, so a second press would
        // resume a second time. An overlay without an animation or a hide clip never counts as
        // hiding.
        const bool hiding =
            pauseUI->anim && pauseUI->hideClip && pauseUI->anim->Current() == pauseUI->hideClip;
        if (!hiding) pauseUI->ResumeBtn_OnClick();
    } else {
        PauseBtn_OnClick();
    }
}

void GameUIBase::LeaveEndedGame() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance()) levels->GoToMainMenu();
}

}  // namespace zd
