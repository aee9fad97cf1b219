/*
 * Builds a small playable bubble scene whose pictures and pop sound are all computed in code.
 * Build sets up the camera, backdrop, bubble rows and burst, then hands the bubbles, their colours
 * and the effects to an overlay component. The overlay draws the button and texts and handles new
 * touches: one on the button shows every bubble again, one on a visible bubble hides it and plays
 * the burst. Bubbles are hidden rather than destroyed, so the overlay's pointers stay usable for
 * the reset.
 */
#include "content/dev/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "shell/GameCamera.h"

namespace zd {
namespace {
constexpr int kColumns = 9;
constexpr int kRows = 6;
constexpr float kBubbleSize = 6.4f / kColumns;  // world units: nine bubbles fill the play field
constexpr float kTopRowY = 3.7f;

// Indexed by bubble type. Build picks types modulo 5, so a change in the number of colours must be
// matched there.
const Color kBubbleColors[] = {
    Color::FromBytes(232, 72, 85),    // red
    Color::FromBytes(66, 135, 245),   // blue
    Color::FromBytes(80, 200, 120),   // green
    Color::FromBytes(250, 204, 70),   // yellow
    Color::FromBytes(170, 100, 230),  // purple
};

uint8_t ToByte(float v) {
    // Clamping first keeps the cast in range, since shading plus highlight can pass 1; 0.5 becomes
    // 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A shaded ball: light from the upper left, a soft rim shadow and a highlight, with an
// anti-aliased edge.
TexturePtr MakeBubbleTexture(Color base, int size) {
    auto texture = std::make_shared<Texture>("DemoBubble", size, size);
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Adding half a pixel samples pixel centres. The result runs from about -1 to 1 across
            // the ball: with size 64, column 0 gives (0.5 - 32) / 32 = -0.984.
            float nx = (x + 0.5f - r) / r, ny = (r - y - 0.5f) / r;  // y up
            float d = std::sqrt(nx * nx + ny * ny);
            // (1 - d) * r is the distance to the rim in pixels, so opacity ramps over the
            // outermost pixel: half a pixel inside gives 0.5.
            float alpha = std::clamp((1.0f - d) * r, 0.0f, 1.0f);
            // Height of the sphere's surface towards the viewer. In the corners d exceeds 1, and
            // without the max the square root would be of a negative number.
            float nz = std::sqrt(std::max(0.0f, 1.0f - d * d));
            // Dot product of the surface normal with a light direction of nearly unit length. The
            // ball's centre gets 0.70, hence a shade of 0.905; the unlit side keeps 0.45.
            float light = std::clamp(-0.45f * nx + 0.55f * ny + 0.70f * nz, 0.0f, 1.0f);
            float shade = 0.45f + 0.65f * light;
            float hx = nx + 0.38f, hy = ny - 0.40f;
            // A bell-shaped spot centred at (-0.38, 0.40) with a peak of 0.85. It is added to all
            // three channels, so it pulls the colour towards white.
            float highlight = std::exp(-(hx * hx + hy * hy) * 18.0f) * 0.85f;
            uint8_t* p =
                &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = ToByte(base.r * shade + highlight);
            p[1] = ToByte(base.g * shade + highlight);
            p[2] = ToByte(base.b * shade + highlight);
            p[3] = ToByte(alpha);
        }
    texture->SetPixels(std::move(px));
    return texture;
}

// A vertical gradient, stretched over the whole view.
TexturePtr MakeGradientTexture(Color top, Color bottom, int height) {
    auto texture = std::make_shared<Texture>("DemoBackground", 2, height);
    std::vector<uint8_t> px(2 * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour; height must
        // therefore be at least 2.
        Color c = Color::Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(height - 1));
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 2 + static_cast<size_t>(x)) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
    }
    texture->SetPixels(std::move(px));
    return texture;
}

