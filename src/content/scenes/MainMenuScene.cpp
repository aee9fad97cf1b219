#include "content/scenes/MainMenuScene.h"

#include "content/scenes/TitleScreen.h"

#include "content/data/ManagerTemplates.h"
#include "persistence/GameData.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "shell/Loader.h"

namespace zd {

void BuildMainMenuScene(Runtime& runtime) {
    runtime.CreateGameObject("Main Camera")->AddComponent<Camera>();
    AssignManagerTemplates(*runtime.CreateGameObject("Loader")->AddComponent<Loader>());
    runtime.CreateGameObject("GameData")->AddComponent<GameData>();
    TitleScreen::Build(runtime);
}

}  // namespace zd
