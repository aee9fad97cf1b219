/*
 * Registers a scene that builds the game's board, lays the options over it, loads it and then
 * listens to its events. The constructor's order matters: the services go into the runtime before
 * the load, the options go in before the board wakes, and the subscriptions come last because the
 * board exists only once the scene has been built. The helpers then act on that board: they load
 * levels from text, set up and fire shots through the cannon's rotation, and step the runtime to
 * let time pass.
 */
#include "support/BoardFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "content/data/BoardTemplates.h"
#include "content/scenes/GameModeScene.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/PlayerController.h"
#include "levels/ColorMappings.h"
#include "levels/LevelLoader.h"
#include "modes/GameSceneIntro.h"
#include "persistence/Prefs.h"
#include "platform/AnimationClip.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUI.h"
#include "screens/GameUI.h"
#include "screens/GameWinUI.h"
#include "shell/AdsManager.h"
#include "shell/AudioManager.h"

namespace zd::test {
namespace {

// Four bytes a texel in r, g, b, a order, which is why the loop steps by 4.
TexturePtr FlatTexture(const std::string& name, int w, int h, Color32 c) {
    auto t = std::make_shared<Texture>(name, w, h);
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t k = 0; k < px.size(); k += 4) {
        px[k] = c.r;
        px[k + 1] = c.g;
        px[k + 2] = c.b;
        px[k + 3] = c.a;
    }
    t->SetPixels(std::move(px));
    return t;
}

// A `w` x `h` texture drawn `size` units across.
SpritePtr FlatSprite(const std::string& name, int w, int h, Color32 c, float size) {
    // The last argument is pixels a unit: a 64 pixel bubble of size 1 gets 64. The height follows
    // at the same scale, so a 640 x 64 ceiling drawn 10 across is 1 unit thick.
    return Sprite::Create(name, FlatTexture(name, w, h, c), static_cast<float>(w) / size);
}

// Every sample is zero, so the clip is silence of a given length: the sample rate times `seconds`,
// cut to a whole number.
AudioClipPtr Tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.0f);
    return clip;
}

// The game's clip of this name, standing still for `length`.
AnimationClipPtr Still(const AnimationClipPtr& game, float length) {
    // Works on a copy, because the clip passed in belongs to templates that other boards use too.
    auto clip = std::make_shared<AnimationClip>(*game);
    clip->length = length;
    clip->bindings.clear();
    return clip;
}

// The game's grid bubble drawing `sprite`: the board measures its bubbles on this template.
TemplatePtr Drawing(const TemplatePtr& game, const SpritePtr& sprite) {
    // The lambda holds both pointers by value, as the template keeps it beyond this call. The
    // game's build has to run first: it adds the renderer whose sprite is then replaced.
    return MakeTemplate(game->name, [game, sprite](GameObject& root) {
        game->build(root);
        root.GetComponent<SpriteRenderer>()->sprite = sprite;
    });
}

GameObject* Place(Runtime& rt, const std::string& name, Vector3 at) {
    GameObject* o = rt.CreateGameObject(name);
    o->transform.localPosition = at;
    return o;
}

// The constructor picks from these modulo 6, so a seventh colour looks like the first. Adding an
// entry means changing that 6 as well.
constexpr Color32 kPalette[] = {{220, 40, 40, 255},  {40, 180, 60, 255},  {40, 90, 220, 255},
                                {240, 200, 40, 255}, {160, 60, 200, 255}, {40, 200, 200, 255}};

}  // namespace

