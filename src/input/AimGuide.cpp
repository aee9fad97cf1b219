/*
 * Each frame Update asks Wanted whether the guide applies, and if so stores the board's trace of
 * the shot and places the dots and the ring from it. Hide undoes this once the conditions end or
 * the component is disabled. Both rely on dotsShown: the dots below that index are the active
 * ones.
 */
#include "input/AimGuide.h"

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleShooterBoard.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

namespace zd {

// Sprites, sorting and the number of dots are read once here, so changing those fields later has
// no effect, while color, dotSpacing and startDistance are read again whenever the dots are
// placed.
void AimGuide::Awake() {
    if (!board) board = GetRuntime().FindObjectOfType<BubbleShooterBoard>(true);
    auto make = [this](const char* name, const SpritePtr& sprite) {
        GameObject* o = GetRuntime().CreateGameObject(name, GetGameObject());
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = sortingOrder;
        o->SetActive(false);
        return r;
    };
    // A negative maxDots counts as 0; cast to size_t as it is, it would ask for an enormous
    // reserve.
    dots.reserve(static_cast<size_t>(std::max(0, maxDots)));
    for (int k = 0; k < maxDots; ++k) dots.push_back(make("GuideDot", dotSprite));
    ring = make("GuideLanding", landingSprite);
}

bool AimGuide::Wanted() const {
    if (!isOn || !board || !isOn()) return false;
    if (!board->CanShootBubble() || board->IsGamePaused() || board->IsGameOver()) return false;
    if (!board->player || !board->player->ActiveInHierarchy()) return false;
    const Bubble* shot = board->PlayerBubble();
    return shot && shot->BubbleType() >= 0;
}

// path keeps its last trace after Hide, so shown must be tested as well. When the result is false,
// cell is left untouched.
bool AimGuide::LandingCell(Index2D& cell) const {
    if (!shown || !path.lands) return false;
    cell = path.cell;
    return true;
}

// Before Awake dotsShown is 0 and ring is null, so nothing is touched then.
void AimGuide::Hide() {
    for (int k = 0; k < dotsShown; ++k) dots[static_cast<size_t>(k)]->GetGameObject()->SetActive(false);
    dotsShown = 0;
    if (ring) ring->GetGameObject()->SetActive(false);
    shown = false;
}

void AimGuide::OnDisable() {
    Hide();
}

void AimGuide::Update() {
    if (!Wanted()) {
        if (shown) Hide();
        return;
    }
    // A shot that never stops within a long flight (no ceiling, no bubble) shows its first part.
    path = board->TraceShot(board->player->transform.Rotation(), kMaxSteps);
    shown = true;
    PlaceDots();
    if (ring) {
        GameObject* o = ring->GetGameObject();
        if (path.lands) {
            const Vector2 c = board->GetBubblePosition(path.cell.i, path.cell.j);
            o->transform.SetPosition({c.x, c.y, 0});
            ring->color = color;
        }
        // A path that lands nowhere still has its dots, but no ring.
        o->SetActive(path.lands);
    }
}

void AimGuide::PlaceDots() {
    // The path's corners: the start, each kept rebound, where it comes to rest.
    GridPoint corners[ShotPath::kMaxKeptRebounds + 2];
    int n = 0;
    corners[n++] = path.start;
    for (int k = 0; k < std::min(path.reboundCount, ShotPath::kMaxKeptRebounds); ++k)
        corners[n++] = path.rebounds[k];
    corners[n++] = path.stop;

    int placed = 0;
    // Both distances run on across the corners, which keeps the spacing even round a rebound. With
    // the defaults and a first leg of 3 units, dots stand at 2.5 and 2.86; the next, at 3.22,
    // falls 0.22 into the second leg.
    float along = 0;             // distance walked from the start
    float next = startDistance;  // where the next dot goes
    const float spacing = std::max(dotSpacing, 0.05f);
    const int capacity = static_cast<int>(dots.size());
    for (int s = 0; s + 1 < n && placed < capacity; ++s) {
        const GridPoint a = corners[s], b = corners[s + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // The last dots stop short of the resting shot, which the ring shows.
        const float end = along + length - (s + 2 == n ? spacing * 0.75f : 0);
        // The length test keeps a leg of no length from dividing by zero in u.
        while (next <= end && placed < capacity && length > 0) {
            const float u = (next - along) / length;
            SpriteRenderer* dot = dots[static_cast<size_t>(placed)];
            dot->GetGameObject()->transform.SetPosition({a.x + dx * u, a.y + dy * u, 0});
            Color c = color;
            // Alpha falls evenly to 55% at the last dot of the pool, not of the path: with 48
            // dots, from 0.6 to 0.33. The max avoids dividing by zero when there is a single dot.
            c.a *= 1.0f - 0.45f * static_cast<float>(placed) / static_cast<float>(std::max(1, capacity - 1));
            dot->color = c;
            dot->GetGameObject()->SetActive(true);
            ++placed;
            next += spacing;
        }
        along += length;
    }
    // When the path gets shorter, the dots left over from the previous frame are switched off.
    for (int k = placed; k < dotsShown; ++k) dots[static_cast<size_t>(k)]->GetGameObject()->SetActive(false);
    dotsShown = placed;
}

}  // namespace zd
