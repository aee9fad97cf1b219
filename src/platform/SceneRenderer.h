#pragma once
#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace zd {

class Camera;
class GameObject;
class ParticleSystem;
class Runtime;
class SpriteRenderer;

// The world draw pass: every active sprite and particle burst of the runtime, sorted by sorting
// layer, then order in layer, then creation order, mapped through the main camera to window
// pixels. The frame is cleared with the camera's background colour; without a camera nothing
// of the world is drawn. A steady frame allocates nothing: the work lists are kept.
class SceneRenderer {
  public:
    static constexpr const char* kPassKey = "world";
    static constexpr int kPassOrder = 0;

    // Registers a renderer as the runtime's "world" pass (the runtime keeps it alive).
    static void Install(Runtime& runtime);

    void Emit(Runtime& runtime, DrawList& out);

  private:
    struct Item {
        int layer;
        int order;
        uint64_t creation;
        const SpriteRenderer* sprite;
        const ParticleSystem* particles;
    };
    struct View;
    void Collect(const GameObject& object);
    void EmitSprite(const SpriteRenderer& sprite, const View& view, DrawList& out) const;
    void EmitParticles(const ParticleSystem& system, const View& view, DrawList& out) const;

    std::vector<Item> items;
};

}  // namespace zd