BoardFixture::BoardFixture(BoardOptions opts) : options(opts) {
    // The game's pieces are made once a process, before the seed: every board draws the same
    // numbers.
    const BoardTemplates& game = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    Random::Seed(options.seed);
    audioDevice = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(audioDevice);
    // A new store for each fixture, so nothing saved in one test reaches the next.
    rt.SetService<IKeyValueStore>(std::make_shared<MemoryKeyValueStore>());

    for (int k = 0; k < options.colors; ++k)
        sprites.push_back(
            FlatSprite("bubble" + std::to_string(k), 64, 64, kPalette[k % 6], options.bubbleSize));
    // A copy again, so that cutting the table leaves the game's own at full length. The cut can
    // only shorten: 4 colours keep the first 4 entries, while 8 colours keep whatever the table
    // has.
    auto table = std::make_shared<ColorMappings>(*game.colorMappings);
    table->mappings.resize(std::min(table->mappings.size(), static_cast<size_t>(options.colors)));
    for (const ColorToBubbleType& entry : table->mappings) burstTextures.push_back(entry.texture);
    countdownSprite = game.countdownSprite;
    gameOverSprite = game.gameOverBubbleSprite;
    // 64 pixels a unit here too (640 / 10), so the height in pixels sets the thickness: 1 gives 64
    // rows, and 0.16 gives 10.24, rounded to 10.
    SpritePtr ceilingSprite = FlatSprite(
        "ceiling", 640, static_cast<int>(std::lround(64 * options.ceilingThickness)), {80, 80, 80, 255}, 10);

    auto music = Tone("music", 30);
    auto button = Tone("button", 0.1f);
    auto win = Tone("win", 1);

    // The clips, the table and the ceiling sprite are captured by value, so the stored builder
    // owns what it needs after the constructor returns. Members are reached through `this`, and
    // each run of the builder points them at the new objects.
    rt.RegisterScene("Board", [=, this](Runtime& r) {
        levels = r.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
        levels->intro = std::make_shared<GameSceneIntro>();
        levels->levelToStart = 3;
        r.CreateGameObject("Prefs")->AddComponent<Prefs>();
        GameObject* audioObj = r.CreateGameObject("AudioManager");
        audio = audioObj->AddComponent<AudioManager>();
        audio->musicSource = audioObj->AddComponent<AudioSource>();
        audio->musicSource->clip = music;
        audio->musicSource->loop = true;
        audio->soundsSource = audioObj->AddComponent<AudioSource>();
        audio->btnSound = button;
        audio->gameWinSound = win;
        // Made only when there is none, so building the scene again keeps the same recorder and
        // what a test has set on it. It is in place before the ads manager is added.
        if (!adNetwork) adNetwork = std::make_shared<RecordingAds>();
        r.SetService<IAds>(adNetwork);
        ads = r.CreateGameObject("Ads")->AddComponent<AdsManager>();

        const BoardTemplates& t = BoardTemplates::For(r.screenWidth, r.screenHeight);
        using Parts = LevelBasedScene::Parts;
        // The callback captures by reference and sets gameUI, which is used further down, so it
        // has to run before AddGameBoard returns.
        const GameBoard<Parts> made = AddGameBoard<Parts>(r, t, Parts::TemplatesFor(t), [&] {
            levelLabel = Place(r, "level", {})->AddComponent<Label>();
            GameObject* hud = r.CreateGameObject("GameUI");
            gameUI = hud->AddComponent<GameUI>();
            gameUI->levelTxt = levelLabel;
            gameUI->scoreTxt = r.CreateGameObject("Score", hud)->AddComponent<Label>();
            gameOverUI = r.CreateGameObject("GameOverUI", hud)->AddComponent<GameOverUI>();
            gameOverUI->ui = r.CreateGameObject("Panel", gameOverUI->GetGameObject());
            // Only the child panel is switched off; the object carrying the component stays
            // active.
            gameOverUI->ui->SetActive(false);
            gameWinUI = r.CreateGameObject("GameWinUI", hud)->AddComponent<GameWinUI>();
            gameWinUI->ui = r.CreateGameObject("Panel", gameWinUI->GetGameObject());
            gameWinUI->ui->SetActive(false);
        });
        board = made.board;
        cannon = made.field.cannon;
        leftWall = made.field.leftWall;
        rightWall = made.field.rightWall;
        ceiling = made.field.ceiling;
        playerSpawn = made.field.playerSpawn;
        nextSpawn = made.field.nextSpawn;
        burstPool = made.field.bursts;

        // The options, before the board wakes: it measures its bubbles and walls then.
        board->numberOfRows = options.rows;
        board->numberOfColumns = options.columns;
        board->bubbleSprites = sprites;
        board->colorMappings = table;
        // Wraps the template the board already has, so the rest of the grid bubble stays the
        // game's. With no colours there is no first sprite, and the template draws none.
        board->bubblePrefab = Drawing(board->bubblePrefab, sprites.empty() ? nullptr : sprites[0]);
        board->rowHeight = options.rowHeight;
        board->firstBubblePosition = options.firstBubble;
        for (auto [wall, at] :
             {std::pair{leftWall, options.leftWall}, std::pair{rightWall, options.rightWall}}) {
            wall->transform.localPosition = at;
            wall->GetComponent<BoxCollider2D>()->size = options.wallSize;
        }
        // The ceiling's thickness comes from its sprite, while the walls get theirs from the
        // collider's size. The position is the centre: 6 less half of 1 puts the lower edge at
        // 5.5.
        ceiling->transform.localPosition = options.ceiling;
        ceiling->GetComponent<SpriteRenderer>()->sprite = ceilingSprite;
        cannon->transform.localPosition = options.cannon;
        playerSpawn->transform.localPosition = options.cannon;
        nextSpawn->transform.localPosition = options.nextBubble;
        board->bubbleMoveSpeed = options.moveSpeed;
        board->bubbleDropSpeed = options.dropSpeed;
        board->bubbleLoadAnim = Still(board->bubbleLoadAnim, options.loadLength);
        board->nextBubbleAppearAnim = Still(board->nextBubbleAppearAnim, options.appearLength);
        burstPool->poolSize = options.poolSize;
        burstPool->shouldGrow = options.poolShouldGrow;
        cannon->GetComponent<PlayerController>()->maxPlayerRotation = options.maxPlayerRotation;

        // The board and the display point at each other, so both links are set once the two exist.
        board->gameUI = gameUI;
        gameUI->bubbleShooterBase = board;
    });
    rt.LoadScene("Board");
    // A step of no length gives the scene a frame while no time passes.
    rt.Step(0);
    audio->musicSource->Play();

    // These subscriptions are made once, on the board of the load above. Loading the scene again
    // replaces `board` without repeating them.
    board->MoveMade.Subscribe([this](BubbleShooterBoard::MoveType t) {
        journal.push_back(t == BubbleShooterBoard::MoveType::SUCCESSFUL ? "MoveMade(SUCCESSFUL)"
                                                                        : "MoveMade(UNSUCCESSFUL)");
    });
    board->BubblesFinished.Subscribe([this] {
        // The entry is written before the overlay is handed over, so anything raised during that
        // call lands after it in the journal.
        journal.push_back("BubblesFinished");
        board->SetGameWinUI(gameWinUI);
    });
    board->GameOver.Subscribe([this] {
        journal.push_back("GameOver");
        board->SetGameOverUI(gameOverUI);
    });
    board->GamePaused.Subscribe(
        [this](bool paused) { journal.push_back(paused ? "GamePaused(true)" : "GamePaused(false)"); });
}

