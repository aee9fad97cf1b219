/*
 * Checks that each manager kind has a template named after its class, and that starting in any of
 * five scenes leaves exactly one registered instance of each kind. Both tests hand a local macro
 * to ZD_MANAGER_KINDS, which expands it once per kind, so a kind added to that list is checked
 * here too, as long as its header is included.
 */
#include "content/data/ManagerTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "levels/LevelLoader.h"
#include "levels/SceneNames.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/LoadingManager.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"
#include "support/SceneHarness.h"

namespace zd {
namespace {

TEST(ManagerTemplatesTest, EveryKindHasATemplateNamedAsItsClass) {
    const ManagerTemplates& t = ManagerTemplates::Get();
// EXPECT_NE lets the test run on after a failure, so the inner check is guarded against a null
// template.
#define ZD_EXPECT_TEMPLATE(field, Manager)  \
    EXPECT_NE(t.field, nullptr) << #field;  \
    if (t.field) {                          \
        EXPECT_EQ(t.field->name, #Manager); \
    }
    ZD_MANAGER_KINDS(ZD_EXPECT_TEMPLATE)
#undef ZD_EXPECT_TEMPLATE
}

// Whichever scene the game starts in, its Loader leaves one of each manager, registered and
// kept when the next scene's Loader runs.
TEST(ManagerTemplatesTest, TheLoaderOfEveryPlayerSceneCreatesEveryKindExactlyOnce) {
    const SceneNames names;
    for (const std::string& start :
         {names.mainMenuSceneName, names.levelSelectionSceneName, names.levelBasedSceneName,
          names.survivalSceneName, names.levelEditorSceneName}) {
        SCOPED_TRACE(start);
        test::SceneHarness s({});
        test::TestRuntime& rt = s.rt;
        Log::Capture log;
        // Two loads in one runtime: a count of 0 means a kind was not created, 2 that the second
        // load added a duplicate. Starting from the main menu loads that scene twice.
        for (const std::string& scene : {start, names.mainMenuSceneName}) {
            ASSERT_TRUE(rt.LoadScene(scene));
            rt.StepFrames(2);
            ASSERT_EQ(rt.ActiveSceneName(), scene);
#define ZD_EXPECT_ONE(field, Manager)                                                     \
    EXPECT_EQ(rt.FindObjectsOfType<Manager>().size(), 1u) << #Manager << " in " << scene; \
    EXPECT_NE(Manager::Instance(), nullptr) << #Manager << " in " << scene;
            ZD_MANAGER_KINDS(ZD_EXPECT_ONE)
#undef ZD_EXPECT_ONE
        }
        EXPECT_FALSE(log.Contains("no template is set"));
    }
}

}  // namespace
}  // namespace zd
