#include "content/dev/HudPreviewScene.h"

#include <algorithm>

#include "content/art/ProceduralArt.h"
#include "content/data/ManagerTemplates.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/PuzzleHudContent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "shell/GameCamera.h"
#include "shell/Loader.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

using Overlay = HudPreviewScene::Overlay;

// Brings up the chosen overlay when the scene starts, as the game would at that moment.
class HudPreview : public Component {
  public:
    PuzzleHud hud;
    Overlay overlay = Overlay::NONE;

  protected:
    void Start() override {
        if (hud.levelLabel) hud.levelLabel->text = "12";
        if (hud.gameUI) hud.gameUI->SetScoreTxt("4250");
        switch (overlay) {
            case Overlay::PAUSE:
                hud.gameUI->PauseBtn_OnClick();
                break;
            case Overlay::GAME_OVER:
                hud.gameUI->SetGameOverUI(hud.gameOverUI);
                hud.gameUI->ShowGameOverUI();
                break;
            case Overlay::WIN:
                hud.gameWinUI->SetStars(2);  // an earned star beside one not earned
                hud.gameUI->SetGameWinUI(hud.gameWinUI);
                hud.gameUI->ShowGameWinUI();
                break;
            case Overlay::POPUP:
                if (PopupManager* popups = PopupManager::Instance())
                    popups->ShowPopup(
                        "Overwrite?", "Level 12 already exists. Do you want to replace it?", "YES", "NO",
                        [popups] { popups->HidePopup(); }, [popups] { popups->HidePopup(); },
                        [popups] { popups->HidePopup(); });
                break;
            case Overlay::NONE:
                break;
        }
    }
};

}  // namespace

void HudPreviewScene::Build(Runtime& rt, Overlay overlay) {
    GameObject* cameraObject = rt.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 1024.0f / 90 / 2;  // the canvas height at 90 units per world unit
    cameraObject->AddComponent<GameCamera>();
    AssignManagerTemplates(*rt.CreateGameObject("Loader")->AddComponent<Loader>());

    // The field's backdrop, drawn at a quarter of the window's resolution as the art suggests.
    // Tall enough for the tallest phones, whose view the camera widens to the field.
    const float height = 4 * camera->orthographicSize;
    const Vector2 size{height, height};
    const float pixelsPerUnit =
        std::max(1.0f, static_cast<float>(rt.screenHeight) / (2 * camera->orthographicSize) / 4);
    GameObject* background = rt.CreateGameObject("Background");
    auto* renderer = background->AddComponent<SpriteRenderer>();
    renderer->sprite = HudWidgets::Art().BackgroundSprite(size, pixelsPerUnit);
    renderer->sortingLayerName = "Background";

    auto* preview = rt.CreateGameObject("HudPreview")->AddComponent<HudPreview>();
    preview->hud = PuzzleHudContent::Build(rt);
    preview->overlay = overlay;
}

}  // namespace zd
