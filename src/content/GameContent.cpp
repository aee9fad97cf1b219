// Authored content: scenes, templates and values.
#include "content/GameContent.h"

#include "content/GameModeTable.h"
#include "content/dev/DemoScene.h"
#include "content/dev/HudPreviewScene.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/LevelBasedScene.h"
#include "content/scenes/LevelEditorScene.h"
#include "content/scenes/LevelSelectionScene.h"
#include "content/scenes/MainMenuScene.h"
#include "platform/Runtime.h"

namespace zd::content {
namespace {
// In registration order: the first is the fallback start scene.
const char* const kSceneOrder[] = {"MainMenu", LevelSelectionScene::kName, LevelBasedScene::kName};
const char* const kDevScenes[] = {DemoScene::kName,
                                  HudPreviewScene::kName,
                                  HudPreviewScene::kPauseName,
                                  HudPreviewScene::kGameOverName,
                                  HudPreviewScene::kWinName,
                                  HudPreviewScene::kPopupName};
}  // namespace

void RegisterScenes(Runtime& runtime) {
    HudWidgets::RemakeArtWhenTheScreenSettles(runtime);
    runtime.RegisterScene("MainMenu", BuildMainMenuScene);
    runtime.RegisterScene(LevelSelectionScene::kName, LevelSelectionScene::Build);
    RegisterGameModes(runtime);
    runtime.RegisterScene(LevelEditorScene::kName, LevelEditorScene::Build);
}

void RegisterDevScenes(Runtime& runtime) {
    runtime.RegisterScene(DemoScene::kName, DemoScene::Build);
    HudPreviewScene::Register(runtime);
}

bool IsDevScene(std::string_view name) {
    for (const char* dev : kDevScenes)
        if (name == dev) return true;
    return false;
}

std::string DefaultScene(const Runtime& runtime) {
    for (const char* name : kSceneOrder)
        if (runtime.HasScene(name)) return name;
    return {};
}

}  // namespace zd::content
