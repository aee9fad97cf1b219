/*
 * Checks how a scene becomes a draw list: where sprite and particle quads land in window pixels,
 * in what order they come and which objects are left out. The fixture gives each test a fresh
 * runtime with one camera; a test adds sprites or particle systems, sets their fields, calls Build
 * and reads the quads back by their place in the list. Screen, camera and texture sizes are fixed,
 * so the expected pixels can be worked out by hand.
 */
#include "platform/SceneRenderer.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// A 100 x 200 pixel screen and a camera of size 5 at the origin: 20 pixels per unit, so the
// world point (x, y) lands on the window pixel (50 + 20x, 100 - 20y).
class SceneRendererTest : public ::testing::Test {
  protected:
    // The orthographic size is half the visible height, so 10 units fill the 200 pixels. Across
    // the 100 pixel width only 5 units are visible.
    SceneRendererTest() {
        rt.screenWidth = 100;
        rt.screenHeight = 200;
        cameraObject = rt.CreateGameObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
        SceneRenderer::Install(rt);
        // 200 x 100 texels at 100 per unit: a sprite of 2 x 1 units.
        texture = std::make_shared<Texture>("T", 200, 100);
    }

    SpriteRenderer* AddSprite(const std::string& name, Vector2 pivot = {0.5f, 0.5f},
                              GameObject* parent = nullptr) {
        GameObject* o = rt.CreateGameObject(name, parent);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(name, texture, 100, pivot);
        return sr;
    }

    // The result refers to the fixture's one list, which each call refills. Finish reading one
    // result before building again.
    const DrawList& Build() {
        rt.BuildDrawList(list);
        return list;
    }

    TestRuntime rt;
    GameObject* cameraObject;
    Camera* camera;
    TexturePtr texture;
    DrawList list;
};

using Corners = std::array<Vector2, 4>;

// The order of the corners matters: a flipped or turned image can cover the same rectangle with
// its corners in other places.
void ExpectCorners(const Corners& actual, const Corners& expected, const std::string& what) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << what << " corner " << i;
    }
}

// In the plain case, position (1, 2) lands on pixel (70, 60) and half the sprite is 20 x 10
// pixels, giving x 50 to 90 and y 50 to 70. In the quarter turn, the image's top-left (-1, 0.5)
// goes to (-0.5, -1), which is pixel (40, 120). Flipping mirrors about the pivot: with the pivot
// at the lower left, flipX moves the image from x 50..90 to x 10..50.
TEST_F(SceneRendererTest, MapsSpritesThroughTheirTransformPivotAndFlip) {
    struct Case {
        const char* name;
        Vector3 position;
        float rotation;
        Vector3 scale;
        Vector2 pivot;
        bool flipX, flipY;
        Corners expected;  // the image's top-left, top-right, bottom-right, bottom-left
    } cases[] = {
        {"plain",
         {1, 2, 0},
         0,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         false,
         {{{50, 50}, {90, 50}, {90, 70}, {50, 70}}}},
        {"pivot at lower left",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0, 0},
         false,
         false,
         {{{50, 80}, {90, 80}, {90, 100}, {50, 100}}}},
        {"turned a quarter left",
         {0, 0, 0},
         90,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         false,
         {{{40, 120}, {40, 80}, {60, 80}, {60, 120}}}},
        {"scaled",
         {0, 0, 0},
         0,
         {2, 3, 1},
         {0.5f, 0.5f},
         false,
         false,
         {{{10, 70}, {90, 70}, {90, 130}, {10, 130}}}},
        {"flipped x about a corner pivot",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0, 0},
         true,
         false,
         {{{50, 80}, {10, 80}, {10, 100}, {50, 100}}}},
        {"flipped y",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         true,
         {{{30, 110}, {70, 110}, {70, 90}, {30, 90}}}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* sr = AddSprite(c.name, c.pivot);
        sr->GetTransform().localPosition = c.position;
        sr->GetTransform().localRotation = c.rotation;
        sr->GetTransform().localScale = c.scale;
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        const DrawList& out = Build();
        ASSERT_EQ(out.Size(), 1u) << c.name;
        ExpectCorners(out[0].quad.corners, c.expected, c.name);
        // The sprite has to go at once, or the next case would find two quads and stop at the size
        // check.
        rt.DestroyImmediate(sr->GetGameObject());
    }
}

