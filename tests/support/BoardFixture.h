#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/PuzzleBoard.h"
#include "grid/LevelGrid.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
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

// What the tests' arithmetic assumes, laid over the game's own puzzle board: each field
// replaces one number or piece of the board the game builds (its value in brackets), and
// nothing else of it is changed.
struct BoardOptions {
    // The grid's rows and columns in play [12 x 9].
    int rows = 12;
    int columns = 9;
    // The colours: as many bubble sprites, one flat colour each, and the game's colour table cut
    // to as many entries [six drawn bubbles, a table of six].
    int colors = 4;
    // Bubble sprites `bubbleSize` across, the grid's template drawing the first (the board
    // measures its cells on it) [0.64]; rows `rowHeight` apart [0.64 * sqrt(3) / 2, packed];
    // cell (0, 0) at `firstBubble` [the layout's].
    float bubbleSize = 1;
    float rowHeight = 0.875f;
    Vector2 firstBubble{-4, 5};
    // Walls a unit thick and 20 high with their inner edges at x = -4.5 and 5, so both kinds of
    // row touch them; the ceiling's sprite a unit thick, its inner edge at y = 5.5 [the
    // layout's, all 0.16 thick].
    Vector3 leftWall{-5, 0};
    Vector3 rightWall{5.5f, 0};
    Vector2 wallSize{1, 20};
    Vector3 ceiling{0.25f, 6};
    float ceilingThickness = 1;
    // The cannon and the loaded bubble's spot, and the next bubble's [the layout's].
    Vector3 cannon{0, -7};
    Vector3 nextBubble{-2, -7.5f};
    // World units a second: the shot a quarter unit a 60 Hz frame [16], a falling bubble [2].
    float moveSpeed = 15;
    float dropSpeed = 3;
    // The queue's two clips, still and of these lengths [0.24 s, which carries the bubble
    // between the layout's spots, and 0.2 s].
    float loadLength = 0.3f;    // bubbleLoadAnim
    float appearLength = 0.2f;  // nextBubbleAppearAnim
    // The burst effects' pool [12, growing].
    int poolSize = 20;
    bool poolShouldGrow = true;
    // The cannon input's sector, +-degrees [75].
    float maxPlayerRotation = 60;
    uint32_t seed = 1;
};

// The game's puzzle board, built by the function the game's scenes build theirs with (the play
// field, its cannon input and aim display, the pooled burst effects and the board, wired as in
// the game) and then given the options' numbers. Around it stand the few services it talks to:
// the level catalogue, audio and ads managers first, and a plain display with its two overlays
// where the scene makes its own. The board's events are written to `journal` as they are
// raised; like the puzzle rules, the fixture hands the overlays to the board when the game is
// lost or won.
class BoardFixture {
  public:
    static constexpr float kFixedStep = 0.02f;  // a frame of this length runs one fixed step

    explicit BoardFixture(BoardOptions options = {});
    ~BoardFixture();

    std::vector<std::string> journal;  // before the runtime: handlers write here until teardown
    TestRuntime rt;
    BoardOptions options;
    std::shared_ptr<RecordingAudioDevice> audioDevice;
    PuzzleBoard* board = nullptr;
    GameObject* cannon = nullptr;  // "Player"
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
    SpritePtr countdownSprite;              // the game's
    SpritePtr gameOverSprite;               // the game's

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