// A soft white dot for the particles, white so that the colour Tap gives a burst is not altered by
// the texture.
TexturePtr MakeDotTexture(int size) {
    auto texture = std::make_shared<Texture>("DemoSpark", size, size);
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float nx = (x + 0.5f - r) / r, ny = (y + 0.5f - r) / r;
            float a = std::clamp(1.0f - std::sqrt(nx * nx + ny * ny), 0.0f, 1.0f);
            uint8_t* p =
                &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            // The smoothstep curve flattens the falloff at the centre and the rim: 0.5 stays 0.5,
            // while 0.25 drops to about 0.16.
            p[3] = ToByte(a * a * (3 - 2 * a));
        }
    texture->SetPixels(std::move(px));
    return texture;
}

// A short synthesized pop for a burst bubble.
AudioClipPtr MakePopClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "DemoPop";
    clip->sampleRate = 44100;
    // An eighth of a second: 44100 / 8 gives 5512 frames, the fraction dropped.
    const int frames = clip->sampleRate / 8;
    std::vector<float> wave(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        // The pitch is multiplied by t again in the sine, so the heard frequency falls twice as
        // fast as this line says: at 0.05 s pitch is 700 but the tone is at 900 - 8000 * 0.05 =
        // 500 Hz.
        float pitch = 900.0f - 4000.0f * t;
        // The decay leaves about 2% of the starting level at the end of the clip, so the cut-off
        // is hardly heard.
        wave[static_cast<size_t>(i)] = 0.4f * std::sin(6.2831853f * pitch * t) * std::exp(-t * 30.0f);
    }
    clip->SetSamples(wave);
    return clip;
}

// The scene's interface, drawn directly in window pixels over a 576 x 1024 reference canvas.
class DemoOverlay : public Component {
  public:
    // Entry i here and entry i of colors describe the same bubble, so the two lists must grow
    // together.
    std::vector<GameObject*> bubbles;
    std::vector<Color> colors;  // of each bubble, for its burst
    // Tap uses burst and sound directly, so both must be set before a bubble is tapped.
    ParticleSystem* burst = nullptr;
    AudioSource* sound = nullptr;
    AudioClipPtr pop;

    static constexpr const char* kPassKey = "demo";

  protected:
    void OnEnable() override {
        // The callback holds this component's pointer, so OnDisable has to take the pass away
        // under the same key.
        GetRuntime().SetDrawPass(kPassKey, 100, [this](Runtime& rt, DrawList& out) { Emit(rt, out); });
    }
    void OnDisable() override { GetRuntime().SetDrawPass(kPassKey, 100, nullptr); }

