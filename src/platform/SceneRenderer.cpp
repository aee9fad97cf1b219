/*
 * Turns the runtime's object tree into textured quads in window pixels, once per call of Emit.
 * Emit builds a View from the camera, has Collect walk the tree into the item list, sorts that
 * list and hands each item to the sprite or particle emitter. Both emitters place corners through
 * the same View and drop quads that fall outside the window. The item list is a member, so its
 * storage is reused, but the raw pointers in it are meant for the Emit call that gathered them.
 */
#include "platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/SortingLayer.h"
#include "platform/SpriteRenderer.h"

namespace zd {

// The world-to-window mapping for one frame. Emit fills every field before either emitter reads
// it.
struct SceneRenderer::View {
    float centreX, centreY;
    float pixelsPerUnit;
    float halfWidth, halfHeight;
    float width, height;

    // World y grows upwards and window y downwards, hence the subtraction from halfHeight. At 128
    // pixels per unit in a 720 by 1280 window, a point one unit right of and one unit above the
    // centre lands at (360 + 128, 640 - 128) = (488, 512).
    Vector2 ToPixels(float x, float y) const {
        return {(x - centreX) * pixelsPerUnit + halfWidth, halfHeight - (y - centreY) * pixelsPerUnit};
    }
    // Whether a quad lies wholly outside the window.
    bool Outside(const std::array<Vector2, 4>& c) const {
        // All four corners must lie beyond the same edge. A quad larger than the window has
        // corners beyond different edges and is kept; a slanted quad near a window corner may be
        // kept too without touching it, which costs a quad but loses no picture.
        auto allBy = [&](auto test) { return test(c[0]) && test(c[1]) && test(c[2]) && test(c[3]); };
        return allBy([](Vector2 p) { return p.x < 0; }) || allBy([&](Vector2 p) { return p.x > width; }) ||
               allBy([](Vector2 p) { return p.y < 0; }) || allBy([&](Vector2 p) { return p.y > height; });
    }
};

void SceneRenderer::Install(Runtime& runtime) {
    auto renderer = std::make_shared<SceneRenderer>();
    runtime.SetDrawPass(kPassKey, kPassOrder,
                        [renderer](Runtime& rt, DrawList& out) { renderer->Emit(rt, out); });
}

// Returning before the loop over children skips the whole subtree of an inactive or destroyed
// object.
void SceneRenderer::Collect(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        if (!c->IsEnabled() || c->IsDestroyed()) continue;
        if (c->GetDrawKind() == Component::DrawKind::SPRITE) {
            // The cast is unchecked and relies on the draw kind given to the component's
            // constructor: a component that passes SPRITE must be a SpriteRenderer, and one that
            // passes PARTICLES a ParticleSystem.
            const auto* s = static_cast<const SpriteRenderer*>(c.get());
            // Renderers without a sprite stop here, which lets EmitSprite dereference the pointer
            // without a test.
            if (s->sprite)
                items.push_back({SortingLayer::IndexOf(s->sortingLayerName), s->sortingOrder,
                                 s->CreationIndex(), s, nullptr});
        } else if (c->GetDrawKind() == Component::DrawKind::PARTICLES) {
            const auto* p = static_cast<const ParticleSystem*>(c.get());
            if (p->IsPlaying())
                items.push_back({SortingLayer::IndexOf(p->sortingLayerName), p->sortingOrder,
                                 p->CreationIndex(), nullptr, p});
        }
    }
    for (const GameObject* child : object.Children()) Collect(*child);
}

