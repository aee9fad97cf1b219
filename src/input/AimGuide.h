#pragma once
#include <functional>
#include <string>
#include <vector>

#include "grid/ShotPath.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace zd {

class BubbleShooterBoard;
class SpriteRenderer;

// The optional aim guide: a dotted path from the cannon to where the loaded bubble would come
// to rest at the cannon's angle, rebounding off the walls as it would, and a ring round the
// cell it would land in. The path is the board's own trace of the shot (TraceShot), in the
// flight's own steps, so a shot fired lands in the ringed cell whatever the frame rate.
//
// Shown only while `isOn` says so (the player's setting) and the board takes a shot: hidden
// during a flight and its reload, during the pause, after the game's end and while the cannon
// is inactive (the editor's edit mode). Its dots and ring are its own children, made when it is
// created; each frame only moves them, so showing it allocates nothing.
class AimGuide : public Component {
  public:
    BubbleShooterBoard* board = nullptr;  // scene wiring; the scene's board when not set
    std::function<bool()> isOn;           // the player's setting; the guide is off without it
    SpritePtr dotSprite;
    SpritePtr landingSprite;
    Color color{1, 1, 1, 0.6f};  // the first dot's; they fade a little along the path
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;
    float dotSpacing = 0.36f;    // world units along the path
    float startDistance = 2.5f;  // from the cannon, where the arrow ends
    int maxDots = 48;

    bool Shown() const { return shown; }
    // The shot as last traced; meaningful while Shown.
    const ShotPath& Path() const { return path; }
    // The ringed cell; false when no cell is shown.
    bool LandingCell(Index2D& cell) const;
    int DotsShown() const { return dotsShown; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    // 34 seconds of flight.
    static constexpr int kMaxSteps = 8192;

    bool Wanted() const;
    void Hide();
    void PlaceDots();

    std::vector<SpriteRenderer*> dots;
    SpriteRenderer* ring = nullptr;
    ShotPath path;
    bool shown = false;
    int dotsShown = 0;
};

}  // namespace zd