    void Update() override {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // Only the frame in which a finger lands counts, so holding or dragging does not burst
            // more bubbles.
            if (t.phase == TouchPhase::BEGAN) Tap(t.position);
        }
    }

  private:
    float Scale(const Runtime& rt) const {
        // The smaller ratio lets the whole canvas fit: 720 x 1600 gives min(1.25, 1.5625) = 1.25.
        return std::min(static_cast<float>(rt.screenWidth) / 576.0f,
                        static_cast<float>(rt.screenHeight) / 1024.0f);
    }
    // A rectangle of the reference canvas (x, y from the top-left) in window pixels, centred.
    Rect ToWindow(const Runtime& rt, Rect r) const {
        float s = Scale(rt);
        // The space left over is split evenly. At 720 x 1600 the canvas is 1280 pixels high, so oy
        // is 160 and the button's top lies at 160 + 880 * 1.25 = 1260.
        float ox = (static_cast<float>(rt.screenWidth) - 576.0f * s) / 2;
        float oy = (static_cast<float>(rt.screenHeight) - 1024.0f * s) / 2;
        return {ox + r.x * s, oy + r.y * s, r.width * s, r.height * s};
    }
    static constexpr Rect kButton{188, 880, 200, 72};
    static constexpr Rect kTitle{0, 40, 576, 80};
    static constexpr Rect kHint{0, 800, 576, 50};

    void Tap(Vector2 screen) {
        Runtime& rt = GetRuntime();
        Rect b = ToWindow(rt, kButton);
        // Touches count y from the bottom and the canvas from the top, so y is flipped for the
        // button test only; the camera below gets the touch as it came.
        Vector2 topDown{screen.x, static_cast<float>(rt.screenHeight) - screen.y};
        if (topDown.x >= b.x && topDown.x <= b.XMax() && topDown.y >= b.y && topDown.y <= b.YMax()) {
            // The button is tested first and returns, so a tap on it never reaches a bubble behind
            // it.
            for (GameObject* bubble : bubbles) bubble->SetActive(true);
            return;
        }
        Camera* camera = Camera::Main();
        if (!camera) return;
        Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        for (size_t i = 0; i < bubbles.size(); ++i) {
            GameObject* bubble = bubbles[i];
            // Hidden bubbles stay in the list and must be passed over, or a tap on an empty place
            // would burst them again.
            if (!bubble->ActiveSelf()) continue;
            Vector3 p = bubble->transform.Position();
            // Neighbouring centres are one bubble size apart, so these circles touch without
            // overlapping and the first hit can end the search.
            if (Vector2::Distance(p.XY(), world.XY()) > kBubbleSize / 2) continue;
            bubble->SetActive(false);
            // Place and colours are set before Play, so the burst starts where the bubble was and
            // in its colour.
            burst->GetTransform().SetPosition(p);
            burst->startColor = colors[i];
            // The same colour with alpha 0, so the sparks fade out without changing hue.
            burst->endColor = {colors[i].r, colors[i].g, colors[i].b, 0};
            burst->Play();
            sound->PlayOneShot(pop);
            return;
        }
    }

    void Emit(Runtime& rt, DrawList& out) {
        float s = Scale(rt);
        DrawQuad button;
        // The same rectangle that Tap tests, so the picture and the touch area stay together.
        Rect b = ToWindow(rt, kButton);
        button.corners = {Vector2{b.x, b.y}, {b.XMax(), b.y}, {b.XMax(), b.YMax()}, {b.x, b.YMax()}};
        button.color = Color::FromBytes(255, 140, 60);
        out.AddQuad(button);

        label.box = b;
        label.text = "RESET";
        // Text sizes are in canvas units and take the same scale as the boxes.
        label.pixelSize = 34 * s;
        label.bold = true;
        label.color = Color::White();
        out.AddText(label);

        title.box = ToWindow(rt, kTitle);
        title.text = "Zorizu Duvazuv";
        title.pixelSize = 56 * s;
        title.bold = true;
        title.color = Color::White();
        title.outline = Color::FromBytes(40, 30, 90);
        title.outlineWidth = 3 * s;
        out.AddText(title);

        hint.box = ToWindow(rt, kHint);
        hint.text = "Tap the bubbles";
        hint.pixelSize = 30 * s;
        hint.color = Color(1, 1, 1, 0.85f);
        out.AddText(hint);
    }
    DrawText label, title, hint;
};

}  // namespace