void SceneRenderer::Emit(Runtime& runtime, DrawList& out) {
    const Camera* camera = runtime.FindObjectOfType<Camera>();
    // Leaving here keeps the clear colour in the draw list as it was, and guards the division by
    // orthographicSize below.
    if (!camera || camera->orthographicSize <= 0 || runtime.screenWidth <= 0 || runtime.screenHeight <= 0)
        return;
    out.clearColor = camera->backgroundColor;

    Vector3 centre = camera->GetTransform().Position();
    View view;
    view.centreX = centre.x;
    view.centreY = centre.y;
    view.width = static_cast<float>(runtime.screenWidth);
    view.height = static_cast<float>(runtime.screenHeight);
    view.halfWidth = view.width / 2;
    view.halfHeight = view.height / 2;
    // orthographicSize is half the visible height in world units: size 5 in a window 1280 pixels
    // high gives 1280 / 10 = 128 pixels per unit. The visible width follows from the window's
    // shape.
    view.pixelsPerUnit = view.height / (2 * camera->orthographicSize);

    items.clear();
    for (const GameObject* root : runtime.RootObjects()) Collect(*root);
    // std::sort does not keep equal items in their order, so the creation index settles ties and
    // overlapping pictures don't swap places between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.creation < b.creation;
    });
    for (const Item& item : items) {
        // Collect sets exactly one of the two pointers in an item.
        if (item.sprite)
            EmitSprite(*item.sprite, view, out);
        else
            EmitParticles(*item.particles, view, out);
    }
}

void SceneRenderer::EmitSprite(const SpriteRenderer& renderer, const View& view, DrawList& out) const {
    const Sprite& sprite = *renderer.sprite;
    Vector2 size = sprite.WorldSize();
    if (size.x <= 0 || size.y <= 0) return;

    // The transform is affine, so three points give it whole, skew from scaled parents included.
    const Transform& t = renderer.GetTransform();
    // axisX and axisY are the object's unit axes in world space, with scale and rotation included;
    // subtracting the origin removes the translation.
    Vector3 origin = t.TransformPoint({0, 0, 0});
    Vector3 axisX = t.TransformPoint({1, 0, 0}) - origin;
    Vector3 axisY = t.TransformPoint({0, 1, 0}) - origin;

    // The pivot is the local origin: a 2 by 1 sprite with pivot (0.5, 0) spans -1 to 1 in x and 0
    // to 1 in y.
    float left = -sprite.pivot.x * size.x, right = left + size.x;
    float bottom = -sprite.pivot.y * size.y, top = bottom + size.y;
    // Flipping mirrors the picture about the pivot, along the object's own axes.
    float fx = renderer.flipX ? -1.0f : 1.0f, fy = renderer.flipY ? -1.0f : 1.0f;
    // The flip is applied before the transform. With left -0.5 and right 1.5, flipX sends them to
    // 0.5 and -1.5, while the corner order below stays the same, so the picture itself is
    // mirrored.
    auto corner = [&](float x, float y) {
        x *= fx;
        y *= fy;
        return view.ToPixels(origin.x + axisX.x * x + axisY.x * y, origin.y + axisX.y * x + axisY.y * y);
    };
    DrawQuad q;
    q.corners = {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
    if (view.Outside(q.corners)) return;
    q.texture = sprite.texture;
    q.source = sprite.rect;
    q.color = renderer.color;
    out.AddQuad(q);
}

// Particle positions are used as world coordinates; the system's own transform is not applied
// here. One quad serves the whole loop, with texture and source set once and corners and colour
// replaced for each particle.
void SceneRenderer::EmitParticles(const ParticleSystem& system, const View& view, DrawList& out) const {
    DrawQuad q;
    q.texture = system.mainTexture;
    if (q.texture)
        q.source = {0, 0, static_cast<float>(q.texture->LayoutWidth()),
                    static_cast<float>(q.texture->LayoutHeight())};
    for (const auto& p : system.Particles()) {
        float half = system.SizeAt(p) / 2;
        if (half <= 0) continue;
        float a = p.rotation * std::numbers::pi_v<float> / 180.0f;
        // The half size is folded into the sine and cosine. For size 2 and rotation 90, c is 0 and
        // s is 1, so corner (1, 1) moves to offset (-1, 1), a counter-clockwise turn in world
        // space.
        float c = std::cos(a) * half, s = std::sin(a) * half;
        // Corners of a square of side 2*half rotated by a: (+-c -+ s, +-s +- c).
        auto corner = [&](float x, float y) {
            return view.ToPixels(p.position.x + c * x - s * y, p.position.y + s * x + c * y);
        };
        q.corners = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
        if (view.Outside(q.corners)) continue;
        q.color = system.ColorAt(p);
        out.AddQuad(q);
    }
}

}  // namespace zd
