#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BubbleShooterBase.h"
#include "grid/LevelGrid.h"
#include "support/BoardText.h"
#include "support/TestRuntime.h"

namespace zd {
class AdsManager;
class RecordingAds;
class AudioManager;
class Bubble;
class GameOverUI;
class GameUI;
class GameWinUI;
class Label;
class LevelLoader;
class ObjectPooler;
class RecordingAudioDevice;
}  // namespace zd

namespace zd::test {

// The shape of a test board. Geometry: bubbles 1 x 1 world unit, rows 0.875 apart, cell (0, 0)
// at (-4, 5); walls with inner edges at x = -4.5 and x = 5 (so both kinds of row touch them);
// the ceiling's inner edge at y = 5.5; the cannon and player bubble at (0, -7), the next
// bubble at (-2, -7.5).
struct BoardOptions {
    int rows = 12;
    int columns = 9;
    int colors = 4;
    int poolSize = 20;
    bool poolShouldGrow = true;
    float moveSpeed = 15;  // a quarter unit per 60 Hz frame
    float dropSpeed = 3;
    float loadLength = 0.3f;    // bubbleLoadAnim
    float appearLength = 0.2f;  // nextBubbleAppearAnim
    uint32_t seed = 1;
};

// A puzzle board scene built from code, the way the game's content builds it: the level
// catalogue, audio and ads managers first, then walls, ceiling, spawn points, cannon, a pool
// of particle burst effects, the display with its two overlays, and the board last. The
// board's events are written to `journal` as they are raised; like the puzzle rules, the
// fixture hands the overlays to the board when the game is lost or won.
class BoardFixture {
  public:
    static constexpr float kFixedStep = 0.02f;  // a frame of this length runs one fixed step

    explicit BoardFixture(BoardOptions options = {});
    ~BoardFixture();

    std::vector<std::string> journal;  // before the runtime: handlers write here until teardown
    TestRuntime rt;
    BoardOptions options;
    std::shared_ptr<RecordingAudioDevice> audioDevice;
    BubbleShooterBase* board = nullptr;
    GameObject* cannon = nullptr;
    GameObject* leftWall = nullptr;
    GameObject* rightWall = nullptr;
    GameObject* ceiling = nullptr;
    GameObject* playerSpawn = nullptr;
    GameObject* nextSpawn = nullptr;
    ObjectPooler* burstPool = nullptr;
    GameUI* gameUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    GameWinUI* gameWinUI = nullptr;
    AudioManager* audio = nullptr;
    AdsManager* ads = nullptr;
    std::shared_ptr<RecordingAds> adNetwork;  // never answers unless told
    LevelLoader* levels = nullptr;
    Label* levelLabel = nullptr;            // the object "level"
    std::vector<SpritePtr> sprites;         // bubbleSprites, one flat colour each
    std::vector<TexturePtr> burstTextures;  // the colour table's burst textures
    SpritePtr countdownSprite;
    SpritePtr gameOverSprite;

    // A grid of the board's size from rows in the board text notation (BoardText.h).
    LevelGrid Grid(BoardRows rows) const;
    bool Load(BoardRows rows);
    // The board's types in play, in the same notation.
    std::vector<std::string> Picture() const;
    int Type(int i, int j) const;
    Vector2 Centre(int i, int j) const { return board->GetBubblePosition(i, j); }

    Bubble* Shot() const { return board->PlayerBubble(); }
    void LoadShot(int type);
    // Loads `type`, puts the shot at `position` and fires it straight up. Next to a bubble or
    // under the ceiling it snaps within the call, in the cell of `position` (a frame moves it
    // less than half a row).
    void ShootFrom(Vector2 position, int type);
    // Aims the cannon and fires; steps frames until the shot has been snapped.
    void Fire(float angle);
    int CountdownShown() const;
    void StepSeconds(float seconds, float dt = TestRuntime::kFrame);
};

}  // namespace zd::test
