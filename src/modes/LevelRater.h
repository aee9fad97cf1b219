#pragma once
#include <memory>
#include <string>
#include <vector>

#include "grid/LevelGrid.h"
#include "platform/Component.h"
#include "platform/IBackgroundGame.h"

namespace zd {

class GameObject;
class Label;
class LevelEditor;

// The level editor's RATE button: the game's bot plays a few games of the level being edited
// (the game's --level-report, in a background copy of the game, so the editor stays
// responsive) and the editor shows how often it won and its median shots. Offered only where
// the platform can run a background game (IBackgroundGame); elsewhere the button is hidden.
class LevelRater : public Component {
  public:
    // Scene wiring.
    LevelEditor* levelEditor = nullptr;
    GameObject* rateBtn = nullptr;
    Label* resultTxt = nullptr;  // the outcome, or what is going on

    static constexpr int kGames = 8;

    void RateBtn_OnClick();
    bool IsRating() const { return run != nullptr; }

    // "Bot: 7 of 8 won (88%), median 14 shots" from the report's output; empty without a level
    // line.
    static std::string Summary(const std::string& reportOutput);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show(const std::string& text);
    void Finish(int exitStatus);

    // The level as it was rated: a verdict says so once the level has changed since.
    LevelGrid rated;
    std::string verdict;
    bool stale = false;
    std::unique_ptr<IBackgroundGame::Run> run;
    std::string output;
    std::string picture;  // the level handed to the background game
};

}  // namespace zd
