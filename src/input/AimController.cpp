/*
 * Shows an aim marker and an arrow, each borrowed from its own pool. Showing one first deactivates
 * and forgets the objects held in its list, then activates, places and records a new one. Without
 * a pool or a free object, the old one is still cleared and nothing replaces it.
 */
#include "input/AimController.h"

#include "board/ObjectPooler.h"
#include "platform/GameObject.h"

namespace zd {

void AimController::Awake() {
    aimSegments.reserve(1);
    arrowSegments.reserve(1);
}

void AimController::ShowStar(Vector3 mousePosition) {
    ClearAimSegments();
    GameObject* marker = aimSegmentsPooler ? aimSegmentsPooler->GetObject() : nullptr;
    if (!marker) return;
    marker->SetActive(true);
    marker->transform.SetPosition({mousePosition.x, mousePosition.y, 0});
    aimSegments.push_back(marker);
}

void AimController::ShowShooter(float z) {
    ClearArrowSegments();
    GameObject* arrow = arrowSegmentsPooler ? arrowSegmentsPooler->GetObject() : nullptr;
    if (!arrow) return;
    arrow->SetActive(true);
    arrow->transform.SetRotation(z);
    arrowSegments.push_back(arrow);
}

void AimController::ClearAimSegments() {
    // Deactivate before clearing, since the list is how the borrowed objects are reached.
    for (GameObject* o : aimSegments) o->SetActive(false);
    aimSegments.clear();
}

void AimController::ClearArrowSegments() {
    for (GameObject* o : arrowSegments) o->SetActive(false);
    arrowSegments.clear();
}

}  // namespace zd