void DemoScene::Build(Runtime& rt) {
    GameObject* cameraObject = rt.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromBytes(20, 24, 60);
    cameraObject->AddComponent<GameCamera>();

    GameObject* background = rt.CreateGameObject("Background");
    auto* bgRenderer = background->AddComponent<SpriteRenderer>();
    // 256 rows at 256 / 14 pixels per unit make the picture 14 units high.
    bgRenderer->sprite = Sprite::Create(
        "Background", MakeGradientTexture(Color::FromBytes(60, 40, 140), Color::FromBytes(20, 110, 170), 256),
        256.0f / 14.0f);
    bgRenderer->sortingLayerName = "Background";
    // Dividing by the sprite's own width makes it 8 units wide whatever the texture's width. A 576
    // x 1024 window shows about 6.4 x 11.4 units, well inside that.
    background->transform.localScale = {8.0f / bgRenderer->sprite->WorldSize().x, 1, 1};

    // Bubbles are drawn at the screen's real pixel size, so they stay sharp on any phone. The
    // camera fit runs later (at Start), so its result is worked out here the same way.
    float aspect = rt.screenHeight > 0
                       ? static_cast<float>(rt.screenWidth) / static_cast<float>(rt.screenHeight)
                       : 0.5625f;
    // At 1000 x 2000 the size is max(5, 6.4) = 6.4, which gives 156.25 pixels per unit; a bubble
    // then needs 111.1 pixels, rounded up to 112. The lower limits keep the texture from vanishing
    // on a tiny or zero-height window.
    float viewSize = std::max(camera->orthographicSize, 6.4f / (2 * aspect));
    float screenPixelsPerUnit = static_cast<float>(std::max(rt.screenHeight, 16)) / (2 * viewSize);
    int bubblePixels = std::max(8, static_cast<int>(std::ceil(kBubbleSize * screenPixelsPerUnit)));
    std::vector<SpritePtr> bubbleSprites;
    // The scale comes from the rounded pixel count, so each sprite still measures exactly
    // kBubbleSize in the world.
    for (const Color& c : kBubbleColors)
        bubbleSprites.push_back(Sprite::Create("Bubble", MakeBubbleTexture(c, bubblePixels),
                                               static_cast<float>(bubblePixels) / kBubbleSize));

    GameObject* board = rt.CreateGameObject("Board");
    auto* overlay = board->AddComponent<DemoOverlay>();
    // Half the square root of 3: at this row distance, bubbles shifted by half a width touch those
    // above.
    const float rowStep = kBubbleSize * 0.8660254f;
    for (int i = 0; i < kRows; ++i) {
        // Odd rows start half a bubble further right and hold eight; a ninth would be centred on
        // the field's edge at 3.2.
        int columns = i % 2 ? kColumns - 1 : kColumns;
        for (int j = 0; j < columns; ++j) {
            GameObject* bubble = rt.CreateGameObject("Bubble", board);
            float x = -3.2f + kBubbleSize * (j + 0.5f + (i % 2 ? 0.5f : 0.0f));
            bubble->transform.localPosition = {x, kTopRowY - rowStep * i, 0};
            auto* sr = bubble->AddComponent<SpriteRenderer>();
            // The j / 3 term breaks up the plain diagonal stripes. Row 1, column 4 gives (2 + 4 +
            // 1) % 5 = 2, green; the same index picks the sprite and the burst colour.
            int type = (i * 2 + j + j / 3) % 5;
            sr->sprite = bubbleSprites[static_cast<size_t>(type)];
            sr->color = Color::White();
            sr->sortingLayerName = "Bubbles";
            overlay->bubbles.push_back(bubble);
            overlay->colors.push_back(kBubbleColors[type]);
        }
    }

    // The loaded shot at the cannon, a little larger.
    GameObject* shot = rt.CreateGameObject("Shot");
    // The shot is not in the overlay's lists, so taps do not burst it.
    shot->transform.localPosition = {0, -2.3f, 0};
    shot->transform.localScale = {1.3f, 1.3f, 1};
    auto* shotRenderer = shot->AddComponent<SpriteRenderer>();
    shotRenderer->sprite = bubbleSprites[1];
    shotRenderer->sortingLayerName = "Foreground";

    // Sparks and sound share one object, which Tap moves to the burst bubble. A single burst
    // object serves the whole board.
    GameObject* burstObject = rt.CreateGameObject("Burst");
    auto* burst = burstObject->AddComponent<ParticleSystem>();
    burst->mainTexture = MakeDotTexture(32);
    burst->burstCount = 16;
    overlay->burst = burst;
    overlay->sound = burstObject->AddComponent<AudioSource>();
    overlay->pop = MakePopClip();
}

}  // namespace zd
