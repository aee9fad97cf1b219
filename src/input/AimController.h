#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace zd {

class ObjectPooler;
class GameObject;

// The aim display: the star marker next to the finger and the arrow at the cannon, both
// borrowed from pools so that showing them every frame creates nothing.
class AimController : public Component {
  public:
    ObjectPooler* aimSegmentsPooler = nullptr;
    ObjectPooler* arrowSegmentsPooler = nullptr;
    std::vector<GameObject*> aimSegments;
    std::vector<GameObject*> arrowSegments;

    // Shows the marker at (x, y, 0) of the given world point.
    void ShowStar(Vector3 mousePosition);
    // Shows the arrow turned z degrees counter-clockwise from upright, where its pool placed it.
    void ShowShooter(float z);
    void HideAim() { ClearAimSegments(); }
    void ClearAimSegments();
    void ClearArrowSegments();

  protected:
    void Awake() override;
};

}  // namespace zd
