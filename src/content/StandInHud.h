#pragma once

namespace zd {

class GameOverUI;
class GameUI;
class GameWinUI;
class ProceduralArt;
class Runtime;

// The puzzle scene's heads-up display until the in-game screens arrive: the level number (the
// object "level") and the score in the band at the top, and plain win and game-over overlays
// whose one button plays the level again.
struct StandInHud {
    GameUI* gameUI = nullptr;
    GameWinUI* gameWinUI = nullptr;
    GameOverUI* gameOverUI = nullptr;

    static StandInHud Build(Runtime& runtime, ProceduralArt& art);
};

}  // namespace zd
