#include "content/scenes/AimGuideContent.h"

#include "board/BubbleShooterBoard.h"
#include "content/data/BoardTemplates.h"
#include "input/AimGuide.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace zd {

AimGuide* AddAimGuide(Runtime& rt, const BoardTemplates& templates, BubbleShooterBoard* board) {
    GameObject* o = rt.CreateGameObject("AimGuide");
    o->SetActive(false);  // wired before it wakes
    auto* guide = o->AddComponent<AimGuide>();
    guide->board = board;
    guide->dotSprite = templates.aimGuideDot;
    guide->landingSprite = templates.aimGuideLanding;
    // Under the bubbles, so the ring never covers a neighbour's edge.
    guide->sortingLayerName = "Default";
    guide->sortingOrder = 5;
    guide->isOn = [] {
        const Prefs* prefs = Prefs::Instance();
        return prefs && prefs->IsAimGuideOn();
    };
    o->SetActive(true);
    return guide;
}

}  // namespace zd
