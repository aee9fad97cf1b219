#pragma once
#include <functional>
#include <vector>

#include "board/BubbleShooterBoard.h"
#include "platform/Template.h"

namespace zd {

// The board of the survival scene: the shared board, keeping score. Every burst bubble earns
// scorePerBubbleBurst and every fallen one scorePerBubbleDrop, each removal shows its gain as a
// floating "+N" on the display, the countdown refills in a cycle of 3, 2, 1, 4 bubbles, and the
// end of a game writes the survival save. There is no swap.
//
// When the scene starts it reloads the save: it shows the saved best score and, when a saved
// game is being continued (flag "Y"), starts from the saved score. The survival rules build the
// grid after this, from the values just loaded. The score and the best score are the board's
// own numbers; the save is written from them, whatever the display shows.
class SurvivalBoard : public BubbleShooterBoard {
  public:
    SurvivalBoard();

    // Scene wiring.
    TemplatePtr addScoreText;  // the floating gain text: an interface label
    int scorePerBubbleBurst = 20;
    int scorePerBubbleDrop = 10;

    // The floating gain text made last (the board never removes it: its template does).
    GameObject* tempAddScoreText = nullptr;
    // How many countdown bubbles the next refill shows; lives as long as the board.
    int loop = 3;

    // The best score this game is played against: the saved one, raised when a game ends
    // above it.
    int BestScore() const { return bestScore; }

    // The end-of-game save (see UpdateCookie), once per game: at the moment the game ends, so
    // that a quit before its overlay comes up still keeps the best score.
    void SaveEndedGame();

  protected:
    void Start() override;
    void ShowGameWinUI() override;
    void ShowGameOverAd() override;
    void ShowGameWinAd() override;
    void GameOverAction() override;
    void RefillCountdown() override;
    void BeforeQueueFill() override;
    void OnBubbleBurst(Bubble& bubble) override;
    void OnFallStarted(Bubble& bubble) override;
    void OnFallsStarted(const std::vector<Bubble*>& cluster, int bubblesToDrop) override;

  private:
    // The end-of-game save: the best score raised to this game's when it beat it, and no game
    // left to continue. Then the game-over overlay's two numbers.
    void UpdateCookie();
    // Writes the cleared save for a game that ended at `finalScore` against `best`.
    static void ClearSave(int finalScore, int best);
    int bestScore = 0;
    bool endedGameSaved = false;
};

// The name the survival scene's parts know it by.
using SBubbleShooterBase = SurvivalBoard;

}  // namespace zd