BoardFixture::~BoardFixture() = default;

LevelGrid BoardFixture::Grid(BoardRows rows) const {
    return LevelFromRows(rows, options.rows, options.columns);
}

bool BoardFixture::Load(BoardRows rows) {
    return board->CreateLevel(Grid(rows));
}

std::vector<std::string> BoardFixture::Picture() const {
    return RowsOf(board->GetBubbleTypes());
}

// -100 means there is no bubble at the cell; it differs from the -1 that marks an empty cell in a
// parsed level.
int BoardFixture::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    return b ? b->BubbleType() : -100;
}

void BoardFixture::LoadShot(int type) {
    board->SetBubbleType(Shot(), type);
}

// At the default speed a 60 Hz frame moves the shot 15 / 60 = 0.25, under half a row (0.4375). At
// 30 it would move 0.5, and the cell it snaps to could differ from that of `position`.
void BoardFixture::ShootFrom(Vector2 position, int type) {
    LoadShot(type);
    Shot()->GetTransform().SetPosition(position);
    cannon->transform.localRotation = 0;
    board->ShootBubble();
}

void BoardFixture::Fire(float angle) {
    cannon->transform.localRotation = angle;
    board->ShootBubble();
    // Shot() is asked again at every check, since the board may have loaded another bubble by
    // then. The limit of 600 ends the wait for a shot that never stops.
    rt.StepUntil([this] { return !Shot()->IsMoving; }, 600);
}

int BoardFixture::CountdownShown() const {
    int shown = 0;
    for (int k = 0; k < 4; ++k)
        shown += board->CountdownBubble(k)->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    return shown;
}

void BoardFixture::StepSeconds(float seconds, float dt) {
    // Rounds to the nearest frame, so a quotient just under a whole number doesn't lose one. 0.1 s
    // at 0.02 is 5 frames, and 0.005 s is none.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    rt.StepFrames(frames, dt);
}

}  // namespace zd::test