TEST_F(SceneRendererTest, FollowsTheCameraAndNestedTransforms) {
    cameraObject->transform.localPosition = {1, 1, 0};
    GameObject* parent = rt.CreateGameObject("Parent");
    parent->transform.localPosition = {2, 1, 0};
    parent->transform.localScale = {0.5f, 0.5f, 1};
    // The parent's scale applies to the child's offset as well as to its size: 2 + 0.5 * -2 gives
    // world x 1. The camera is there too, so the quad centres on pixel (50, 100).
    SpriteRenderer* sr = AddSprite("Child", {0.5f, 0.5f}, parent);
    sr->GetTransform().localPosition = {-2, 0, 0};  // world (1, 1): the camera's centre
    sr->color = Color(1, 0, 0, 0.5f);
    // 100 x 50 texels at 50 per unit still make 2 x 1 units. The rectangle starts away from the
    // texture's corner, so the source check below tells it from the whole texture.
    sr->sprite = std::make_shared<Sprite>(Sprite{"Part", texture, Rect{20, 10, 100, 50}, 50, {0.5f, 0.5f}});

    const DrawList& out = Build();
    ASSERT_EQ(out.Size(), 1u);
    // 2 x 1 units at half scale: 1 x 0.5 units, 20 x 10 pixels around the centre.
    ExpectCorners(out[0].quad.corners, {{{40, 95}, {60, 95}, {60, 105}, {40, 105}}}, "child");
    EXPECT_EQ(out[0].quad.source, (Rect{20, 10, 100, 50}));
    EXPECT_EQ(out[0].quad.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(out[0].quad.texture, texture);
    EXPECT_EQ(out.clearColor, Color(0.1f, 0.2f, 0.3f));
}

// Layer outranks order: the background entry draws first although its order, 5, is the highest.
// The two Bubbles entries of order 0 tie and keep the sequence in which they were created.
TEST_F(SceneRendererTest, SortsByLayerThenOrderThenCreation) {
    struct Entry {
        const char* name;
        const char* layer;
        int order;
    } entries[] = {
        {"front", "Foreground", 0}, {"bubble b", "Bubbles", 1},          {"bubble a", "Bubbles", 0},
        {"back", "Background", 5},  {"unknown layer", "NoSuchLayer", 0}, {"bubble a2", "Bubbles", 0},
    };
    std::vector<SpriteRenderer*> sprites;
    for (size_t i = 0; i < std::size(entries); ++i) {
        SpriteRenderer* sr = AddSprite(entries[i].name);
        sr->sortingLayerName = entries[i].layer;
        sr->sortingOrder = entries[i].order;
        sr->color = Color(static_cast<float>(i) / 10, 0, 0);  // tells the quads apart
        sprites.push_back(sr);
    }
    // Draw order: Background, Default (unknown names), Bubbles by order then creation, Foreground.
    const size_t expected[] = {3, 4, 2, 5, 1, 0};
    const DrawList& out = Build();
    ASSERT_EQ(out.Size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(out[i].quad.color, sprites[expected[i]]->color)
            << "position " << i << " should be " << entries[expected[i]].name;
}

// Only the first sprite meets every condition. The one off screen is centred on pixel x 250 and
// spans 230 to 270, past the 100 pixel wide window.
TEST_F(SceneRendererTest, DrawsOnlyWhatIsActiveEnabledAndOnScreen) {
    AddSprite("shown");
    AddSprite("inactive")->GetGameObject()->SetActive(false);
    AddSprite("disabled")->SetEnabled(false);
    AddSprite("no sprite")->sprite = nullptr;
    AddSprite("off screen")->GetTransform().localPosition = {10, 0, 0};
    GameObject* hiddenParent = rt.CreateGameObject("Hidden parent");
    AddSprite("under an inactive parent", {0.5f, 0.5f}, hiddenParent);
    hiddenParent->SetActive(false);
    EXPECT_EQ(Build().Size(), 1u);

    // The visible sprite still exists, so the empty list comes from the missing camera alone.
    rt.DestroyImmediate(cameraObject);
    EXPECT_EQ(Build().Size(), 0u) << "no camera, no world";
}

TEST_F(SceneRendererTest, DrawsLiveParticlesAsTurnedSquaresInTheirLayer) {
    SpriteRenderer* below = AddSprite("below");
    below->sortingLayerName = "Bubbles";
    GameObject* fx = rt.CreateGameObject("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->mainTexture = std::make_shared<Texture>("Spark", 8, 8);
    ps->burstCount = 3;
    ps->seed = 7;
    ps->shapeRadius = 0;
    ps->startSpeedMin = ps->startSpeedMax = 0.5f;
    ps->sortingLayerName = "Effects";
    SpriteRenderer* above = AddSprite("above");
    above->sortingLayerName = "Foreground";
    above->sortingOrder = 0;
    ps->sortingLayerName = "Bubbles";
    ps->sortingOrder = 1;  // between the two sprites

    EXPECT_EQ(Build().Size(), 2u) << "a burst that is not playing draws nothing";
    ps->Play();
    // No step runs between Play and Build, so the three particles must exist as soon as Play
    // returns.
    const DrawList& out = Build();
    ASSERT_EQ(out.Size(), 5u);
    EXPECT_EQ(out[0].quad.texture, below->sprite->texture);
    EXPECT_EQ(out[4].quad.texture, above->sprite->texture);
    for (size_t i = 0; i < 3; ++i) {
        const auto& p = ps->Particles()[i];
        const DrawQuad& q = out[1 + i].quad;
        EXPECT_EQ(q.texture, ps->mainTexture);
        EXPECT_EQ(q.source, (Rect{0, 0, 8, 8}));
        EXPECT_EQ(q.color, ps->ColorAt(p));
        // The midpoint of opposite corners is the centre whatever the turn, and turning keeps side
        // lengths, so these checks need not know a particle's rotation.
        Vector2 centre = (q.corners[0] + q.corners[2]) / 2;
        EXPECT_NEAR(centre.x, 50 + 20 * p.position.x, 1e-3);
        EXPECT_NEAR(centre.y, 100 - 20 * p.position.y, 1e-3);
        EXPECT_NEAR(Vector2::Distance(q.corners[0], q.corners[1]), 20 * ps->SizeAt(p), 1e-3);
        EXPECT_NEAR(Vector2::Distance(q.corners[1], q.corners[2]), 20 * ps->SizeAt(p), 1e-3);
    }
}

// Unturned, unspun particles stay upright quads (copied, not rasterized, by a software
// renderer), with the same burst pattern as turned ones from the same seed.
TEST_F(SceneRendererTest, ParticlesMayStartUpright) {
    // Created first and left with the same layer and order, turned draws first: its quads take
    // places 0 to 3 and those of upright 4 to 7.
    auto* turned = rt.CreateGameObject("Turned")->AddComponent<ParticleSystem>();
    auto* upright = rt.CreateGameObject("Upright")->AddComponent<ParticleSystem>();
    for (ParticleSystem* ps : {turned, upright}) {
        ps->mainTexture = std::make_shared<Texture>("Spark", 8, 8);
        ps->burstCount = 4;
        ps->seed = 11;
    }
    // Both settings are needed, since spin could tilt a particle that started upright during the
    // step below.
    upright->randomStartRotation = false;
    upright->spinSpeed = 0;
    turned->Play();
    upright->Play();
    rt.Step(0.05f);
    ASSERT_EQ(upright->Particles().size(), 4u);
    const DrawList& out = Build();
    ASSERT_EQ(out.Size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(turned->Particles()[i].rotation, 0);
        EXPECT_EQ(upright->Particles()[i].rotation, 0);
        // Equal positions show that leaving out the start rotation does not shift the other random
        // values drawn from the seed.
        EXPECT_EQ(upright->Particles()[i].position, turned->Particles()[i].position);
        const DrawQuad& q = out[4 + i].quad;
        EXPECT_EQ(q.corners[0].y, q.corners[1].y);
        EXPECT_EQ(q.corners[0].x, q.corners[3].x);
    }
}

}  // namespace
}  // namespace zd
