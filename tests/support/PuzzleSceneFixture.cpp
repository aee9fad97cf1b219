/*
 * Surrounds the board fixture with the real display, settings, a level catalogue and, if wanted,
 * the puzzle rules, then lets tests tap buttons and watch sounds and scenes. The constructor
 * writes the catalogue first and hands the board fixture two hooks: `display` builds what must
 * exist before the board, and `extras` connects what needs the finished board. Afterwards taps
 * pass through the scripted input and take effect as the runtime is stepped. Sound checks read the
 * recording audio device's log.
 */
#include "support/PuzzleSceneFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "levels/LevelLoader.h"
#include "modes/LevelManager.h"
#include "persistence/Prefs.h"
#include "platform/AudioClip.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Resources.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"

namespace zd::test {
namespace {

// The clip is silent but not empty: at a sample rate of 44100 it holds 4410 zero samples.
AudioClipPtr Sound(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(clip->sampleRate / 10), 0.0f);
    return clip;
}

}  // namespace

// Cells are laid out row by row, and "." and missing cells both become empty fields. With 12 rows
// of 9, the single row "0 0 1" gives "0,0,1" followed by 105 commas, 108 fields in all. Tokens
// beyond `columns` are dropped, but `rows` must not hold more than `rowCount` entries, as the row
// index is not checked.
std::string PuzzleSceneFixture::CatalogueLine(const std::vector<std::string_view>& rows, int rowCount,
                                              int columns) {
    std::vector<std::string> cells(static_cast<size_t>(rowCount * columns));
    int i = 0;
    for (std::string_view row : rows) {
        std::istringstream in{std::string(row)};
        std::string token;
        for (int j = 0; in >> token && j < columns; ++j)
            if (token != ".") cells[static_cast<size_t>(i * columns + j)] = token;
        ++i;
    }
    std::string line;
    // The comma goes before each field except the first, so empty cells still keep their place in
    // the line.
    for (size_t k = 0; k < cells.size(); ++k) line += (k ? "," : "") + cells[k];
    return line;
}

// The hooks capture `this` and fill `shell`, `hud` and `rules`. Those members are declared before
// `f`, so they are initialised before the board fixture can run the hooks; moving them after `f`
// would break that.
BoardSceneHooks PuzzleSceneFixture::MakeHooks() {
    BoardSceneHooks board;
    board.display = [this](BoardFixture& fixture, Runtime& r) {
        // Resources are rooted at the scratch folder, where the constructor has written the
        // catalogue.
        r.SetService<Resources>(std::make_shared<Resources>(folder.Path()));
        r.SetService<IKeyValueStore>(std::make_shared<MemoryKeyValueStore>());
        shell = std::make_shared<RecordingSystemShell>();
        r.SetService<ISystemShell>(shell);
        r.CreateGameObject("Prefs")->AddComponent<Prefs>();
        auto settings = std::make_shared<BubbleShooterSettings>();
        settings->shiftBubblesAfter = options.shiftBubblesAfter;
        r.CreateGameObject("BubbleShooterSettingsManager")
            ->AddComponent<BubbleShooterSettingsManager>()
            ->settings = settings;
        r.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        fixture.audio->swooshSound = Sound("swoosh");
        fixture.levels->levelToStart = options.levelToStart;

        hud = PuzzleHudContent::Build(r);
        fixture.gameOverUI = hud.gameOverUI;
        fixture.gameWinUI = hud.gameWinUI;
        return hud.gameUI;
    };
    board.extras = [this](BoardFixture& fixture, Runtime& r) {
        fixture.levels->colorMappingsHolder = fixture.board->colorMappings;
        // The display is first connected without rules, which is how it stays when `withRules` is
        // off. Otherwise the second call connects it again with the new manager.
        PuzzleHudContent::Connect(hud, *fixture.board, nullptr);
        if (!options.withRules) return;
        rules = r.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        PuzzleHudContent::Connect(hud, *fixture.board, rules);
    };
    return board;
}

PuzzleSceneFixture::PuzzleSceneFixture(PuzzleSceneOptions opts)
    : options(std::move(opts)), f({}, [this] {
          // This runs while the arguments of `f` are evaluated, so it may use only members
          // declared before `f`, here `options` and `folder`.
          std::filesystem::create_directories(folder / "Data/Levels");
          std::ofstream out(folder / "Data/Levels/levels.txt");
          // The board's default size: 12 rows of 9.
          for (const auto& level : options.levels) out << CatalogueLine(level, 12, 9) << "\n";
          // Closing flushes the text, so the whole catalogue is on disk before the board fixture
          // receives its hooks.
          out.close();
          return MakeHooks();
      }()) {
    content::RegisterScenes(f.rt);
    // Discards the clips played during setup, so a test's first call reports only what came later.
    TakePlayed();
}

PuzzleSceneFixture::~PuzzleSceneFixture() = default;

// Answers null when the display, the object or its Button component is missing; Tap turns that
// null into a test failure.
Button* PuzzleSceneFixture::ButtonAt(std::string_view path) const {
    GameObject* o = hud.root ? hud.root->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}

void PuzzleSceneFixture::Tap(const Button* button) {
    if (!button) {
        ADD_FAILURE() << "no such button";
        return;
    }
    // One window pixel per canvas unit in the fixture's 576 x 1024 window.
    const Rect r = RectTransform::Of(button->GetGameObject())->CanvasRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // Touch and lift need a frame each. The scripted input keeps one entry per finger, so lifting
    // before the first step would overwrite the BEGAN phase and the press would never be seen.
    input.TouchBegin(0, centre);
    f.rt.Step(TestRuntime::kFrame);
    input.TouchEnd(0, centre);
    f.rt.Step(TestRuntime::kFrame);
}

std::string PuzzleSceneFixture::SceneAfterAFrame() {
    f.rt.Step(TestRuntime::kFrame);
    return f.rt.ActiveSceneName();
}

bool PuzzleSceneFixture::MusicPaused() const {
    bool paused = false;
    // The last event other than a volume change decides: play, pause, volume gives true, and a
    // later resume gives false. With no music events the answer is false.
    for (const RecordingAudioDevice::Event& e : f.audioDevice->Events())
        if (e.clip == "music" && e.what != "volume") paused = e.what == "pause";
    return paused;
}

std::vector<std::string> PuzzleSceneFixture::TakePlayed() {
    const std::vector<std::string> all = f.audioDevice->Played();
    // `playedSeen` is the log length at the last call: with 5 seen and 7 logged, the last two are
    // returned. The min keeps the start within the log if it has become shorter.
    std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(playedSeen, all.size())),
                                   all.end());
    playedSeen = all.size();
    return fresh;
}

}  // namespace zd::test
