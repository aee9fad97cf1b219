// Authored content: scenes, templates and values.
#include "content/GameContent.h"

#include "content/DemoScene.h"
#include "content/HudPreviewScene.h"
#include "content/LevelBasedScene.h"
#include "content/MainMenuScene.h"
#include "content/scenes/SurvivalScene.h"
#include "platform/Runtime.h"

namespace zd::content {
namespace {
// In registration order: the first is the fallback start scene.
const char* const kSceneOrder[] = {"MainMenu", LevelBasedScene::kName, DemoScene::kName};
}  // namespace

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene("MainMenu", BuildMainMenuScene);
    runtime.RegisterScene(LevelBasedScene::kName, LevelBasedScene::Build);
    runtime.RegisterScene(SurvivalScene::kName, SurvivalScene::Build);
    runtime.RegisterScene(DemoScene::kName, DemoScene::Build);
    HudPreviewScene::Register(runtime);
}

std::string DefaultScene(const Runtime& runtime) {
    for (const char* name : kSceneOrder)
        if (runtime.HasScene(name)) return name;
    return {};
}

}  // namespace zd::content
