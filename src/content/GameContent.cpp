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

// Every developer scene: registered together, and each name asks for them all.
struct DevScene {
    const char* name;
    // A plain function pointer is enough because each HudPreviewScene::Build<...> below is a
    // separate function with its overlay fixed at compile time.
    void (*build)(Runtime&);
};
using Preview = HudPreviewScene::Overlay;
// Registration, the name test and the name list all loop over this table, so a new row reaches all
// three at once and its position sets the order of the list.
const DevScene kDevScenes[] = {
    {DemoScene::kName, DemoScene::Build},
    {HudPreviewScene::kName, HudPreviewScene::Build<Preview::NONE>},
    {HudPreviewScene::kPauseName, HudPreviewScene::Build<Preview::PAUSE>},
    {HudPreviewScene::kGameOverName, HudPreviewScene::Build<Preview::GAME_OVER>},
    {HudPreviewScene::kWinName, HudPreviewScene::Build<Preview::WIN>},
    {HudPreviewScene::kPopupName, HudPreviewScene::Build<Preview::POPUP>},
};
}  // namespace

void RegisterScenes(Runtime& runtime) {
    HudWidgets::RemakeArtWhenTheScreenSettles(runtime);
    runtime.RegisterScene("MainMenu", BuildMainMenuScene);
    runtime.RegisterScene(LevelSelectionScene::kName, LevelSelectionScene::Build);
    // Adds the scenes of the game modes, LevelBasedScene among them, which DefaultScene may fall
    // back to.
    RegisterGameModes(runtime);
    runtime.RegisterScene(LevelEditorScene::kName, LevelEditorScene::Build);
}

void RegisterDevScenes(Runtime& runtime) {
    for (const DevScene& scene : kDevScenes) runtime.RegisterScene(scene.name, scene.build);
}

bool IsDevScene(std::string_view name) {
    // Compares the characters, not the pointers, so the match is exact and case-sensitive. It
    // reads the table alone and works whether or not the scenes have been registered.
    for (const DevScene& scene : kDevScenes)
        if (name == scene.name) return true;
    return false;
}

std::vector<std::string> DevSceneNames() {
    std::vector<std::string> names;
    for (const DevScene& scene : kDevScenes) names.push_back(scene.name);
    return names;
}

std::string DefaultScene(const Runtime& runtime) {
    // Takes the first name the runtime knows: with only LevelBasedScene registered, two lookups
    // fail and the third is returned. With none of the three, the result is an empty string, which
    // callers must expect.
    for (const char* name : kSceneOrder)
        if (runtime.HasScene(name)) return name;
    return {};
}

}  // namespace zd::content
