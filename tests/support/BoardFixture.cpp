#include "support/BoardFixture.h"

#include <memory>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "levels/ColorMappings.h"
#include "levels/LevelLoader.h"
#include "modes/GameSceneIntro.h"
#include "persistence/Prefs.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ParticleSystem.h"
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

// 64 pixels per unit: a 64 x 64 texture is one world unit square.
SpritePtr FlatSprite(const std::string& name, int w, int h, Color32 c) {
    return Sprite::Create(name, FlatTexture(name, w, h, c), 64);
}

AudioClipPtr Tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.0f);
    return clip;
}

AnimationClipPtr Clip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

GameObject* Place(Runtime& rt, const std::string& name, Vector3 at) {
    GameObject* o = rt.CreateGameObject(name);
    o->transform.localPosition = at;
    return o;
}

constexpr Color32 kPalette[] = {{220, 40, 40, 255},  {40, 180, 60, 255},  {40, 90, 220, 255},
                                {240, 200, 40, 255}, {160, 60, 200, 255}, {40, 200, 200, 255}};

}  // namespace

BoardFixture::BoardFixture(BoardOptions opts) : options(opts) {
    Random::Seed(options.seed);
    audioDevice = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(audioDevice);
    rt.SetService<IKeyValueStore>(std::make_shared<MemoryKeyValueStore>());

    for (int k = 0; k < options.colors; ++k) {
        const Color32 c = kPalette[k % 6];
        sprites.push_back(FlatSprite("bubble" + std::to_string(k), 64, 64, c));
        burstTextures.push_back(FlatTexture("burst" + std::to_string(k), 8, 8, c));
    }
    countdownSprite = FlatSprite("countdown", 32, 32, {255, 255, 255, 255});
    gameOverSprite = FlatSprite("dead", 64, 64, {90, 90, 90, 255});
    auto table = std::make_shared<ColorMappings>();
    for (int k = 0; k < options.colors; ++k) {
        const Color32 c = kPalette[k % 6];
        table->mappings.push_back(
            {Color::FromBytes(c.r, c.g, c.b), k, std::to_string(k), burstTextures[k], {}});
    }

    SpritePtr plain = FlatSprite("plain", 64, 64, {200, 200, 200, 255});
    auto gridBubble = MakeTemplate("Bubble", [plain](GameObject& root) {
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = plain;
        r->sortingLayerName = "Bubbles";
        root.AddComponent<Bubble>(-1);
    });
    auto playerBubble = MakeTemplate("PlayerBubble", [plain](GameObject& root) {
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = plain;
        r->sortingLayerName = "Bubbles";
        root.AddComponent<Bubble>(0);
        root.AddComponent<Animation>();
    });
    auto countdown = MakeTemplate("NextPlayerBubble", [this](GameObject& root) {
        root.AddComponent<SpriteRenderer>()->sprite = countdownSprite;
        root.AddComponent<Bubble>(1);
    });
    auto burst = MakeTemplate("BurstFX", [](GameObject& root) {
        auto* p = root.AddComponent<ParticleSystem>();
        p->seed = 7;
    });
    auto music = Tone("music", 30);
    auto button = Tone("button", 0.1f);
    auto win = Tone("win", 1);
    auto shift = Tone("shift", 0.2f);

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
        if (!adNetwork) adNetwork = std::make_shared<RecordingAds>();
        r.SetService<IAds>(adNetwork);
        ads = r.CreateGameObject("Ads")->AddComponent<AdsManager>();

        leftWall = Place(r, "LeftWall", {-5, 0});
        leftWall->AddComponent<BoxCollider2D>()->size = {1, 20};
        rightWall = Place(r, "RightWall", {5.5f, 0});
        rightWall->AddComponent<BoxCollider2D>()->size = {1, 20};
        ceiling = Place(r, "Ceiling", {0.25f, 6});
        ceiling->AddComponent<SpriteRenderer>()->sprite = FlatSprite("ceiling", 640, 64, {80, 80, 80, 255});
        playerSpawn = Place(r, "PlayerBubbleSpawn", {0, -7});
        nextSpawn = Place(r, "NextBubbleSpawn", {-2, -7.5f});
        cannon = Place(r, "Player", {0, -7});

        GameObject* poolObj = r.CreateGameObject("BurstPool");
        burstPool = poolObj->AddComponent<ObjectPooler>();
        burstPool->objectPrefab = burst;
        burstPool->poolSize = options.poolSize;
        burstPool->shouldGrow = options.poolShouldGrow;

        levelLabel = Place(r, "level", {})->AddComponent<Label>();
        GameObject* hud = r.CreateGameObject("GameUI");
        gameUI = hud->AddComponent<GameUI>();
        gameUI->levelTxt = levelLabel;
        gameUI->scoreTxt = r.CreateGameObject("Score", hud)->AddComponent<Label>();
        gameOverUI = r.CreateGameObject("GameOverUI", hud)->AddComponent<GameOverUI>();
        gameOverUI->ui = r.CreateGameObject("Panel", gameOverUI->GetGameObject());
        gameOverUI->ui->SetActive(false);
        gameWinUI = r.CreateGameObject("GameWinUI", hud)->AddComponent<GameWinUI>();
        gameWinUI->ui = r.CreateGameObject("Panel", gameWinUI->GetGameObject());
        gameWinUI->ui->SetActive(false);

        GameObject* boardObj = r.CreateGameObject("Board");
        boardObj->AddComponent<AudioSource>();
        board = boardObj->AddComponent<BubbleShooterBase>();
        board->player = cannon;
        board->playerBubblePrefab = playerBubble;
        board->bubblePrefab = gridBubble;
        board->nextPlayerBubblePrefab = countdown;
        board->numberOfRows = options.rows;
        board->numberOfColumns = options.columns;
        board->rowHeight = 0.875f;
        board->firstBubblePosition = {-4, 5};
        board->bubbleSprites = sprites;
        board->bubbleMoveSpeed = options.moveSpeed;
        board->bubbleDropSpeed = options.dropSpeed;
        board->leftBoundary = leftWall;
        board->rightBoundary = rightWall;
        board->topBoundary = ceiling;
        board->bubbleLoadAnim = Clip("BubbleLoad", options.loadLength);
        board->nextBubbleAppearAnim = Clip("NextBubbleAppear", options.appearLength);
        board->colorMappings = table;
        board->gameOverBubbleSprite = gameOverSprite;
        board->playerBubbleSpawnPoint = playerSpawn;
        board->nextBubbleSpawnPoint = nextSpawn;
        board->bubbleBurstFXPooler = burstPool;
        board->shiftBubblesDownSound = shift;
        board->gameUI = gameUI;
        gameUI->bubbleShooterBase = board;
    });
    rt.LoadScene("Board");
    rt.Step(0);
    audio->musicSource->Play();

    board->MoveMade.Subscribe([this](BubbleShooterBoard::MoveType t) {
        journal.push_back(t == BubbleShooterBoard::MoveType::SUCCESSFUL ? "MoveMade(SUCCESSFUL)"
                                                                        : "MoveMade(UNSUCCESSFUL)");
    });
    board->BubblesFinished.Subscribe([this] {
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

int BoardFixture::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    return b ? b->BubbleType() : -100;
}

void BoardFixture::LoadShot(int type) {
    board->SetBubbleType(Shot(), type);
}

void BoardFixture::ShootFrom(Vector2 position, int type) {
    LoadShot(type);
    Shot()->GetTransform().SetPosition(position);
    cannon->transform.localRotation = 0;
    board->ShootBubble();
}

void BoardFixture::Fire(float angle) {
    cannon->transform.localRotation = angle;
    board->ShootBubble();
    rt.StepUntil([this] { return !Shot()->IsMoving; }, 600);
}

int BoardFixture::CountdownShown() const {
    int shown = 0;
    for (int k = 0; k < 4; ++k)
        shown += board->CountdownBubble(k)->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    return shown;
}

void BoardFixture::StepSeconds(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    rt.StepFrames(frames, dt);
}

}  // namespace zd::test
