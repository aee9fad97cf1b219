/*
 * Checks that the scene names the game can ask for agree with the scenes the content registers,
 * for players and for developers separately. Registration belongs to a runtime, so the tests build
 * new ones to see what each register call adds by itself. The player's names come from the level
 * loader template or from SceneNames, the developers' from the scene classes or the content's own
 * list. Only the last test goes on to load scenes, and for that it installs the services first.
 */
#include "content/GameContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/data/ManagerTemplates.h"
#include "content/dev/DemoScene.h"
#include "content/dev/HudPreviewScene.h"
#include "content/scenes/LevelBasedScene.h"
#include "levels/LevelLoader.h"
#include "levels/SceneNames.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

// Scenes that buttons already lead to but that are not built yet; their buttons log a failed
// load and stay where they are. This list must shrink to empty as they are built.
const std::set<std::string> kNotBuiltYet = {};

TEST(GameContentTest, EverySceneTheContentCanLoadIsRegistered) {
    test::TestRuntime rt;
    StandardServices::Options options;
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    content::RegisterScenes(rt);

    // Every way the game changes scene goes through the catalogue's scene names, as the game's
    // own template sets them, or starts in the default scene.
    auto* levels = rt.Instantiate(ManagerTemplates::Get().levelLoader)->GetComponent<LevelLoader>();
    ASSERT_NE(levels, nullptr);
    // A set, because several sources may give the same name; each distinct name is then checked
    // once.
    const std::set<std::string> loadable = {levels->mainMenuSceneName,    levels->levelSelectionSceneName,
                                            levels->survivalSceneName,    levels->levelBasedSceneName,
                                            levels->levelEditorSceneName, LevelBasedScene::kName,
                                            content::DefaultScene(rt)};
    for (const std::string& name : loadable) {
        // The exception list is held to account both ways: a listed name fails here once it is
        // registered, and fails in the loop below once nothing loads it. An entry therefore can't
        // outlive its reason.
        if (kNotBuiltYet.contains(name))
            EXPECT_FALSE(rt.HasScene(name)) << name << " is registered now: take it off the not-built list";
        else
            EXPECT_TRUE(rt.HasScene(name)) << name << " can be loaded but is not registered";
    }
    for (const std::string& name : kNotBuiltYet)
        EXPECT_TRUE(loadable.contains(name))
            << name << " is no longer loaded by anything: take it off the list";
}

TEST(GameContentTest, DeveloperScenesAreRegisteredOnlyWhenAskedFor) {
    const std::vector<std::string> dev = {DemoScene::kName, HudPreviewScene::kName,
                                          HudPreviewScene::kPauseName, HudPreviewScene::kGameOverName,
                                          HudPreviewScene::kWinName};
    for (const bool asked : {false, true}) {
        test::TestRuntime rt;
        content::RegisterScenes(rt);
        if (asked) content::RegisterDevScenes(rt);
        // Holds in both passes: registering the developer scenes must not change where the game
        // starts.
        EXPECT_EQ(content::DefaultScene(rt), "MainMenu");
        for (const std::string& name : dev) {
            // Whether a name is a developer's is answered without a runtime, so it holds even in
            // the pass where the scene isn't registered.
            EXPECT_TRUE(content::IsDevScene(name)) << name;
            EXPECT_EQ(rt.HasScene(name), asked) << name;
        }
    }
    // Neither a player scene, a name that merely sounds like a scene, nor an empty name may count
    // as a developer's.
    for (const char* name : {"MainMenu", "LevelBased", "Board", ""})
        EXPECT_FALSE(content::IsDevScene(name)) << name;
}

TEST(GameContentTest, EveryListedDeveloperSceneIsRegisteredAndBuildsAndNoPlayerSceneIsOne) {
    const std::vector<std::string> dev = content::DevSceneNames();
    ASSERT_FALSE(dev.empty());
    // The set drops repeats, so a smaller size than the list's means a duplicate.
    EXPECT_EQ(std::set<std::string>(dev.begin(), dev.end()).size(), dev.size()) << "a name listed twice";
    const SceneNames names;
    const std::vector<std::string> player = {names.mainMenuSceneName, names.levelSelectionSceneName,
                                             names.survivalSceneName, names.levelBasedSceneName,
                                             names.levelEditorSceneName};
    {
        // This runtime gets the player's registration only and no services, which is enough
        // because no scene is loaded on it.
        test::TestRuntime rt;
        content::RegisterScenes(rt);
        for (const std::string& name : player) {
            EXPECT_TRUE(rt.HasScene(name)) << name;
            EXPECT_FALSE(content::IsDevScene(name)) << name;
        }
        for (const std::string& name : dev)
            EXPECT_FALSE(rt.HasScene(name)) << name << " registered for the player";
    }

    // Declared before the runtime and so destroyed after it: the folder is still there while the
    // runtime shuts down.
    test::ScratchFolder folder;  // the scenes' saves
    test::TestRuntime rt;
    StandardServices::Options options;
    options.dataDir = folder.Path();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    // Without the player's registration, a developer scene has to load from this call alone, and a
    // player scene that slipped into it shows up in the next loop.
    content::RegisterDevScenes(rt);
    for (const std::string& name : player)
        EXPECT_FALSE(rt.HasScene(name)) << name << " registered as a developer's";
    for (const std::string& name : dev) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(content::IsDevScene(name));
        ASSERT_TRUE(rt.HasScene(name));
        // A new capture for each scene, so an error is reported under the scene that logged it.
        Log::Capture log;
        ASSERT_TRUE(rt.LoadScene(name));
        // Building the scene isn't enough: a couple of frames let errors from its first updates
        // reach the log as well.
        rt.StepFrames(2);
        EXPECT_EQ(rt.ActiveSceneName(), name);
        EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace zd
